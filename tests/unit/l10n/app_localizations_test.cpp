// The string tables: every message filled and translated, and the lookup by language.
#include "l10n/app_localizations.h"

#include <QMetaProperty>
#include <QSet>

#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <string>

namespace kestova {
namespace {

// Every message the views read; QML reaches each one as a property of the table.
const char *const kKeys[] = {
    "homeTitle",
    "aboutTooltip",
    "settingsTooltip",
    "totalAgeTitle",
    "nextBirthdayTitle",
    "dateOfBirthTitle",
    "noDateChosen",
    "pickADateTooltip",
    "dayWhenYouBornTitle",
    "yearUnit",
    "monthUnit",
    "dayUnit",
    "hourUnit",
    "minuteUnit",
    "secondUnit",
    "hijriSuffix",
    "playLiveTooltip",
    "pauseLiveTooltip",
    "generalSettingsTitle",
    "resetToDefaultTooltip",
    "languageTitle",
    "displayArabicLanguage",
    "themeModeTitle",
    "displayDarkTheme",
    "colorTitle",
    "appOverviewTitle",
    "privacyPolicy",
    "appOverviewText",
    "peopleTitle",
    "addPersonLabel",
    "editPersonTitle",
    "nameLabel",
    "saveButton",
    "editAction",
    "deleteAction",
    "undoAction",
    "noPeopleYet",
    "noPeopleHint",
    "filterPeopleLabel",
    "noPeopleMatch",
    "moreOptionsTooltip",
    "remindersTitle",
    "remindersSubtitle",
    "reminderTimeTitle",
    "reminderTimeEarlier",
    "reminderTimeLater",
    "reminderLeadsTitle",
    "personRemindersTitle",
    "personRemindersDefault",
    "personRemindersOwn",
    "personRemindersNone",
    "remindWhenClosedTitle",
    "remindWhenClosedSubtitle",
    "hijriReminderSwitch",
};

// Reads a message by its property name, the way QML does. An unknown name would give an empty
// string, not an error, which is why the first test looks up the property's index before it reads
// the text.
QString text(const AppLocalizations &table, const char *key)
{
    return table.property(key).toString();
}

// Each test gets its own pair of tables, freed with the fixture.
class StringTables : public ::testing::Test {
protected:
    std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(QLocale(QLocale::English));
    std::unique_ptr<AppLocalizations> ar = lookupAppLocalizations(QLocale(QLocale::Arabic));
};

TEST_F(StringTables, EveryKeyIsAFilledPropertyThatDiffersBetweenTheLanguages)
{
    for (const char *key : kKeys) {
        for (const AppLocalizations *table : {en.get(), ar.get()}) {
            const int index = table->metaObject()->indexOfProperty(key);
            // A missing property has index -1. The assertion ends the test there, so a misspelt
            // key is reported as missing and not as an empty text.
            ASSERT_GE(index, 0) << key << " is not readable from QML";
            EXPECT_FALSE(text(*table, key).isEmpty()) << key;
        }
        // Compares the two languages key by key, so a text copied unchanged from one table to the
        // other fails here.
        EXPECT_NE(text(*en, key), text(*ar, key)) << key << " is not translated";
    }
}

TEST_F(StringTables, NoTwoKeysShareATextWithinALanguage)
{
    // Catches a getter wired to its neighbour's text.
    for (const AppLocalizations *table : {en.get(), ar.get()}) {
        // Starts empty for each table, so a text counts as repeated only against the same
        // language.
        QSet<QString> seen;
        for (const char *key : kKeys) {
            const QString value = text(*table, key);
            EXPECT_FALSE(seen.contains(value))
                << key << " repeats a text in " << table->localeName().toStdString();
            seen.insert(value);
        }
    }
}

TEST_F(StringTables, KeepTheSpecialCharactersOfTheTexts)
{
    // The two languages use different characters for the dashes: English has two of U+2013, while
    // Arabic has none and uses two plain hyphens. Making them uniform in either table breaks these
    // counts.
    EXPECT_EQ(en->appOverviewText().count(QChar(0x2013)), 2) << "two en dashes";
    EXPECT_EQ(ar->appOverviewText().count(QChar(0x2013)), 0);
    EXPECT_EQ(ar->appOverviewText().count(u'-'), 2) << "hyphen-minus where English has dashes";
    EXPECT_TRUE(ar->appOverviewText().contains(QChar(0x060C))) << "Arabic comma";
    // Compared code unit by code unit, so the tanween U+064B must come after the alef U+0627; the
    // swapped order can look alike on screen but fails.
    EXPECT_EQ(ar->hijriSuffix(), QString::fromUtf16(u"\u0647\u062c\u0631\u064a\u0627\u064b"))
        << "ends in alef with tanween";
    EXPECT_EQ(en->hijriSuffix(), u"Hijri");
    EXPECT_EQ(en->dateOfBirthTitle(), u"DATE OF BIRTH");
    EXPECT_EQ(en->noDateChosen(), u"No Date Chosen");
    EXPECT_EQ(en->yearUnit(), u"year");
    EXPECT_TRUE(en->appOverviewText().startsWith(u"Welcome to Kestova App"));
    EXPECT_TRUE(en->appOverviewText().endsWith(u"with those who matter."));
}

struct LookupCase {
    // Handed to QLocale as it is. The cases use both the underscore and the hyphen before the
    // country.
    const char *locale;
    const char *expectedLanguage; // nullptr: refused
};

// GoogleTest finds this through the namespace of LookupCase, so it must stay beside the type;
// without it a failing case would be shown as raw bytes.
void PrintTo(const LookupCase &c, std::ostream *out)
{
    *out << c.locale;
}

class LocaleLookup : public ::testing::TestWithParam<LookupCase> { };

TEST_P(LocaleLookup, PicksTheTableByLanguageAlone)
{
    const LookupCase &c = GetParam();
    const QLocale locale(QString::fromLatin1(c.locale));
    const auto &delegate = AppLocalizations::delegate();
    // The answer of isSupported has to agree with what lookup and load do below: a table for a
    // supported locale, an exception for a refused one.
    EXPECT_EQ(delegate.isSupported(locale), c.expectedLanguage != nullptr);

    if (c.expectedLanguage) {
        // The table names its language without the country, so ar_EG is expected to give "ar".
        EXPECT_EQ(lookupAppLocalizations(locale)->localeName(), c.expectedLanguage);
        // load hands back a plain QObject, which has to stay owned here while the cast pointer
        // into it is used.
        const std::unique_ptr<QObject> loaded = delegate.load(locale);
        const auto *table = qobject_cast<const AppLocalizations *>(loaded.get());
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->localeName(), c.expectedLanguage);
        return;
    }
    // The plus signs turn the two lambdas into plain function pointers of one type; as lambdas
    // their types would differ and they could not share a list.
    for (const auto &attempt :
         {+[](const QLocale &l) { (void)lookupAppLocalizations(l); },
          +[](const QLocale &l) { (void)AppLocalizations::delegate().load(l); }}) {
        try {
            attempt(locale);
            // Reached only if the call returns normally. An exception of another type isn't caught
            // here and fails the test through GoogleTest.
            ADD_FAILURE() << c.locale << " was not refused";
        } catch (const UnsupportedLocaleError &error) {
            const std::string message = error.what();
            // rfind from position 0 asks whether the message starts with this text, so it may go
            // on after it. The locale appears as QLocale names it, which can be longer than the
            // case's own text: "fr" becomes "fr_FR".
            EXPECT_EQ(message.rfind("AppLocalizations.delegate failed to load unsupported "
                                    "locale \""
                                        + locale.name().toStdString() + "\".",
                                    0),
                      0u)
                << message;
        }
    }
}

// The fa_IR row shows that the language decides and not the script: Persian uses Arabic letters
// but has no table.
INSTANTIATE_TEST_SUITE_P(Locales, LocaleLookup,
                         ::testing::Values(LookupCase {"ar", "ar"}, LookupCase {"ar_EG", "ar"},
                                           LookupCase {"ar-SA", "ar"}, LookupCase {"en", "en"},
                                           LookupCase {"en_US", "en"}, LookupCase {"en_GB", "en"},
                                           LookupCase {"fr", nullptr},
                                           LookupCase {"fr_CA", nullptr},
                                           LookupCase {"fa_IR", nullptr}));

TEST(SupportedLocales, AreArabicThenEnglishWithoutCountry)
{
    const QList<QLocale> &locales = AppLocalizations::locales();
    // Must hold before the two entries are read by index.
    ASSERT_EQ(locales.size(), 2);
    EXPECT_EQ(locales[0].bcp47Name(), u"ar");
    EXPECT_EQ(locales[1].bcp47Name(), u"en");
}

} // namespace
} // namespace kestova
