// The localization context: its first table, switching it, refusals and the shared one.
#include "l10n/l10n.h"

#include <gtest/gtest.h>

#include <ostream>

namespace kestova {
namespace {

// Exercises a LocalizationContext from its Arabic start through switches and a refused language,
// reading its current table back through Strings::of. A signal counter shows that a real change is
// announced once, and that a repeated or refused locale is not announced. The last test covers the
// lookup with no context at all.
TEST(LocalizationContext, StartsInArabicWithItsTable)
{
    const LocalizationContext ctx;
    EXPECT_EQ(ctx.languageCode(), u"ar");
    EXPECT_EQ(ctx.textDirection(), Qt::RightToLeft);
    EXPECT_EQ(Strings::of(&ctx).localeName(), u"ar");
}

TEST(LocalizationContext, SwitchesTableAndTellsListenersOnce)
{
    LocalizationContext ctx;
    int changes = 0;
    QString tableSeenByListener;
    QObject::connect(&ctx, &LocalizationContext::localeChanged, [&] {
        ++changes;
        // Read inside the signal handler, so setLocale has to replace the table before it emits;
        // the other order would show the Arabic title here.
        tableSeenByListener = Strings::of(&ctx).homeTitle();
    });

    ctx.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ctx.languageCode(), u"en");
    EXPECT_EQ(ctx.textDirection(), Qt::LeftToRight);
    EXPECT_EQ(tableSeenByListener, u"Age Calculator") << "listeners must see the new table";

    ctx.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(changes, 1) << "the same locale again changes nothing";

    ctx.setLocale(QLocale(QLocale::Arabic));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Strings::of(&ctx).hijriSuffix(), QString::fromUtf16(u"هجرياً"));
}

TEST(LocalizationContext, RefusesALanguageWithoutTableAndStaysAsItWas)
{
    LocalizationContext ctx;
    // English differs from the Arabic start, so a refusal that fell back to the initial state
    // would be noticed below.
    ctx.setLocale(QLocale(QLocale::English));
    int changes = 0;
    QObject::connect(&ctx, &LocalizationContext::localeChanged, [&] { ++changes; });

    EXPECT_THROW(ctx.setLocale(QLocale(QLocale::French)), UnsupportedLocaleError);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(ctx.languageCode(), u"en");
    EXPECT_EQ(Strings::of(&ctx).localeName(), u"en");
}

TEST(StringsOf, WithoutContextIsAProgrammingFaultThatStops)
{
    EXPECT_EQ(AppLocalizations::of(nullptr), nullptr);
    // The death test runs the statement in a child process and looks for the message in its error
    // output.
    EXPECT_DEATH(Strings::of(nullptr), "no localization context");
}

} // namespace
} // namespace kestova
