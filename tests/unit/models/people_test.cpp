// The saved people: the list's order by next birthday (year end, 29 February), the
// names and dates a person may have, the book's records in the store (round trip,
// compaction, records it cannot read), and the People service's requests.
#include "calendar/hijri_calendar.h"
#include "l10n/l10n.h"
#include "models/birthday_row.h"
#include "models/people.h"
#include "models/people_book.h"
#include "providers/storage/store.h"
#include "time/clock.h"

#include "../support/faulty_file_layer.h"
#include "../support/store_test_support.h"
#include "../support/time_zone.h"

#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace kestova {
namespace {

using kestova::testing::CapturedLog;
using namespace Qt::Literals::StringLiterals;
using storage::testing::errorOf;
using storage::testing::settle;

// Noon keeps the moment well away from midnight, so the local day is plainly the one passed in.
// The caller sets the time zone before calling it.
LocalDateTime noonOf(QDate day)
{
    return LocalDateTime::fromFields(day.year(), day.month(), day.day(), 12);
}

// ---------------------------------------------------------------------------------------
// The order of the list

struct Born {
    // UTF-8 bytes, read with fromUtf8, because one case holds an accented name.
    const char *name;
    QDate birth;
    // Given only in the case where two people share a name; the other cases leave it empty, which
    // is why their expected labels end in a bare slash.
    const char *id = "";
};

// One list to sort, with what is expected of it. order, daysUntil and turns run in parallel: index
// i of each describes the same row after sorting, not the person at index i of people.
struct OrderCase {
    const char *name;
    // GoogleTest finds this through argument-dependent lookup when it prints a parameter, so a
    // failure shows the case's name and not the raw bytes of the struct.
    friend void PrintTo(const OrderCase &c, std::ostream *os) { *os << c.name; }
    QDate today;
    std::vector<Born> people;
    // Each entry is the name, a slash and the id, so that two people called Adam can be told apart
    // as "Adam/c" and "Adam/d".
    std::vector<const char *> order; // names, first row first
    std::vector<int> daysUntil; // of the rows in that order
    std::vector<int> turns;
};

class BirthdayOrder : public ::testing::TestWithParam<OrderCase> { };

// Computes the figures of each person, sorts the rows, then compares three columns. On 30 December
// 2026 someone born on 31 December 1985 is 1 day away and turns 41, someone born on 1 January 1990
// is 2 days away and turns 37 in the new year, and the birthday of 29 December, just gone, is 364
// days away and sorts last.
TEST_P(BirthdayOrder, TodayFirstThenByDaysThenNameThenId)
{
    testing::ScopedTimeZone zone("Asia/Riyadh");
    const OrderCase &c = GetParam();
    std::vector<BirthdayRow> rows;
    for (const Born &born : c.people) {
        const SavedPerson person {QString::fromUtf8(born.id), QString::fromUtf8(born.name),
                                  born.birth};
        rows.push_back({person, birthdayFigures(born.birth, noonOf(c.today))});
    }
    // The language is fixed so that the order does not follow the machine's locale. Collation puts
    // "émile" between Adam and Zoe; by plain code units the é would come after Z.
    QCollator collator {QLocale(QStringLiteral("en"))};
    sortBirthdayRows(rows, collator);
    std::vector<QString> names, expected;
    std::vector<int> days, turns;
    for (const BirthdayRow &row : rows) {
        names.push_back(row.person.name + u'/' + row.person.id);
        days.push_back(row.figures.daysUntil);
        turns.push_back(int(row.figures.turns));
        // The flag and the count have to agree in both directions: today is set exactly when no
        // days are left.
        EXPECT_EQ(row.figures.today, row.figures.daysUntil == 0) << row.person.name.toStdString();
    }
    // Checks the table itself: each expected label must belong to a person of the case, so a
    // mistyped label is reported as such and not just as a wrong order.
    for (std::size_t i = 0; i < c.order.size(); ++i) {
        const Born *born = nullptr;
        for (const Born &b : c.people) {
            if (QString::fromUtf8(b.name) + u'/' + QString::fromUtf8(b.id)
                == QString::fromUtf8(c.order[i]))
                born = &b;
        }
        expected.push_back(QString::fromUtf8(c.order[i]));
        EXPECT_NE(born, nullptr) << c.order[i];
    }
    // Comparing whole vectors also compares their lengths, so a row lost or added by the sort
    // fails here too.
    EXPECT_EQ(names, expected);
    EXPECT_EQ(days, c.daysUntil);
    EXPECT_EQ(turns, c.turns);
}

// The 29 February cases cover both kinds of year. In 2027 the birthday falls on 1 March, so on 28
// February it is 1 day away, level with a real 1 March birthday, and the name decides. In 2028 it
// falls on the 29th, 1 day away, and 1 March is 2 days away. On 1 March 2028 it has passed, and
// the next is 1 March 2029, 365 days on.
INSTANTIATE_TEST_SUITE_P(
    Cases, BirthdayOrder,
    ::testing::Values(OrderCase {"AcrossTheYearEnd",
                                 QDate(2026, 12, 30),
                                 {{"Jan", QDate(1990, 1, 1)},
                                  {"Eve", QDate(1985, 12, 31)},
                                  {"Dec29", QDate(2000, 12, 29)},
                                  {"Today", QDate(1996, 12, 30)}},
                                 {"Today/", "Eve/", "Jan/", "Dec29/"},
                                 {0, 1, 2, 364},
                                 {30, 41, 37, 27}},
                      OrderCase {"LeapDayInACommonYearComesOnMarchFirst",
                                 QDate(2027, 2, 28),
                                 {{"Leap", QDate(2000, 2, 29)},
                                  {"March", QDate(1990, 3, 1)},
                                  {"Feb28", QDate(1995, 2, 28)},
                                  {"Feb27", QDate(1995, 2, 27)}},
                                 {"Feb28/", "Leap/", "March/", "Feb27/"},
                                 {0, 1, 1, 364},
                                 {32, 27, 37, 33}},
                      OrderCase {"LeapDayIsTodayOnMarchFirstOfACommonYear",
                                 QDate(2027, 3, 1),
                                 {{"March", QDate(1990, 3, 1)}, {"Leap", QDate(2000, 2, 29)}},
                                 {"Leap/", "March/"},
                                 {0, 0},
                                 {27, 37}},
                      OrderCase {"LeapDayInALeapYearComesOnItsOwnDay",
                                 QDate(2028, 2, 28),
                                 {{"March", QDate(1990, 3, 1)},
                                  {"Leap", QDate(2000, 2, 29)},
                                  {"Feb28", QDate(1995, 2, 28)}},
                                 {"Feb28/", "Leap/", "March/"},
                                 {0, 1, 2},
                                 {33, 28, 38}},
                      OrderCase {"LeapDayAfterItsBirthdayWaitsForTheNextMarchFirst",
                                 QDate(2028, 3, 1),
                                 {{"Leap", QDate(2000, 2, 29)}},
                                 {"Leap/"},
                                 {365},
                                 {29}},
                      OrderCase {"BornTodayIsNotABirthday",
                                 QDate(2026, 6, 1),
                                 {{"Baby", QDate(2026, 6, 1)}},
                                 {"Baby/"},
                                 {365},
                                 {1}},
                      OrderCase {"TiesByCollatedNameThenId",
                                 QDate(2026, 6, 1),
                                 {{"Zoe", QDate(1990, 6, 2), "a"},
                                  {"émile", QDate(1991, 6, 2), "b"},
                                  {"Adam", QDate(1992, 6, 2), "d"},
                                  {"Adam", QDate(1993, 6, 2), "c"}},
                                 {"Adam/c", "Adam/d", "émile/b", "Zoe/a"},
                                 {1, 1, 1, 1},
                                 {33, 34, 35, 36}}),
    [](const auto &info) { return std::string(info.param.name); });

// The months and days of a row are the home page countdown's, less its hours (today's
// rest makes one more day), except where the countdown's borrow leaves days negative.
struct SpanCase {
    const char *name;
    friend void PrintTo(const SpanCase &c, std::ostream *os) { *os << c.name; }
    QDate birth;
    QDate today;
    // The expected whole months, then the days left over once those months are taken off.
    int months, days;
    // Whether these figures should match the countdown's. False expects a difference, so the test
    // also fails if the two begin to agree.
    bool asTheCountdown;
};

class BirthdaySpan : public ::testing::TestWithParam<SpanCase> { };

// Works out the same span twice from one moment, by birthdayFigures and by Person's countdown, and
// checks the first against the table and then the relation between the two.
TEST_P(BirthdaySpan, MonthsAndDaysUntilTheNextBirthday)
{
    testing::ScopedTimeZone zone("Europe/Berlin");
    const SpanCase &c = GetParam();
    // Half past nine leaves part of today unspent. The countdown shows that part as hours, while
    // the row counts it as a day, which is where the difference of one day comes from.
    const LocalDateTime now
        = LocalDateTime::fromFields(c.today.year(), c.today.month(), c.today.day(), 9, 30);
    const BirthdayFigures figures = birthdayFigures(c.birth, now);
    EXPECT_EQ(figures.until.months(), c.months);
    EXPECT_EQ(figures.until.days(), c.days);
    // The fixed clock hands Person the very moment given to birthdayFigures, so the two results
    // cannot differ because time went by between them.
    const RemainingTime countdown
        = Person(LocalDateTime::fromFields(c.birth.year(), c.birth.month(), c.birth.day()), nullptr,
                 Clock::fixed(now))
              .remainingTimeToNextBirthDay();
    // Months must be equal and days exactly one more. The result is compared with the flag, not
    // simply expected to be true, so that the false cases are checked as well.
    EXPECT_EQ(figures.until.months() == countdown.months()
                  && figures.until.days() == countdown.days() + 1,
              c.asTheCountdown);
}

// From 20 January to 10 March the days go 10 - 20 + 31 = 21, with 1 month, although the calendar
// has only 18 days from 20 February to 10 March. From 31 January to 1 February the same sum with
// February's 28 days gives 1 - 31 + 28 = -2, and there the row says 1 day instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, BirthdaySpan,
    ::testing::Values(
        SpanCase {"MonthsAndDays", QDate(1995, 5, 17), QDate(2026, 3, 3), 2, 14, true},
        SpanCase {"Tomorrow", QDate(1995, 3, 4), QDate(2026, 3, 3), 0, 1, true},
        SpanCase {"BorrowOfALongMonth", QDate(1995, 3, 10), QDate(2027, 1, 20), 1, 21, true},
        SpanCase {"TomorrowIsFebruaryFirst", QDate(2000, 2, 1), QDate(2027, 1, 31), 0, 1, false},
        SpanCase {"FebruaryFirstFromTheYearsLastDay", QDate(1990, 2, 1), QDate(2026, 12, 31), 1, 1,
                  false}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Names and dates

struct NameCase {
    const char *name;
    friend void PrintTo(const NameCase &c, std::ostream *os) { *os << c.name; }
    QString input;
    PersonProblem problem;
    // The name after normalizing. It is read only when problem is None, so the refused cases leave
    // it empty.
    QString kept;
};

class NameCheck : public ::testing::TestWithParam<NameCase> { };

// checkName gets the raw input, as typed, and has to judge it by its trimmed form. normalizedName
// is asked only about names that passed.
TEST_P(NameCheck, TrimmedOneToAHundredCharactersOfAnyScript)
{
    EXPECT_EQ(PeopleBook::checkName(GetParam().input), GetParam().problem);
    if (GetParam().problem == PersonProblem::None) {
        EXPECT_EQ(PeopleBook::normalizedName(GetParam().input), GetParam().kept);
    }
}

// Stored as a surrogate pair, so a hundred of them take 200 QChars. It shows whether the length
// limit counts characters or code units.
const QString supplementary = QString::fromUcs4(U"\U00020000"); // one CJK character, 2 units

// The limit is tried at 100 and 101 for Latin, Arabic and supplementary characters. The case with
// spaces around it is 104 units long and still passes, which holds only if trimming comes before
// counting. U+00A0, the no-break space, counts as a space, so a name made of spaces and that is
// empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameCheck,
    ::testing::Values(
        NameCase {"Plain", QStringLiteral("Sara"), PersonProblem::None, QStringLiteral("Sara")},
        NameCase {"Trimmed", QStringLiteral(" \t Sara Ali \n"), PersonProblem::None,
                  QStringLiteral("Sara Ali")},
        NameCase {"Empty", QString(), PersonProblem::EmptyName, {}},
        NameCase {"OnlySpaces", QStringLiteral(" \t\u00A0 "), PersonProblem::EmptyName, {}},
        NameCase {"OneCharacter", QStringLiteral("X"), PersonProblem::None, QStringLiteral("X")},
        NameCase {"Latin100", QString(100, u'a'), PersonProblem::None, QString(100, u'a')},
        NameCase {"Latin101", QString(101, u'a'), PersonProblem::NameTooLong, {}},
        NameCase {"Latin100WithSpacesAround", u"  "_s + QString(100, u'a') + u"  "_s,
                  PersonProblem::None, QString(100, u'a')},
        NameCase {"Arabic100", QString(100, QChar(0x0633)), PersonProblem::None,
                  QString(100, QChar(0x0633))},
        NameCase {"Arabic101", QString(101, QChar(0x0633)), PersonProblem::NameTooLong, {}},
        NameCase {"OutsideTheBasicPlane100", supplementary.repeated(100), PersonProblem::None,
                  supplementary.repeated(100)},
        NameCase {"OutsideTheBasicPlane101",
                  supplementary.repeated(101),
                  PersonProblem::NameTooLong,
                  {}}),
    [](const auto &info) { return std::string(info.param.name); });

struct DateCase {
    const char *name;
    friend void PrintTo(const DateCase &c, std::ostream *os) { *os << c.name; }
    QDate birth;
    PersonProblem problem;
};

class DateCheck : public ::testing::TestWithParam<DateCase> { };

// Today is handed in as a fixed date, so the result does not depend on the day the tests run.
TEST_P(DateCheck, FromTheFirstOf1900UpToToday)
{
    EXPECT_EQ(PeopleBook::checkBirth(GetParam().birth, QDate(2026, 12, 17)), GetParam().problem);
}

// Both ends are inclusive: 1 January 1900 and today pass, the day before the first and the day
// after the second do not. A null QDate has its own answer, NoDate, and is not reported as too
// early.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateCheck,
    ::testing::Values(DateCase {"None", QDate(), PersonProblem::NoDate},
                      DateCase {"LastDayOf1899", QDate(1899, 12, 31), PersonProblem::DateTooEarly},
                      DateCase {"FirstOf1900", QDate(1900, 1, 1), PersonProblem::None},
                      DateCase {"Today", QDate(2026, 12, 17), PersonProblem::None},
                      DateCase {"Tomorrow", QDate(2026, 12, 18), PersonProblem::DateInFuture}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// The book in the store

class BookTest : public storage::testing::StoreFixture {
protected:
    storage::Box *openPeople() { return open(storage::FileLayer::system(), PeopleBook::boxName); }
    // Closing is waited for first, then the store is dropped, so what comes back was read from the
    // file and not kept in memory. The box pointer held before the call must be replaced by the
    // one returned.
    storage::Box *reopenPeople()
    {
        settle(store_->closeBox(PeopleBook::boxName));
        store_.reset();
        return openPeople();
    }
    QString peoplePath() const { return directory_ + QStringLiteral("/people.kvlog"); }

    // The latest birth date the book accepts in these tests. The clock of PeopleTest starts on the
    // same day.
    const QDate today {2026, 12, 17};
    const SavedPerson sara {QStringLiteral("7d1b2c9e-0000-4000-8000-000000000001"),
                            QStringLiteral("Sara"), QDate(1990, 3, 5)};
    // Sits on two edges at once: a name outside Latin, which must survive the encoding, and the
    // earliest birth date allowed.
    const SavedPerson omar {QStringLiteral("7d1b2c9e-0000-4000-8000-000000000002"),
                            QStringLiteral("عمر الفاروق"), QDate(1900, 1, 1)};
};

TEST_F(BookTest, PeopleComeBackAfterAReopenAndARemovalStaysRemoved)
{
    storage::Box *box = openPeople();
    ASSERT_NE(box, nullptr);
    {
        // The inner scope ends this book before the box it works on is closed and opened again.
        PeopleBook book(*box, today);
        EXPECT_TRUE(book.people().isEmpty());
        book.put(sara);
        book.put(omar);
        // Born today, the last date allowed, and with an id that is not a UUID: the book takes the
        // id as it is given.
        const SavedPerson third {QStringLiteral("third"), QStringLiteral("Third"), today};
        book.put(third);
        EXPECT_FALSE(errorOf(book.remove(third.id)));
        // Fixes the stored form to the letter: the id is the key and is not repeated in the value,
        // the date is in ISO form, and the JSON is compact with birth before name. Files already
        // written depend on this form.
        EXPECT_EQ(box->get(sara.id),
                  storage::Value(QStringLiteral(R"({"birth":"1990-03-05","name":"Sara"})")));
    }
    box = reopenPeople();
    ASSERT_NE(box, nullptr);
    PeopleBook book(*box, today);
    EXPECT_EQ(book.people().size(), 2);
    ASSERT_NE(book.find(sara.id), nullptr);
    EXPECT_EQ(*book.find(sara.id), sara);
    ASSERT_NE(book.find(omar.id), nullptr);
    EXPECT_EQ(*book.find(omar.id), omar);
    // A removed person must not be counted as a record that could not be read.
    EXPECT_EQ(book.skipped(), 0);
}

// Saves the same person 80 times, so that the log has to be rewritten along the way, then checks
// that the newest value and an untouched neighbour both come through.
TEST_F(BookTest, ManyChangesAreCompactedAndReadBackTheSame)
{
    storage::Box *box = openPeople();
    ASSERT_NE(box, nullptr);
    {
        PeopleBook book(*box, today);
        book.put(omar);
        for (int i = 0; i < 80; ++i) {
            // The copy keeps Sara's id, so each put after the first supersedes the one before it.
            SavedPerson changed = sara;
            changed.name = QStringLiteral("Sara %1").arg(i);
            ASSERT_FALSE(errorOf(book.put(changed)));
        }
    }
    // The 80 puts supersede 79 records. The rewrite comes at the 61st, after which 18 more pile
    // up; without it the count would stand at 79.
    EXPECT_LT(box->supersededCount(), 60); // the log was rewritten on the way
    // After the rewrite the file holds Omar, one Sara and the 18 later changes, about 20 records,
    // and the limit of 3000 bytes leaves each of them 150. The 81 records of a log that was never
    // rewritten would not fit.
    const qint64 size = QFileInfo(peoplePath()).size();
    EXPECT_LT(size, 30 * 100);
    box = reopenPeople();
    ASSERT_NE(box, nullptr);
    PeopleBook book(*box, today);
    ASSERT_NE(book.find(sara.id), nullptr);
    EXPECT_EQ(book.find(sara.id)->name, QStringLiteral("Sara 79"));
    EXPECT_EQ(*book.find(omar.id), omar);
}

struct BadRecordCase {
    const char *name;
    friend void PrintTo(const BadRecordCase &c, std::ostream *os) { *os << c.name; }
    // Put into the box directly, past the book's own checks. It can be text or, in one case, a
    // number.
    storage::Value value;
};

// BookTest already derives from GoogleTest's Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in Test a second time.
class UnreadableRecord : public BookTest, public ::testing::WithParamInterface<BadRecordCase> { };

TEST_P(UnreadableRecord, IsSkippedWithOneLineAndKeptInTheFile)
{
    const QString id = QStringLiteral("broken-record");
    storage::Box *box = openPeople();
    ASSERT_NE(box, nullptr);
    // Written through the box and not through the book, which encodes a person and so could not
    // produce such a record.
    ASSERT_FALSE(errorOf(box->put(id, GetParam().value)));
    // A good record beside the bad one, to show that reading goes on after a record is skipped.
    ASSERT_FALSE(errorOf(box->put(sara.id, PeopleBook::encode(sara))));
    box = reopenPeople();
    ASSERT_NE(box, nullptr);
    // Capturing starts before the book is built, because the book reads the records, and logs
    // about them, in its constructor.
    CapturedLog log("kestova.people");
    PeopleBook book(*box, today);
    EXPECT_EQ(book.people().size(), 1);
    EXPECT_NE(book.find(sara.id), nullptr);
    EXPECT_EQ(book.skipped(), 1);
    EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 1) << log.text();
    EXPECT_NE(log.text().find("broken-record"), std::string::npos) << log.text();

    // Enough writes of another person to rewrite the log: the record is still there.
    // Omar's first record, then 61 that supersede it: the 61st sets off the rewrite.
    for (int i = 0; i < 62; ++i)
        ASSERT_FALSE(errorOf(book.put(omar)));
    box = reopenPeople();
    ASSERT_NE(box, nullptr);
    // The value must be the same as the one written, not just present: the book neither repairs
    // nor deletes what it cannot read, and the rewrite carries it over.
    EXPECT_EQ(box->get(id), GetParam().value);
    // Zero holds only because the last put is the one that sets off the rewrite. One put more
    // would leave 1, and without a rewrite the count would be 61, so the loop's 62 has to change
    // together with the store's threshold.
    EXPECT_EQ(box->supersededCount(), 0) << "no compaction happened";
}

// Reading is as strict as saving. A name with a space before it is skipped, not trimmed, and a
// date with a time after it is skipped, not cut short. 30 February is no date at all, and 18
// December 2026 is one day past the book's today.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableRecord,
    ::testing::Values(
        BadRecordCase {"NotJson", QStringLiteral(R"({"name": "Sara", "birth": )")},
        BadRecordCase {"NotAnObject", QStringLiteral(R"(["Sara", "1990-03-05"])")},
        BadRecordCase {"NotAText", storage::Value(std::int64_t(7))},
        BadRecordCase {"NoName", QStringLiteral(R"({"birth":"1990-03-05"})")},
        BadRecordCase {"EmptyName", QStringLiteral(R"({"name":"","birth":"1990-03-05"})")},
        BadRecordCase {"NameNotTrimmed",
                       QStringLiteral(R"({"name":" Sara","birth":"1990-03-05"})")},
        BadRecordCase {
            "NameTooLong",
            QStringLiteral(R"({"name":"%1","birth":"1990-03-05"})").arg(QString(101, u'a'))},
        BadRecordCase {"NameNotAText", QStringLiteral(R"({"name":5,"birth":"1990-03-05"})")},
        BadRecordCase {"NoDate", QStringLiteral(R"({"name":"Sara"})")},
        BadRecordCase {"NoSuchDay", QStringLiteral(R"({"name":"Sara","birth":"1990-02-30"})")},
        BadRecordCase {"DateWithATime",
                       QStringLiteral(R"({"name":"Sara","birth":"1990-03-05T10:00"})")},
        BadRecordCase {"Before1900", QStringLiteral(R"({"name":"Sara","birth":"1899-12-31"})")},
        BadRecordCase {"AfterToday", QStringLiteral(R"({"name":"Sara","birth":"2026-12-18"})")}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// The People service

class PeopleTest : public BookTest {
protected:
    // The store is made here without opening a box: opening is left to People::open, which load()
    // calls. English is set so that the expected texts do not depend on the machine's language.
    void SetUp() override
    {
        BookTest::SetUp();
        localization_.setLocale(QLocale(QStringLiteral("en")));
        store_ = std::make_unique<storage::Store>(storage::FileLayer::system(), &notices_);
        store_->setDirectory(directory_);
        people_ = std::make_unique<People>(*store_, localization_, clock());
    }
    void TearDown() override
    {
        // The service goes first because it was built on the store, and the base class clears up
        // only once both are gone.
        people_.reset();
        // store_ belongs to the base class, so left alone it would be destroyed after this class's
        // members, among them the file layer it may be using.
        store_.reset();
        BookTest::TearDown();
    }
    // Starts the loading and runs the event loop until the status is no longer Loading. Both Ready
    // and Failed end the wait, so a test that needs one of them checks the status itself.
    void load(People &people)
    {
        QSignalSpy status(&people, &People::statusChanged);
        people.open();
        while (people.status() == People::Status::Loading)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // The rows' names in order.
    QStringList names() const
    {
        QStringList list;
        // The model holds the rows after filtering, so this list can be shorter than
        // People::count(), which counts everyone.
        const PeopleModel &model = *people_->model();
        for (int row = 0; row < model.rowCount(); ++row)
            list << model.data(model.index(row), PeopleModel::NameRole).toString();
        return list;
    }
    // Waits for every queued write of the box to reach the file: one more write, of a
    // record as it stands, comes after them.
    void flush()
    {
        storage::Box &box = store_->box(PeopleBook::boxName);
        const QString key = box.keys().value(0);
        // With no record in the box there is nothing to write again, so flush() needs at least one
        // person saved. The assertion leaves this helper only; the test that called it runs on.
        ASSERT_FALSE(key.isEmpty());
        // Putting back the value just read changes no data. Writes are carried out in order, so
        // once this one has settled the earlier ones have too.
        settle(box.put(key, box.get(key)));
    }

    // The people's language, and the clock they read: it reads now_, which a test moves.
    LocalizationContext localization_;
    LocalDateTime now_ = LocalDateTime::fromFields(2026, 12, 17, 12);
    // The lambda reads now_ at each call and does not copy it, so a service made earlier sees the
    // new time as soon as a test assigns it.
    Clock clock() const
    {
        return Clock([this] { return now_; });
    }
    // For a store that fails some writes; TearDown ends the store before it goes.
    storage::testing::FaultyFileLayer faultyFiles_;
    std::unique_ptr<People> people_;
};

// add() answers with the new id, or with an empty string when it refuses. Each refusal is paired
// with the error text for the same input, so that the dialog and the service keep to one set of
// rules.
TEST_F(PeopleTest, AddRefusesWhatTheDialogWouldShowAsAnError)
{
    load(*people_);
    ASSERT_EQ(people_->status(), People::Status::Ready);
    EXPECT_EQ(people_->add(QStringLiteral("  "), QDate(1990, 1, 1)), QString());
    EXPECT_EQ(people_->nameError(QStringLiteral("  ")), QStringLiteral("Enter a name"));
    EXPECT_EQ(people_->add(QStringLiteral("Sara"), QDate(2026, 12, 18)), QString());
    EXPECT_EQ(people_->birthDateError(QDate(2026, 12, 18)),
              QStringLiteral("Choose a date that is not in the future"));
    EXPECT_EQ(people_->birthDateError(QDate(1899, 12, 31)),
              QStringLiteral("Choose a date from 1 January 1900 on"));
    EXPECT_EQ(people_->count(), 0);

    // The spaces around the name are gone from what is saved. An id of 36 characters has the
    // length of a UUID without braces, 32 digits and 4 hyphens, like the fixture's own ids.
    const QString id = people_->add(QStringLiteral(" Sara "), QDate(1990, 3, 5));
    EXPECT_EQ(id.size(), 36) << id.toStdString();
    EXPECT_EQ(people_->personById(id).value(QStringLiteral("name")), QStringLiteral("Sara"));
    // The limit comes from the service's clock, so it is now_'s day and not the machine's.
    EXPECT_EQ(people_->latestBirthDate(), QDate(2026, 12, 17));
}

TEST_F(PeopleTest, AddAllSavesWhatAddWouldTakeAndChangesTheListOnce)
{
    // Three of the five must be left out: a blank name, a birth tomorrow and a birth on the last
    // day before 1900. The other two are saved, Lina with her name trimmed.
    const QList<People::NewPerson> found {{QStringLiteral(" Lina "), QDate(2001, 7, 9)},
                                          {QStringLiteral("  "), QDate(1990, 1, 1)},
                                          {QStringLiteral("Huda"), QDate(2026, 12, 18)},
                                          {QStringLiteral("Omar"), QDate(1899, 12, 31)},
                                          {QStringLiteral("Sara"), QDate(1990, 3, 5)}};
    EXPECT_EQ(people_->addAll(found), 0); // not loaded yet
    load(*people_);
    // Made after loading, so that the signals of the load itself are not counted.
    QSignalSpy changed(people_.get(), &People::peopleChanged);
    EXPECT_EQ(people_->addAll({}), 0);
    EXPECT_EQ(changed.count(), 0);

    EXPECT_EQ(people_->addAll(found), 2);
    // Two people were saved but the list was announced once: the signal belongs to the call, not
    // to each person.
    EXPECT_EQ(changed.count(), 1);
    // Seen from 17 December, 5 March comes before 9 July, so the order differs from the order of
    // the input.
    EXPECT_EQ(names(), (QStringList {QStringLiteral("Sara"), QStringLiteral("Lina")}));
    flush();

    // Each under an id of its own, in the file.
    people_.reset();
    settle(store_->closeBox(PeopleBook::boxName));
    people_ = std::make_unique<People>(*store_, localization_, clock());
    load(*people_);
    QStringList ids;
    for (const SavedPerson &person : people_->savedPeople())
        ids << person.id;
    // Two ids remain only if they differ. Had both people shared one, the second record would have
    // replaced the first in the box.
    ids.removeDuplicates();
    EXPECT_EQ(ids.size(), 2);
    for (const QString &id : ids)
        EXPECT_EQ(id.size(), 36) << id.toStdString();
}

// Follows one removal through the model, the box and the file, then takes it back and reads the
// file with a new service.
TEST_F(PeopleTest, RemoveThenUndoBringsBackTheSamePersonInTheFile)
{
    load(*people_);
    const QString sara = people_->add(QStringLiteral("Sara"), QDate(1990, 3, 5));
    const QString omar = people_->add(QStringLiteral("Omar"), QDate(1985, 1, 2));
    EXPECT_EQ(names(), (QStringList {QStringLiteral("Omar"), QStringLiteral("Sara")}));

    QSignalSpy removed(people_->model(), &QAbstractItemModel::rowsRemoved);
    people_->remove(sara);
    // One rowsRemoved signal means that the row was taken out on its own, which a model reset
    // would not report.
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(names(), QStringList {QStringLiteral("Omar")});
    EXPECT_EQ(people_->count(), 1);
    EXPECT_TRUE(people_->canUndoRemove());
    EXPECT_EQ(people_->removedText(), QStringLiteral("Removed Sara"));
    // The removal has to reach the file before the box is asked. Omar's record is still there for
    // flush() to write again.
    flush();
    EXPECT_FALSE(store_->box(PeopleBook::boxName).containsKey(sara));

    people_->undoRemove();
    EXPECT_FALSE(people_->canUndoRemove());
    EXPECT_EQ(people_->removedText(), QString());
    EXPECT_EQ(names(), (QStringList {QStringLiteral("Omar"), QStringLiteral("Sara")}));
    flush();

    // A fresh service over the same files sees both, Sara under her old id.
    people_.reset();
    settle(store_->closeBox(PeopleBook::boxName));
    people_ = std::make_unique<People>(*store_, localization_, clock());
    load(*people_);
    EXPECT_EQ(people_->personById(sara).value(QStringLiteral("birthDate")), QDate(1990, 3, 5));
    EXPECT_EQ(people_->count(), 2);
    EXPECT_EQ(people_->model()->indexOf(omar), 0);
}

TEST_F(PeopleTest, UpdateMovesTheRowAndRefusesUnknownIds)
{
    load(*people_);
    const QString sara = people_->add(QStringLiteral("Sara"), QDate(1990, 3, 5));
    people_->add(QStringLiteral("Omar"), QDate(1985, 1, 2));
    EXPECT_EQ(people_->model()->indexOf(sara), 1);
    // The new date, 20 December, is 3 days away and Omar's 2 January is 16, so Sara moves from the
    // second row to the first.
    EXPECT_TRUE(people_->update(sara, QStringLiteral("Sara Ali"), QDate(1990, 12, 20)));
    EXPECT_EQ(people_->model()->indexOf(sara), 0);
    EXPECT_EQ(names().first(), QStringLiteral("Sara Ali"));
    // An unknown id is refused and does not add a person, and an empty name is refused as it is in
    // add(). The count below confirms that neither call changed the list.
    EXPECT_FALSE(people_->update(QStringLiteral("nobody"), QStringLiteral("X"), QDate(1990, 1, 1)));
    EXPECT_FALSE(people_->update(sara, QString(), QDate(1990, 1, 1)));
    EXPECT_EQ(people_->count(), 2);
}

struct FilterCase {
    const char *name;
    friend void PrintTo(const FilterCase &c, std::ostream *os) { *os << c.name; }
    QString filter;
    // The names left, in the order of the list and not of the alphabet.
    QStringList shown;
};

class PeopleFilter : public PeopleTest, public ::testing::WithParamInterface<FilterCase> { };

TEST_P(PeopleFilter, IgnoresCaseAndAccents)
{
    load(*people_);
    // Births on 1, 2 and 3 January fix the order by days, so the expected lists do not depend on
    // how the names collate.
    people_->add(QStringLiteral("Zoë Müller"), QDate(1990, 1, 1));
    people_->add(QStringLiteral("أحمد"), QDate(1990, 1, 2));
    people_->add(QStringLiteral("Émile"), QDate(1990, 1, 3));
    people_->setFilter(GetParam().filter);
    EXPECT_EQ(names(), GetParam().shown);
    // The model counts the rows shown, while the service goes on counting everyone saved.
    EXPECT_EQ(people_->model()->count(), GetParam().shown.size());
    EXPECT_EQ(people_->count(), 3);
    // Removing the search shows everyone again.
    people_->setFilter(QString());
    EXPECT_EQ(names().size(), 3);
}

// Case and marks are dropped on both sides: "MULLER" finds Müller, the second word of a name, and
// "émi" with its accent finds Émile. In Arabic the plain alef finds the one with a hamza.
INSTANTIATE_TEST_SUITE_P(
    Cases, PeopleFilter,
    ::testing::Values(FilterCase {"Empty", {}, {u"Zoë Müller"_s, u"أحمد"_s, u"Émile"_s}},
                      FilterCase {"CaseAndDiaeresis", u"MULLER"_s, {u"Zoë Müller"_s}},
                      FilterCase {"AccentInTheSearch", u"émi"_s, {u"Émile"_s}},
                      FilterCase {"PlainLettersFindAccentedOnes", u"zoe"_s, {u"Zoë Müller"_s}},
                      FilterCase {"ArabicHamzaIgnored", u"احمد"_s, {u"أحمد"_s}},
                      FilterCase {"NoMatch", u"xyz"_s, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// Rows carry finished text, so they have to be written again when the day changes and when the
// language does. This goes through both, one after the other.
TEST_F(PeopleTest, TheNextDayAndTheLanguageRewriteTheRows)
{
    load(*people_);
    people_->add(QStringLiteral("Sara"), QDate(1990, 12, 18));
    people_->add(QStringLiteral("Omar"), QDate(1985, 12, 17));
    EXPECT_EQ(names(), (QStringList {QStringLiteral("Omar"), QStringLiteral("Sara")}));
    const PeopleModel &model = *people_->model();
    EXPECT_EQ(model.data(model.index(0), PeopleModel::NextBirthdayTextRole),
              QStringLiteral("Turns 41 today"));
    EXPECT_EQ(model.data(model.index(1), PeopleModel::AccessibleNameRole),
              QStringLiteral("Sara, Turns 36 in 1 day"));

    QSignalSpy day(people_.get(), &People::dayChanged);
    // One second past midnight is already the next day. The test calls refresh() itself, so it
    // does not have to wait for real time to pass.
    now_ = LocalDateTime::fromFields(2026, 12, 18, 0, 0, 1);
    people_->refresh();
    EXPECT_EQ(day.count(), 1);
    // The two change places: Sara's birthday is now today, and Omar's, which was yesterday, is 364
    // days away.
    EXPECT_EQ(names(), (QStringList {QStringLiteral("Sara"), QStringLiteral("Omar")}));
    EXPECT_EQ(model.data(model.index(0), PeopleModel::NextBirthdayTextRole),
              QStringLiteral("Turns 36 today"));
    EXPECT_EQ(model.data(model.index(1), PeopleModel::DaysUntilRole), 364);

    QSignalSpy changed(people_->model(), &QAbstractItemModel::dataChanged);
    localization_.setLocale(QLocale(QStringLiteral("ar")));
    // At least one, because the model may announce the rewritten rows together or in several
    // parts.
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(model.data(model.index(0), PeopleModel::NextBirthdayTextRole),
              QStringLiteral("يبلغ 36 عامًا اليوم"));
    // The separator changes with the language too: the Arabic comma stands between the name and
    // the text, while the digits stay Western.
    EXPECT_EQ(model.data(model.index(0), PeopleModel::AccessibleNameRole),
              QStringLiteral("Sara، يبلغ 36 عامًا اليوم"));
}

// A change shows in the list at once and is written afterwards. This fails the writes of an
// addition and a removal together and checks that each is undone.
TEST_F(PeopleTest, AChangeThatDoesNotReachTheFileIsTakenBackAndSaid)
{
    people_.reset();
    store_.reset();
    storage::testing::FaultyFileLayer &files = faultyFiles_;
    store_ = std::make_unique<storage::Store>(files, &notices_);
    store_->setDirectory(directory_);
    people_ = std::make_unique<People>(*store_, localization_, clock());
    load(*people_);
    // Sara is saved and flushed before the failures are set up, so her record is in the file when
    // her removal fails.
    const QString sara = people_->add(QStringLiteral("Sara"), QDate(1990, 3, 5));
    flush();

    CapturedLog log("kestova.people");
    QSignalSpy saveError(people_.get(), &People::saveErrorChanged);
    // Counted from here, the first write is Omar's addition and the second is Sara's removal.
    files.failWrites({1, 2});
    // An id comes back at once, although the write is going to fail: add() does not wait for the
    // file.
    EXPECT_FALSE(people_->add(QStringLiteral("Omar"), QDate(1985, 1, 2)).isEmpty());
    people_->remove(sara);
    EXPECT_EQ(people_->count(), 1); // Omar, until the file says otherwise
    // The failures come back later through the event loop. Both conditions are needed, two
    // announcements and a message that is set, so that the checks below do not run between them.
    while (saveError.count() < 2 || people_->saveError().isEmpty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Both writes failed: Sara is back, Omar never was.
    EXPECT_EQ(names(), QStringList {QStringLiteral("Sara")});
    EXPECT_EQ(people_->count(), 1);
    EXPECT_EQ(people_->saveError(), QStringLiteral("The change could not be saved."));
    EXPECT_NE(log.text().find("could not save a change"), std::string::npos) << log.text();

    // The next change that is saved clears the message.
    files.failWrites({});
    people_->add(QStringLiteral("Omar"), QDate(1985, 1, 2));
    // Checked before the flush, so the message is gone as soon as the new change is made.
    EXPECT_EQ(people_->saveError(), QString());
    flush();
    EXPECT_EQ(people_->count(), 2);
}

TEST_F(PeopleTest, ABoxThatCannotOpenIsALoadErrorNotAStop)
{
    // The folder's place is taken by a file: no box can open there.
    people_.reset();
    store_.reset();
    // Creates an ordinary file at the folder's path. This works only while the folder does not
    // exist yet, which is why no box may have been opened before it.
    QFile blocker(directory_);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    store_ = std::make_unique<storage::Store>(storage::FileLayer::system(), &notices_);
    store_->setDirectory(directory_);
    people_ = std::make_unique<People>(*store_, localization_, clock());
    CapturedLog log("kestova.people");
    load(*people_);
    EXPECT_EQ(people_->status(), People::Status::Failed);
    EXPECT_EQ(people_->loadError(), QStringLiteral("Your saved people could not be loaded."));
    // After a failed load nothing may be added, even with a valid name and date.
    EXPECT_EQ(people_->add(QStringLiteral("Sara"), QDate(1990, 1, 1)), QString());
    EXPECT_EQ(people_->count(), 0);
    EXPECT_NE(log.text().find("cannot load the saved people"), std::string::npos);
    localization_.setLocale(QLocale(QStringLiteral("ar")));
    // The error follows the language like the other texts: it is worded again for the new locale
    // without a second load.
    EXPECT_EQ(people_->loadError(), QStringLiteral("تعذّر تحميل الأشخاص المحفوظين."));
}

// ---------------------------------------------------------------------------------------
// Days to the Hijri birthday, for the rows of those reminded of it. 1 Shawwal 1445 fell on
// 10 April 2024 (Umm al-Qura), so someone born on 1 Shawwal 1410 has their Hijri
// birthday then.

struct HijriRowCase {
    const char *name;
    QDate today;
    const char *language;
    // Empty when no Hijri birthday can be worked out; the text is then not checked.
    std::optional<int> days;
    const char *text;
};

class HijriRowText : public ::testing::TestWithParam<HijriRowCase> { };

TEST_P(HijriRowText, CountsTheDaysToTheNextHijriBirthday)
{
    const HijriRowCase &c = GetParam();
    // The order is year, month, day, and Shawwal is the tenth month. The birth date is taken from
    // the calendar itself, so the cases rest on its conversion in both directions.
    const std::optional<QDate> born = HijriCalendar::toGregorian({1410, 10, 1});
    ASSERT_TRUE(born);
    EXPECT_EQ(hijriDaysUntil(*born, c.today), c.days);
    if (c.days) {
        EXPECT_EQ(hijriBirthdayText(*c.days, QString::fromLatin1(c.language)),
                  QString::fromUtf8(c.text));
    }
}

// On 11 April 2024 the birthday was yesterday, and 353 days on is 30 March 2025, so that Hijri
// year had 354 days. The Arabic cases take 2, 3 and 26 because Arabic words two, a few and many
// differently. In 2090 there is no answer, not a guess.
INSTANTIATE_TEST_SUITE_P(
    Cases, HijriRowText,
    ::testing::Values(
        HijriRowCase {"InWeeks", QDate(2024, 3, 15), "en", 26, "Hijri birthday in 26 days"},
        HijriRowCase {"Tomorrow", QDate(2024, 4, 9), "en", 1, "Hijri birthday tomorrow"},
        HijriRowCase {"Today", QDate(2024, 4, 10), "en", 0, "Hijri birthday today"},
        // The day after, the next one is a Hijri year (354 or 355 days) away.
        HijriRowCase {"JustPassed", QDate(2024, 4, 11), "en", 353, "Hijri birthday in 353 days"},
        HijriRowCase {"ArabicMany", QDate(2024, 3, 15), "ar", 26, "عيد الميلاد الهجري بعد 26 يومًا"},
        HijriRowCase {"ArabicTwo", QDate(2024, 4, 8), "ar", 2, "عيد الميلاد الهجري بعد يومين"},
        HijriRowCase {"ArabicFew", QDate(2024, 4, 7), "ar", 3, "عيد الميلاد الهجري بعد 3 أيام"},
        HijriRowCase {"ArabicToday", QDate(2024, 4, 10), "ar", 0, "عيد الميلاد الهجري اليوم"},
        HijriRowCase {"PastTheTable", QDate(2090, 1, 1), "en", std::nullopt, ""}),
    [](const auto &info) { return std::string(info.param.name); });

// The birth date is the one without a Hijri form here, since the same today gives a count in the
// cases above. The answer is then empty and not zero, which would mean today.
TEST(HijriRowText, NothingForABirthBeforeTheTable)
{
    EXPECT_EQ(hijriDaysUntil(QDate(1930, 1, 1), QDate(2024, 3, 15)), std::nullopt);
}

} // namespace
} // namespace kestova
