// GoogleTest main that adopts the locale of the environment, and refuses to run when
// the locale a test run asks for is not installed (a silent fallback to "C" would
// make the Arabic run a copy of the plain one).
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale>

int main(int argc, char **argv)
{
    const char *wanted = std::getenv("KESTOVA_TEST_LOCALE");
    if (std::setlocale(LC_ALL, "") == nullptr && wanted != nullptr) {
        std::fprintf(stderr, "test locale %s is not installed (run scripts/setup)\n", wanted);
        return 2;
    }
    std::locale::global(std::locale(""));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
