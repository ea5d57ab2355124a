// The birthday calendar: what libical and Python's icalendar read in an export, the
// leap-day rule as a calendar expands it, the way back, and the events an import keeps,
// counts or refuses.
#include "peoplefiles/birthday_calendar.h"

#include "l10n/app_localizations.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimeZone>

#include <libical/ical.h>

#include "import_printing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

using namespace Qt::StringLiterals;

namespace kestova {

namespace {

// Runs the birthday calendar's export and import on a fixed day, stamp and table of people, so the
// expected values can be written out as constants. The export tests take the bytes of
// exportBirthdayCalendar and read them with libical directly and with a Python script in a child
// process; the round trip hands the same bytes to importBirthdayCalendar. The remaining tests give
// the import hand-written calendars or single summaries. Event pointers found along the way belong
// to the parsed calendar, so its Component has to outlive them.
const QDate kToday(2026, 12, 17);
// The seconds are not zero, so a stamp cut to the minute would fail the comparison with DTSTAMP.
const QDateTime kStamp(QDate(2026, 12, 17), QTime(9, 30, 5), QTimeZone::utc());

// The order matters: the export tests match events to rows by position, and the Python test lists
// the same four again. The second row must stay the only 29 February birth, because one test
// counts BYYEARDAY exactly once. The last birth, 1 January 1900, has to survive the import, while
// 31 December 1899 is counted as out of range further down.
const QList<SavedPerson> kPeople {
    {u"0b6c9a52-2f4d-4b8e-9a7e-1f2e3d4c5b6a"_s, u"Lina Haddad"_s, QDate(1990, 5, 4)},
    {u"7e1f0c33-5a6b-4c7d-8e9f-0a1b2c3d4e5f"_s, QString::fromUtf8("خالد"), QDate(2000, 2, 29)},
    // Long enough in UTF-8 for the summary line to be folded.
    {u"e8f9a0b1-c2d3-4e5f-8a9b-0c1d2e3f4a5b"_s,
     QString::fromUtf8("عبد الرحمن بن محمد بن عبد الله آل سعود الكبير"), QDate(1975, 11, 30)},
    // Characters iCalendar escapes in a text value.
    {u"c4d5e6f7-0819-4a2b-9c3d-4e5f60718293"_s, u"Smith, John; Jr."_s, QDate(1900, 1, 1)},
};

// The language is named outright, so the locale of the machine running the tests does not change
// the expected text. The pattern holds %1 where the name goes: "Lina Haddad" gives "Lina Haddad's
// birthday".
QString englishPattern()
{
    return lookupAppLocalizations(QLocale(u"en"_s))->birthdayEventSummary();
}

// Freeing a component frees its children too, so only the calendar gets an owner; an event freed
// as well would be freed twice.
struct ComponentFree {
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// Null when libical finds no component at all. A calendar with bad lines still comes back
// non-null, so success here does not prove that every line was understood.
Component parsed(const QByteArray &text)
{
    return Component(icalparser_parse_string(text.constData()));
}

// Lists only the calendar's direct children, in file order. The pointers are borrowed from the
// calendar.
QList<icalcomponent *> events(icalcomponent *calendar)
{
    QList<icalcomponent *> found;
    // libical keeps the position of this walk inside the calendar component, so two walks over one
    // calendar would disturb each other. Collecting the events first lets callers loop freely.
    for (icalcomponent *event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
         event; event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
        found.append(event);
    return found;
}

TEST(BirthdayCalendarExport, IsReadBackByLibicalWithEveryField)
{
    const QByteArray text = exportBirthdayCalendar(kPeople, englishPattern(), kStamp);
    const Component calendar = parsed(text);
    ASSERT_TRUE(calendar);
    // libical records a line it cannot parse as an error property and carries on, so the count is
    // what shows that the whole export was understood.
    EXPECT_EQ(icalcomponent_count_errors(calendar.get()), 0) << text.toStdString();
    EXPECT_STREQ(icalproperty_get_prodid(
                     icalcomponent_get_first_property(calendar.get(), ICAL_PRODID_PROPERTY)),
                 "-//Kestova//Saved people//EN");

    const QList<icalcomponent *> found = events(calendar.get());
    // Stops the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(found.size(), kPeople.size());
    for (qsizetype i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(kPeople[i].name.toStdString());
        icalcomponent *event = found[i];
        EXPECT_EQ(QString::fromUtf8(icalcomponent_get_uid(event)), kPeople[i].id + u"@kestova"_s);
        // libical has already joined folded lines and removed the escapes, so the long Arabic name
        // and "Smith, John; Jr." compare as plain text.
        EXPECT_EQ(QString::fromUtf8(icalcomponent_get_summary(event)),
                  englishPattern().replace(u"%1"_s, kPeople[i].name));
        const icaltimetype start = icalcomponent_get_dtstart(event);
        // A date without a time keeps the birthday on the same day in every time zone.
        EXPECT_TRUE(start.is_date);
        EXPECT_EQ(QDate(start.year, start.month, start.day), kPeople[i].birth);
        const icaltimetype stamp = icalcomponent_get_dtstamp(event);
        // Checked separately because icaltime_as_timet takes the fields as they stand and does not
        // look at the zone.
        EXPECT_TRUE(icaltime_is_utc(stamp));
        EXPECT_EQ(icaltime_as_timet(stamp), kStamp.toSecsSinceEpoch());

        const icalrecurrencetype rule
            = icalproperty_get_rrule(icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY));
        EXPECT_EQ(rule.freq, ICAL_YEARLY_RECURRENCE);
        // An RRULE without INTERVAL reads as 1, so this holds although the exported line does not
        // spell it out.
        EXPECT_EQ(rule.interval, 1);
    }
    // The exact lines calendar applications look for.
    EXPECT_TRUE(text.contains("DTSTART;VALUE=DATE:19900504\r\n"));
    // Day 60 is 31 + 29, so 29 February in a leap year; in a common year January and February make
    // 59 days, and day 60 is 1 March. A rule tied to 29 February itself would have no occurrence
    // in common years.
    EXPECT_TRUE(text.contains("DTSTART;VALUE=DATE:20000229\r\nRRULE:FREQ=YEARLY;BYYEARDAY=60\r\n"));
    EXPECT_EQ(text.count("BYYEARDAY"), 1) << "only the leap-day birth needs a day of the year";
    // The doubled backslashes are C++ escapes: the file holds one before the comma and one before
    // the semicolon, and none before the apostrophe.
    EXPECT_TRUE(text.contains("SUMMARY:Smith\\, John\\; Jr.'s birthday\r\n"));
}

// A calendar application recognises an event by its UID, so a stable one lets a repeated export
// update the events already there instead of adding them again.
TEST(BirthdayCalendarExport, KeepsEachPersonsUidAcrossExports)
{
    const QByteArray first = exportBirthdayCalendar(kPeople, englishPattern(), kStamp);
    const QByteArray later = exportBirthdayCalendar(kPeople, englishPattern(), kStamp.addDays(40));
    const auto uids = [](const QByteArray &text) {
        QStringList found;
        const Component calendar = parsed(text);
        // The calendar lives until the lambda returns, and each UID is copied into a QString
        // before that.
        for (icalcomponent *event : events(calendar.get()))
            found.append(QString::fromUtf8(icalcomponent_get_uid(event)));
        return found;
    };
    EXPECT_EQ(uids(first), uids(later));
    EXPECT_NE(first, later) << "DTSTAMP tells when each file was written";
}

// A second, independent reader guards against output that libical alone would accept.
TEST(BirthdayCalendarExport, IsReadByPythonsIcalendarPackage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(u"people.ics"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(exportBirthdayCalendar(kPeople, englishPattern(), kStamp));
    // Closing writes out what QFile still buffers; the child process opens the file by its path
    // and would otherwise find it incomplete.
    file.close();

    // The quotes keep a path with spaces in one piece. Joining stderr to stdout puts a Python
    // traceback into the failure message, but a mere warning would also end up in the compared
    // text.
    const std::string command = std::string(KESTOVA_PYTHON) + " '" + KESTOVA_READ_ICALENDAR + "' '"
        + path.toStdString() + "' 2>&1";
    std::FILE *pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    QByteArray output;
    char buffer[4096];
    // Reads until fread returns 0 at the end of the output, so the child can finish writing before
    // pclose waits for it.
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, static_cast<qsizetype>(read));
    // The status is 0 only if the command exited normally with code 0.
    ASSERT_EQ(::pclose(pipe), 0) << output.toStdString();

    // After the PRODID line, each event is one line of tab-separated fields: UID, summary, start,
    // type of the start value and rule.
    const QStringList expected {
        u"PRODID\t-//Kestova//Saved people//EN"_s,
        u"0b6c9a52-2f4d-4b8e-9a7e-1f2e3d4c5b6a@kestova\tLina Haddad's birthday\t1990-05-04\tdate\tFREQ=YEARLY"_s,
        u"7e1f0c33-5a6b-4c7d-8e9f-0a1b2c3d4e5f@kestova\t"_s + QString::fromUtf8("خالد")
            + u"'s birthday\t2000-02-29\tdate\tFREQ=YEARLY;BYYEARDAY=60"_s,
        u"e8f9a0b1-c2d3-4e5f-8a9b-0c1d2e3f4a5b@kestova\t"_s
            + QString::fromUtf8("عبد الرحمن بن محمد بن عبد الله آل سعود الكبير")
            + u"'s birthday\t1975-11-30\tdate\tFREQ=YEARLY"_s,
        u"c4d5e6f7-0819-4a2b-9c3d-4e5f60718293@kestova\tSmith, John; Jr.'s birthday\t1900-01-01\tdate\tFREQ=YEARLY"_s,
    };
    // Without trimming, the final line break would give split an extra empty element.
    EXPECT_EQ(QString::fromUtf8(output).trimmed().split(u'\n'), expected);
}

// The 29 February birth as a calendar application expands it.
struct LeapYearCase {
    int year;
    QDate occurrence;
};

void PrintTo(const LeapYearCase &c, std::ostream *out)
{
    *out << c.year;
}

class LeapDayBirthday : public testing::TestWithParam<LeapYearCase> { };

TEST_P(LeapDayBirthday, FallsOnTheSixtiethDayOfEachYear)
{
    const SavedPerson leapling {u"7e1f0c33-5a6b-4c7d-8e9f-0a1b2c3d4e5f"_s, u"Leap"_s,
                                QDate(2000, 2, 29)};
    const Component calendar = parsed(exportBirthdayCalendar({leapling}, englishPattern(), kStamp));
    // value(0) yields null for an empty list, so a missing event fails the next check instead of
    // indexing out of bounds.
    icalcomponent *event = events(calendar.get()).value(0);
    ASSERT_NE(event, nullptr);
    const icalrecurrencetype rule
        = icalproperty_get_rrule(icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY));
    icalrecur_iterator *iterator = icalrecur_iterator_new(rule, icalcomponent_get_dtstart(event));
    ASSERT_NE(iterator, nullptr);

    QDate inYear;
    // The rule has no end, so the loop relies on the year to stop. Starting from 2000, the case
    // for 2027 is met at the 28th occurrence.
    for (icaltimetype next = icalrecur_iterator_next(iterator); !icaltime_is_null_time(next);
         next = icalrecur_iterator_next(iterator)) {
        if (next.year == GetParam().year) {
            inYear = QDate(next.year, next.month, next.day);
            break;
        }
        // Past the wanted year without a match, inYear stays an invalid date and the comparison
        // below fails.
        if (next.year > GetParam().year)
            break;
    }
    // The iterator has no owning wrapper. Both ways out of the loop are breaks or its own end, so
    // this line is reached whenever the iterator was created.
    icalrecur_iterator_free(iterator);
    EXPECT_EQ(inYear, GetParam().occurrence);
}

INSTANTIATE_TEST_SUITE_P(Years, LeapDayBirthday,
                         testing::Values(LeapYearCase {2027, QDate(2027, 3, 1)},
                                         LeapYearCase {2028, QDate(2028, 2, 29)},
                                         // A century year that is not a leap year.
                                         LeapYearCase {2100, QDate(2100, 3, 1)}),
                         [](const testing::TestParamInfo<LeapYearCase> &info) {
                             // Test names may hold only letters, digits and underscores, and must
                             // differ within the suite.
                             return "Year" + std::to_string(info.param.year);
                         });

// Export and import again, with the summary of each language.
class BirthdayCalendarRoundTrip : public testing::TestWithParam<const char *> { };

TEST_P(BirthdayCalendarRoundTrip, GivesTheSamePeople)
{
    // Only the export is given the language; the import has to recognise the birthday wording of
    // either one from the summary itself.
    const QString pattern
        = lookupAppLocalizations(QLocale(QString::fromLatin1(GetParam())))->birthdayEventSummary();
    const ImportResult result
        = importBirthdayCalendar(exportBirthdayCalendar(kPeople, pattern, kStamp), kToday);
    // The error is dereferenced only when the check fails, which is when there is one.
    ASSERT_TRUE(result.ok()) << result.error->detail.toStdString();
    // The UID does not come back: an imported entry is compared by name and birth date, in the
    // order of the export.
    QList<ImportedEntry> expected;
    for (const SavedPerson &person : kPeople)
        expected.append({person.name, person.birth});
    EXPECT_EQ(result.entries, expected);
    EXPECT_EQ(result.skipped, SkippedCounts {});
}

INSTANTIATE_TEST_SUITE_P(Languages, BirthdayCalendarRoundTrip, testing::Values("en", "ar"));

// A calendar as another application writes it: birthdays among other events.
constexpr char kMixedCalendar[] = "BEGIN:VCALENDAR\r\n"
                                  "VERSION:2.0\r\n"
                                  "PRODID:-//Example//Calendar 1.0//EN\r\n"
                                  "BEGIN:VEVENT\r\n"
                                  "UID:1\r\n"
                                  "DTSTART;VALUE=DATE:19880712\r\n"
                                  "RRULE:FREQ=YEARLY\r\n"
                                  "SUMMARY:Sam's Birthday\r\n"
                                  "END:VEVENT\r\n"
                                  "BEGIN:VEVENT\r\n"
                                  "UID:2\r\n"
                                  "DTSTART;VALUE=DATE:19960229\r\n"
                                  "RRULE:FREQ=YEARLY;BYYEARDAY=60\r\n"
                                  "SUMMARY:Birthday of Mona\r\n"
                                  "END:VEVENT\r\n"
                                  "BEGIN:VEVENT\r\n"
                                  "UID:3\r\n"
                                  "DTSTART;VALUE=DATE:20010101\r\n"
                                  "RRULE:FREQ=YEARLY;BYMONTH=1\r\n"
                                  "SUMMARY:\xd8\xb9\xd9\x8a\xd8\xaf \xd9\x85\xd9\x8a\xd9\x84"
                                  "\xd8\xa7\xd8\xaf \xd8\xb1\xd9\x8a\xd9\x85\r\n"
                                  "END:VEVENT\r\n"
                                  "BEGIN:VEVENT\r\n"
                                  "UID:timed\r\n"
                                  "DTSTART:19900504T090000Z\r\n"
                                  "RRULE:FREQ=YEARLY\r\n"
                                  "SUMMARY:Anniversary breakfast\r\n"
                                  "END:VEVENT\r\n"
                                  "BEGIN:VEVENT\r\n"
                                  "UID:once\r\n"
                                  "DTSTART;VALUE=DATE:20261224\r\n"
                                  "SUMMARY:Holiday\r\n"
                                  "END:VEVENT\r\n"
                                  "BEGIN:VEVENT\r\n"
                                  "UID:monthly\r\n"
                                  "DTSTART;VALUE=DATE:20260101\r\n"
                                  "RRULE:FREQ=MONTHLY\r\n"
                                  "SUMMARY:Rent\r\n"
                                  "END:VEVENT\r\n"
                                  "BEGIN:VEVENT\r\n"
                                  "UID:every-other-year\r\n"
                                  "DTSTART;VALUE=DATE:20000101\r\n"
                                  "RRULE:FREQ=YEARLY;INTERVAL=2\r\n"
                                  "SUMMARY:Check-up\r\n"
                                  "END:VEVENT\r\n"
                                  "BEGIN:VEVENT\r\n"
                                  "UID:future\r\n"
                                  "DTSTART;VALUE=DATE:20270101\r\n"
                                  "RRULE:FREQ=YEARLY\r\n"
                                  "SUMMARY:Baby's birthday\r\n"
                                  "END:VEVENT\r\n"
                                  "BEGIN:VEVENT\r\n"
                                  "UID:old\r\n"
                                  "DTSTART;VALUE=DATE:18991231\r\n"
                                  "RRULE:FREQ=YEARLY\r\n"
                                  "SUMMARY:Ancestor's birthday\r\n"
                                  "END:VEVENT\r\n"
                                  "BEGIN:VEVENT\r\n"
                                  "UID:nameless\r\n"
                                  "DTSTART;VALUE=DATE:19700101\r\n"
                                  "RRULE:FREQ=YEARLY\r\n"
                                  "SUMMARY:Birthday\r\n"
                                  "END:VEVENT\r\n"
                                  "BEGIN:VTODO\r\n"
                                  "UID:todo\r\n"
                                  "SUMMARY:Buy a present\r\n"
                                  "END:VTODO\r\n"
                                  "END:VCALENDAR\r\n";

// The ten events divide into 3 kept, 4 + 2 + 1 skipped; the VTODO is no event and enters no count.
TEST(BirthdayCalendarImport, KeepsYearlyAllDayEventsAndCountsTheRest)
{
    const ImportResult result = importBirthdayCalendar(kMixedCalendar, kToday);
    ASSERT_TRUE(result.ok()) << result.error->detail.toStdString();
    // The rules with BYYEARDAY=60 and BYMONTH=1 still count as yearly, and the birthday wording is
    // gone from each name.
    const QList<ImportedEntry> expected {
        {u"Sam"_s, QDate(1988, 7, 12)},
        {u"Mona"_s, QDate(1996, 2, 29)},
        {QString::fromUtf8("ريم"), QDate(2001, 1, 1)},
    };
    EXPECT_EQ(result.entries, expected);
    SkippedCounts skipped;
    // The event with a time, the one without a rule, the monthly one and the one with INTERVAL=2.
    skipped.notYearlyAllDay = 4;
    // 1 January 2027 lies after kToday, and 31 December 1899 is one day before the earliest birth
    // in kPeople.
    skipped.outOfRange = 2;
    // The summary "Birthday" leaves no name once the word is removed.
    skipped.unnamed = 1;
    EXPECT_EQ(result.skipped, skipped);
}

struct SummaryCase {
    const char *summary;
    const char *name;
};

void PrintTo(const SummaryCase &c, std::ostream *out)
{
    *out << '"' << c.summary << '"';
}

class BirthdaySummary : public testing::TestWithParam<SummaryCase> { };

TEST_P(BirthdaySummary, LeavesTheName)
{
    EXPECT_EQ(importing::nameFromSummary(QString::fromUtf8(GetParam().summary)),
              QString::fromUtf8(GetParam().name));
}

// Covers straight and curly apostrophes, a possessive without s, upper case, and the word before
// or after the name. "Birthdayson Lee" stays whole because only a complete word is removed, and a
// bare "Birthday" gives the empty name that the import counts as unnamed.
INSTANTIATE_TEST_SUITE_P(
    Phrasings, BirthdaySummary,
    testing::Values(SummaryCase {"Sam's birthday", "Sam"}, SummaryCase {"Sam’s Birthday", "Sam"},
                    SummaryCase {"James' birthday", "James"},
                    SummaryCase {"Birthday of Mona Lisa", "Mona Lisa"},
                    SummaryCase {"Birthday: Omar", "Omar"}, SummaryCase {"Omar - Birthday", "Omar"},
                    SummaryCase {"Omar (birthday)", "Omar"}, SummaryCase {"Omar birthday", "Omar"},
                    SummaryCase {"BIRTHDAY OF OMAR", "OMAR"},
                    SummaryCase {"عيد ميلاد خالد", "خالد"}, SummaryCase {"ميلاد خالد", "خالد"},
                    SummaryCase {"خالد - عيد ميلاد", "خالد"},
                    // Words that only contain the word, or no word at all.
                    SummaryCase {"Birthdayson Lee", "Birthdayson Lee"},
                    SummaryCase {"  Grandma  ", "Grandma"}, SummaryCase {"Birthday", ""}));

// A file that libical cannot read, or that stops early, imports nothing and names the line.
struct BrokenCalendarCase {
    // Also becomes the test's name, so it has to be unique and free of spaces and punctuation.
    const char *name;
    const char *text;
    ImportError::Kind kind;
    // Counted from 1 in the text as written, before folded lines are joined.
    int line;
};

class BrokenCalendar : public testing::TestWithParam<BrokenCalendarCase> { };

TEST_P(BrokenCalendar, ImportsNothingAndNamesTheLine)
{
    const ImportResult result = importBirthdayCalendar(GetParam().text, kToday);
    // Has to stop the test, since the lines below dereference the error.
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.entries.isEmpty());
    EXPECT_EQ(result.error->kind, GetParam().kind);
    EXPECT_EQ(result.error->line, GetParam().line);
    if (GetParam().kind == ImportError::Kind::CalendarUnreadable) {
        EXPECT_FALSE(result.error->detail.isEmpty()) << "libical's reason";
    }
}

constexpr char kGoodEvent[] = "BEGIN:VEVENT\nUID:1\nDTSTART;VALUE=DATE:19880712\n"
                              "RRULE:FREQ=YEARLY\nSUMMARY:Sam\nEND:VEVENT\n";

// BadDate has the letter O where a digit belongs. AfterAFoldedLine expects 6, where counting
// joined lines would give 5. NoEnd has no faulty line to name, so it expects the last one, 7.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenCalendar,
    testing::Values(
        BrokenCalendarCase {"BadDate",
                            "BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nUID:1\n"
                            "DTSTART;VALUE=DATE:1988O712\nEND:VEVENT\nEND:VCALENDAR\n",
                            ImportError::Kind::CalendarUnreadable, 5},
        BrokenCalendarCase {"LineWithoutProperty",
                            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nSUMMARY\r\nEND:VCALENDAR\r\n",
                            ImportError::Kind::CalendarUnreadable, 3},
        // The fault after a folded line is counted in the file's own lines.
        BrokenCalendarCase {"AfterAFoldedLine",
                            "BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nSUMMARY:A long\n  title\n"
                            "DTSTART;VALUE=DATE:x\nEND:VEVENT\nEND:VCALENDAR\n",
                            ImportError::Kind::CalendarUnreadable, 6},
        BrokenCalendarCase {"LineAfterTheEnd",
                            "BEGIN:VCALENDAR\nVERSION:2.0\nEND:VCALENDAR\nSUMMARY:Sam\n",
                            ImportError::Kind::TextOutsideCalendar, 4},
        BrokenCalendarCase {"NoEnd",
                            "BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nUID:1\n"
                            "DTSTART;VALUE=DATE:19880712\nRRULE:FREQ=YEARLY\nSUMMARY:Sam\n",
                            ImportError::Kind::CalendarNotEnded, 7}),
    [](const testing::TestParamInfo<BrokenCalendarCase> &info) { return info.param.name; });

TEST(BrokenCalendar, FailsTheWholeFileEvenAfterGoodEvents)
{
    // Starting from a QByteArray makes + join the texts; two character arrays cannot be added.
    const QByteArray text = QByteArray("BEGIN:VCALENDAR\nVERSION:2.0\n") + kGoodEvent
        + "BEGIN:VEVENT\nSUMMARY\nEND:VEVENT\nEND:VCALENDAR\n";
    const ImportResult result = importBirthdayCalendar(text, kToday);
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.entries.isEmpty());
    EXPECT_EQ(result.error->line, 10);
}

} // namespace
} // namespace kestova
