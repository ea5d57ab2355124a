// The window's locale from the stored language, the system's order and the fallback.
#include "l10n/locale_resolution.h"

#include "platform/system_locale.h"

#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <optional>

namespace kestova {
namespace {

struct ResolutionCase {
    const char *name;
    // No value means that no language was stored, which is different from a stored one that is not
    // supported.
    std::optional<QString> stored;
    QStringList system;
    const char *expectedLanguage;
};

// The case names hold spaces, which GoogleTest does not allow in test names, so the cases are
// numbered and this prints the readable name beside the number.
void PrintTo(const ResolutionCase &c, std::ostream *out)
{
    *out << c.name;
}

class LocaleResolution : public ::testing::TestWithParam<ResolutionCase> { };

TEST_P(LocaleResolution, StoredLanguageThenSystemOrderThenArabic)
{
    const ResolutionCase &c = GetParam();
    const QLocale resolved = resolveLocale(c.stored, c.system);
    // Only the language is compared, so the country of the resolved locale is left open.
    EXPECT_EQ(QLocale::languageToCode(resolved.language()), c.expectedLanguage) << c.name;
}

// With fr_FR, en-GB, ar the first is passed over and English wins, though Arabic is supported too.
// The last case shows that an unsupported stored language does not fall through to the system's
// list: stored "fr" on an English system gives Arabic.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocaleResolution,
    ::testing::Values(
        ResolutionCase {"Arabic with a country", std::nullopt, {"ar_EG"}, "ar"},
        ResolutionCase {"English with a country", std::nullopt, {"en_US"}, "en"},
        ResolutionCase {"BCP 47 spelling", std::nullopt, {"en-GB"}, "en"},
        ResolutionCase {"only French", std::nullopt, {"fr"}, "ar"},
        ResolutionCase {"no preferred locale", std::nullopt, {}, "ar"},
        ResolutionCase {
            "first supported in system order", std::nullopt, {"fr_FR", "en-GB", "ar"}, "en"},
        ResolutionCase {
            "order decides, not the list of supported", std::nullopt, {"de", "ar-SA", "en"}, "ar"},
        ResolutionCase {"unreadable names are skipped", std::nullopt, {"", "??", "en"}, "en"},
        ResolutionCase {"stored English beats an Arabic system", QString("en"), {"ar_SA"}, "en"},
        ResolutionCase {"stored Arabic beats an English system", QString("ar"), {"en_US"}, "ar"},
        ResolutionCase {
            "a damaged stored language falls back to Arabic", QString("fr"), {"en"}, "ar"}));

TEST(LocaleResolver, ReadsBothInputsAtEveryResolution)
{
    std::optional<QString> stored;
    auto system = std::make_shared<FixedSystemLocales>(QStringList {"en_US"});
    // The getter captures the variable by reference, so the changes below reach a resolver that is
    // already built. Any value kept from construction or from an earlier call would fail this
    // test.
    const LocaleResolver resolver([&stored] { return stored; }, system);

    EXPECT_EQ(resolver.resolve().language(), QLocale::English);
    stored = QStringLiteral("ar");
    EXPECT_EQ(resolver.resolve().language(), QLocale::Arabic);
    // With the stored language gone, the system's en_US decides again and not the Arabic resolved
    // just before.
    stored.reset();
    EXPECT_EQ(resolver.resolve().language(), QLocale::English);
}

TEST(LocaleResolver, WithoutInputsSpeaksArabic)
{
    // Both an empty function and a null pointer are accepted. They count as nothing stored and no
    // system preference, which leaves the fallback.
    const LocaleResolver resolver({}, nullptr);
    EXPECT_EQ(resolver.resolve().language(), QLocale::Arabic);
}

} // namespace
} // namespace kestova
