// The messages a user reads after an import, in both languages, and the choice of
// reader by what a file starts with.
#include "peoplefiles/people_import.h"

#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestova {
namespace {

// Compares what a user reads after an import with whole expected sentences, and what importPeople
// returns with expected counts and errors. Each error is worded through the English and the Arabic
// localizations, so digits, grouping and quotation marks are checked along with the words. The
// counts of skipped entries are compared as complete lists, which also fixes their order. The last
// suite passes short texts to importPeople and checks that the entries and the error belong
// together. In both tables the name field becomes the end of the test's name, so it must be unique
// in its suite and hold only characters googletest accepts there.
struct ErrorTextCase {
    const char *name;
    // Kind, line and quoted detail, in that order; the detail stays {} for a kind whose message
    // quotes nothing.
    ImportError error;
    const char *english;
    // Held as UTF-8 bytes, which is why the test converts it with fromUtf8 before comparing.
    const char *arabic;
};

class ImportErrorText : public testing::TestWithParam<ErrorTextCase> { };

TEST_P(ImportErrorText, NamesTheLineInEachLanguage)
{
    EXPECT_EQ(importErrorText(GetParam().error, *lookupAppLocalizations(QLocale(u"en"_s))),
              QString::fromUtf8(GetParam().english));
    EXPECT_EQ(importErrorText(GetParam().error, *lookupAppLocalizations(QLocale(u"ar"_s))),
              QString::fromUtf8(GetParam().arabic));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ImportErrorText,
    testing::Values(ErrorTextCase {"ContactNotEnded",
                                   {ImportError::Kind::ContactNotEnded, 12, {}},
                                   "Line 12: a contact begins here and ends without END:VCARD",
                                   "السطر ١٢: جهة اتصال تبدأ هنا وتنتهي دون END:VCARD"},
                    ErrorTextCase {"BadBirthday",
                                   {ImportError::Kind::BadBirthday, 7, u"04/05/1990"_s},
                                   "Line 7: the birthday \"04/05/1990\" is not a date",
                                   "السطر ٧: تاريخ الميلاد «04/05/1990» ليس تاريخًا"},
                    ErrorTextCase {"TextOutsideCalendar",
                                   {ImportError::Kind::TextOutsideCalendar, 3, {}},
                                   "Line 3: text outside any calendar component",
                                   "السطر ٣: نص خارج أي مكوّن من مكوّنات التقويم"},
                    // A reason that itself holds "%1" stays as the parser wrote it.
                    ErrorTextCase {
                        "CalendarUnreadable",
                        {ImportError::Kind::CalendarUnreadable, 1234, u"Parse error: %1"_s},
                        "Line 1,234: the calendar cannot be read (Parse error: %1)",
                        "السطر ١٬٢٣٤: تعذّرت قراءة التقويم (Parse error: %1)"},
                    // Faults of the file as a whole name no line; the limit is a number
                    // of the language.
                    ErrorTextCase {"NotAFile",
                                   {ImportError::Kind::NotAFile, 0, {}},
                                   "This is not an ordinary file but a folder, a device, a pipe "
                                   "or a socket, so it cannot be imported.",
                                   "هذا ليس ملفًا عاديًا بل مجلد أو جهاز أو أنبوب أو مقبس، فلا "
                                   "يمكن استيراده."},
                    ErrorTextCase {"FileTooLarge",
                                   {ImportError::Kind::FileTooLarge, 0, {}},
                                   "The file is larger than 20 MB, more than any calendar or "
                                   "contacts file needs, so it was not read.",
                                   "حجم الملف أكبر من ٢٠ ميغابايت، وهو أكثر مما يحتاجه أي ملف "
                                   "تقويم أو جهات اتصال، فلم يُقرأ."}),
    [](const testing::TestParamInfo<ErrorTextCase> &info) { return info.param.name; });

TEST(SkippedTexts, ListOnlyWhatWasSkipped)
{
    // Two counts are set and two lines expected, so the others have to start at zero; a count that
    // is zero gives no line.
    SkippedCounts skipped;
    skipped.noBirthday = 3;
    skipped.outOfRange = 1;
    EXPECT_EQ(skippedTexts(skipped, *lookupAppLocalizations(QLocale(u"en"_s))),
              QStringList({u"Contacts without a birthday: 3"_s,
                           u"Birth dates before 1900 or in the future: 1"_s}));
    EXPECT_EQ(skippedTexts(skipped, *lookupAppLocalizations(QLocale(u"ar"_s))),
              QStringList({QString::fromUtf8("جهات اتصال بلا تاريخ ميلاد: ٣"),
                           QString::fromUtf8("تواريخ ميلاد قبل ١٩٠٠ أو في المستقبل: ١")}));
    // With nothing skipped the list is empty, not a list of zeros.
    EXPECT_TRUE(skippedTexts({}, *lookupAppLocalizations(QLocale(u"en"_s))).isEmpty());
}

struct FormatCase {
    const char *name;
    const char *text;
    int entries;
    // {} means that no error is expected; two empty optionals compare equal.
    std::optional<ImportError> error;
};

class FileFormat : public testing::TestWithParam<FormatCase> { };

TEST_P(FileFormat, ChoosesTheReaderByTheFirstLine)
{
    // The day is fixed, so the check for birth dates in the future gives the same answer whenever
    // the test runs.
    const ImportResult result = importPeople(GetParam().text, QDate(2026, 12, 17));
    EXPECT_EQ(result.entries.size(), GetParam().entries);
    EXPECT_EQ(result.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileFormat,
    testing::Values(
        FormatCase {"Calendar",
                    "\xEF\xBB\xBF\r\nBEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\n"
                    "DTSTART;VALUE=DATE:19900504\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Ana\r\n"
                    "END:VEVENT\r\nEND:VCALENDAR\r\n",
                    1,
                    {}},
        FormatCase {"Contacts", "\nbegin:vcard\nfn:Ana\nbday:1990-05-04\nend:vcard\n", 1, {}},
        FormatCase {"Neither", "\n\nName,Birthday\nAna,1990-05-04\n", 0,
                    ImportError {ImportError::Kind::UnknownFormat, 3, {}}},
        FormatCase {"Empty", "", 0, ImportError {ImportError::Kind::UnknownFormat, 1, {}}}),
    [](const testing::TestParamInfo<FormatCase> &info) { return info.param.name; });

} // namespace
} // namespace kestova
