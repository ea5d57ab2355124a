// The contacts reader over small files in the shapes GNOME Contacts, Thunderbird and
// KAddressBook write, the birthday and name forms one at a time, and the faults that
// stop a file.
#include "peoplefiles/vcard_reader.h"

#include <QFile>

#include "import_printing.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;

namespace kestova {

namespace {

// Runs contacts text through importVCards and checks the parts of its ImportResult: the entries,
// the skipped counts and the error. Whole exporter files come through fixture(), while card()
// wraps single birthday and name forms in a minimal card; the fault table spells out its own text,
// because the line numbers are under test. Every call passes kToday instead of asking the clock,
// so the upper end of the birthday range stays fixed: a birth on 2026-12-17 itself is still
// accepted.
const QDate kToday(2026, 12, 17);

// Reports an unreadable file with ADD_FAILURE, since gtest's fatal assertions cannot be used in a
// function that returns a value. The caller then goes on with an empty array.
QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(KESTOVA_TEST_DATA_DIR "/contacts/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << name;
    return file.readAll();
}

// Arguments in the order used by the exporter table: counts(0, 1, 1) is one birthday without a
// year and one out of range. The unnamed count keeps the value SkippedCounts starts with.
SkippedCounts counts(int noBirthday, int noBirthYear, int outOfRange)
{
    SkippedCounts skipped;
    skipped.noBirthday = noBirthday;
    skipped.noBirthYear = noBirthYear;
    skipped.outOfRange = outOfRange;
    return skipped;
}

// The entries are compared as a list, so their order has to match that of the import as well as
// their names and dates.
struct ExporterCase {
    const char *name;
    const char *file;
    QList<ImportedEntry> entries;
    SkippedCounts skipped;
};

class ContactsFile : public testing::TestWithParam<ExporterCase> { };

TEST_P(ContactsFile, GivesItsPeopleAndCountsTheRest)
{
    const ImportResult result = importVCards(fixture(GetParam().file), kToday);
    // The streamed message is evaluated only when the assertion fails, so error is dereferenced
    // only for a result that is not ok.
    ASSERT_TRUE(result.ok()) << "line " << result.error->line;
    EXPECT_EQ(result.entries, GetParam().entries);
    EXPECT_EQ(result.skipped, GetParam().skipped);
}

INSTANTIATE_TEST_SUITE_P(
    Exporters, ContactsFile,
    testing::Values(
        // vCard 3.0 from Evolution Data Server: X-EVOLUTION lines, a folded photo, an
        // escaped comma, both BDAY forms, a contact without a birthday.
        ExporterCase {
            "GnomeContacts",
            "gnome-contacts.vcf",
            {{u"Lina Haddad"_s, QDate(1990, 5, 4)}, {u"Smith, John"_s, QDate(1985, 12, 31)}},
            counts(1, 0, 0)},
        // vCard 4.0: basic dates, a birthday without a year, a birth in the future.
        ExporterCase {"Thunderbird",
                      "thunderbird.vcf",
                      {{u"Omar Said"_s, QDate(1990, 5, 4)}},
                      counts(0, 1, 1)},
        // vCard 3.0 with LF endings, date-times, grouped properties, X-KADDRESSBOOK lines,
        // a birth before 1900.
        ExporterCase {"KAddressBook",
                      "kaddressbook.vcf",
                      {{u"Karim Nasser"_s, QDate(1978, 2, 28)}},
                      counts(1, 0, 1)}),
    [](const testing::TestParamInfo<ExporterCase> &info) { return info.param.name; });

// One card around the given properties.
QByteArray card(const char *properties)
{
    return QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\n") + properties + "END:VCARD\r\n";
}

// An invalid birth, written {} in the table, means that no entry is expected and one of the two
// counts is 1. Cases with a date leave both counts at 0.
struct BirthdayCase {
    const char *name;
    const char *property;
    QDate birth; // invalid when skipped
    int noBirthday = 0;
    int noBirthYear = 0;
};

class BirthdayForm : public testing::TestWithParam<BirthdayCase> { };

// The card always has the name Ana, so a missing entry can only be down to the birthday. The
// counts are checked for accepted birthdays too, which catches a card both listed and counted.
TEST_P(BirthdayForm, IsReadOrCounted)
{
    const ImportResult result
        = importVCards(card((QByteArray("FN:Ana\r\n") + GetParam().property).constData()), kToday);
    ASSERT_TRUE(result.ok()) << "line " << result.error->line;
    if (GetParam().birth.isValid())
        EXPECT_EQ(result.entries, QList<ImportedEntry>({{u"Ana"_s, GetParam().birth}}));
    else
        EXPECT_TRUE(result.entries.isEmpty());
    EXPECT_EQ(result.skipped.noBirthday, GetParam().noBirthday);
    EXPECT_EQ(result.skipped.noBirthYear, GetParam().noBirthYear);
}

// A date-time gives the day as written, whatever its offset: 23:30 at +03:00 is already 01:30 on 5
// May at +05:00, yet 4 May is expected. A birthday without a year, or one declared VALUE=text,
// skips the card and leaves the file good; undeclared text such as BDAY:soon refuses the file, as
// the fault table shows.
INSTANTIATE_TEST_SUITE_P(
    Forms, BirthdayForm,
    testing::Values(
        BirthdayCase {"Extended", "BDAY:1990-05-04\r\n", QDate(1990, 5, 4)},
        BirthdayCase {"Basic", "BDAY:19900504\r\n", QDate(1990, 5, 4)},
        BirthdayCase {"LowerCaseValueParameter", "BDAY;VALUE=date:19900504\r\n", QDate(1990, 5, 4)},
        BirthdayCase {"DateTimeUtc", "BDAY:1990-05-04T00:00:00Z\r\n", QDate(1990, 5, 4)},
        BirthdayCase {"BasicDateTime", "BDAY:19900504T000000\r\n", QDate(1990, 5, 4)},
        BirthdayCase {"DateTimeWithOffset", "BDAY:1990-05-04T23:30:00+03:00\r\n",
                      QDate(1990, 5, 4)},
        BirthdayCase {"Grouped", "item1.BDAY:1990-05-04\r\n", QDate(1990, 5, 4)},
        BirthdayCase {"LeapDay", "BDAY:2000-02-29\r\n", QDate(2000, 2, 29)},
        BirthdayCase {"FirstOfTheRange", "BDAY:1900-01-01\r\n", QDate(1900, 1, 1)},
        BirthdayCase {"Today", "BDAY:2026-12-17\r\n", QDate(2026, 12, 17)},
        BirthdayCase {"NoYearBasic", "BDAY:--0504\r\n", {}, 0, 1},
        BirthdayCase {"NoYearExtended", "BDAY:--05-04\r\n", {}, 0, 1},
        BirthdayCase {"Text", "BDAY;VALUE=text:circa 1800\r\n", {}, 1, 0},
        BirthdayCase {"Missing", "TEL:+1 555 0100\r\n", {}, 1, 0}),
    [](const testing::TestParamInfo<BirthdayCase> &info) { return info.param.name; });

struct NameCase {
    const char *name;
    const char *properties;
    const char *expected;
};

class ContactName : public testing::TestWithParam<NameCase> { };

// A valid birthday is appended so that the card is not skipped for lack of one. The properties of
// a case must therefore end with a line break.
TEST_P(ContactName, IsDecoded)
{
    const ImportResult result = importVCards(
        card((QByteArray(GetParam().properties) + "BDAY:1990-05-04\r\n").constData()), kToday);
    ASSERT_TRUE(result.ok()) << "line " << result.error->line;
    ASSERT_EQ(result.entries.size(), 1);
    EXPECT_EQ(result.entries[0].name, QString::fromUtf8(GetParam().expected));
}

// Unfolding removes the line break and one space, so the second space in Folded is the one between
// Ana and Lima. A quoted-printable soft break adds nothing: "Mar=" and "t=C3=ADn" join to Martín.
// The N fields are family, given, additional and prefix, and the expected name puts them as
// prefix, given, additional, family; FN wins even when it comes after N.
INSTANTIATE_TEST_SUITE_P(
    Forms, ContactName,
    testing::Values(
        NameCase {"EscapedComma", "FN:Smith\\, John\r\n", "Smith, John"},
        NameCase {"EscapedSemicolonAndBackslash", "FN:A\\;B\\\\C\r\n", "A;B\\C"},
        NameCase {"Grouped", "item1.FN:Ana Lima\r\n", "Ana Lima"},
        NameCase {"Folded", "FN:Ana\r\n  Lima\r\n", "Ana Lima"},
        NameCase {"Utf8", "FN:\xd8\xae\xd8\xa7\xd9\x84\xd8\xaf\r\n", "خالد"},
        NameCase {"QuotedPrintableUtf8",
                  "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=D8=AE=D8=A7=D9=84=D8=AF\r\n",
                  "خالد"},
        NameCase {"QuotedPrintableSoftBreak",
                  "FN;ENCODING=QUOTED-PRINTABLE:Jos=C3=A9 Mar=\r\nt=C3=ADn\r\n", "José Martín"},
        NameCase {"Latin1", "FN;CHARSET=ISO-8859-1:Jos\xe9\r\n", "José"},
        NameCase {"BareQuotedPrintableOfVersion21", "FN;QUOTED-PRINTABLE:Jos=C3=A9\r\n", "José"},
        NameCase {"StructuredNameWhenNoFN", "N:Lima;Ana;Maria;Dr.;\r\n", "Dr. Ana Maria Lima"},
        NameCase {"FNBeforeStructuredName", "N:Lima;Ana;;;\r\nFN:Ana L.\r\n", "Ana L."}),
    [](const testing::TestParamInfo<NameCase> &info) { return info.param.name; });

// With neither FN nor N the card is counted as unnamed, and the file is still good. A plain TEST
// may share the name ContactName, since the parameterised suite registers as Forms/ContactName.
TEST(ContactName, CountsACardWithoutAnyName)
{
    const ImportResult result = importVCards(card("BDAY:1990-05-04\r\n"), kToday);
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result.entries.isEmpty());
    EXPECT_EQ(result.skipped.unnamed, 1);
}

// A name that is too long is cut, not refused: of 150 letters the first 100 stay.
TEST(ContactName, IsKeptToOneHundredCharacters)
{
    const QByteArray longName(150, 'a');
    const ImportResult result
        = importVCards(card(("FN:" + longName + "\r\nBDAY:1990-05-04\r\n").constData()), kToday);
    ASSERT_EQ(result.entries.size(), 1);
    EXPECT_EQ(result.entries[0].name, QString(100, u'a'));
}

// A malformed file imports nothing and names the line to look at.
struct BrokenContactsCase {
    const char *name;
    const char *text;
    ImportError::Kind kind;
    int line;
};

class BrokenContacts : public testing::TestWithParam<BrokenContactsCase> { };

TEST_P(BrokenContacts, ImportNothingAndNameTheLine)
{
    const ImportResult result = importVCards(GetParam().text, kToday);
    // Fatal, because the checks below dereference error, which a good result need not have.
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.entries.isEmpty());
    EXPECT_EQ(result.error->kind, GetParam().kind);
    EXPECT_EQ(result.error->line, GetParam().line);
}

// The first card of each file is good, so a file is refused as a whole.
#define GOOD_CARD "BEGIN:VCARD\nFN:Ana\nBDAY:1990-05-04\nEND:VCARD\n"

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenContacts,
    testing::Values(
        BrokenContactsCase {"NoEnd", GOOD_CARD "BEGIN:VCARD\nFN:Ben\nBDAY:1991-01-01\n",
                            ImportError::Kind::ContactNotEnded, 5},
        BrokenContactsCase {"BeginInsideACard",
                            GOOD_CARD "BEGIN:VCARD\nFN:Ben\nBEGIN:VCARD\nFN:Cy\nEND:VCARD\n",
                            ImportError::Kind::ContactInsideContact, 7},
        BrokenContactsCase {"BadBirthday",
                            GOOD_CARD "BEGIN:VCARD\nFN:Ben\nBDAY:1991-13-01\nEND:VCARD\n",
                            ImportError::Kind::BadBirthday, 7},
        BrokenContactsCase {"NotADate", GOOD_CARD "BEGIN:VCARD\nFN:Ben\nBDAY:soon\nEND:VCARD\n",
                            ImportError::Kind::BadBirthday, 7},
        BrokenContactsCase {"MixedDateForms",
                            GOOD_CARD "BEGIN:VCARD\nFN:Ben\nBDAY:1991-0101\nEND:VCARD\n",
                            ImportError::Kind::BadBirthday, 7},
        BrokenContactsCase {"NoColon", GOOD_CARD "BEGIN:VCARD\nFN Ben\nEND:VCARD\n",
                            ImportError::Kind::NotAContentLine, 6},
        BrokenContactsCase {"EndWithoutBegin", GOOD_CARD "END:VCARD\n",
                            ImportError::Kind::EndWithoutBegin, 5},
        BrokenContactsCase {"PropertyOutsideACard", GOOD_CARD "\nFN:Ben\n",
                            ImportError::Kind::TextOutsideContact, 6},
        // Lines are the file's own: a folded line counts twice, CRLF once.
        BrokenContactsCase {"AfterAFoldedLine",
                            "BEGIN:VCARD\r\nNOTE:one\r\n two\r\nBDAY:x\r\nEND:VCARD\r\n",
                            ImportError::Kind::BadBirthday, 4}),
    [](const testing::TestParamInfo<BrokenContactsCase> &info) { return info.param.name; });

// The detail has to hold the text exactly as the file wrote it, slashes included.
TEST(BrokenContacts, QuoteTheBirthdayTheyCouldNotRead)
{
    const ImportResult result = importVCards(card("FN:Ana\r\nBDAY:04/05/1990\r\n"), kToday);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->detail, u"04/05/1990"_s);
}

} // namespace
} // namespace kestova
