// The program's message handler: its own categories' lines reach standard error exactly
// as written, other categories' keep Qt's format.
#include "platform/diagnostics.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <string>

namespace kestova {
namespace {

// Each case logs one warning through the installed handler while standard error is captured, then
// compares the whole text, so a stray prefix or a lost line end fails.
Q_LOGGING_CATEGORY(lcOther, "qt.other")

struct LineCase {
    const char *name;
    // Q_LOGGING_CATEGORY defines a function, hence a function pointer; qCWarning calls it.
    const QLoggingCategory &(*category)();
    std::string written;
};

void PrintTo(const LineCase &c, std::ostream *out)
{
    *out << c.name;
}

class MessageHandlerTest : public ::testing::TestWithParam<LineCase> {
protected:
    // The handler is process-wide; a null pointer brings back Qt's default for later tests.
    void TearDown() override { qInstallMessageHandler(nullptr); }
};

TEST_P(MessageHandlerTest, WritesTheLineAsPromised)
{
    const LineCase &c = GetParam();
    installMessageHandler();
    ::testing::internal::CaptureStderr();
    // The quotes and the non-ASCII letter must come through unescaped.
    qCWarning(c.category, "Kestova: the system could not open %s.", "\"https://kestova.org/é\"");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Categories, MessageHandlerTest,
    ::testing::Values(
        LineCase {"own", lcPlatform,
                  "Kestova: the system could not open \"https://kestova.org/é\".\n"},
        LineCase {"other", lcOther,
                  "qt.other: Kestova: the system could not open \"https://kestova.org/é\".\n"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kestova
