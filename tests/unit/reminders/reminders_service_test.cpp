// The Reminders service over a real store: defaults until its box opens, the switches
// written to the box and the autostart entry in step with the closed-app switch, the
// session service started when the switches come to ask for it, a changed choice or
// person reaching the scheduler, the time and the lead sets as QML hands them in,
// "Open" passed on, and the Hijri switch's availability with its reason.
#include "reminders/reminders.h"

#include "../support/store_test_support.h"
#include "../support/time_zone.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace kestova {
namespace {

using storage::testing::settle;
using testing::ScopedTimeZone;

// Runs the Reminders service with its surroundings replaced: wakes are dropped, notifications are
// collected and the clock stands at 10:00 on 7 June 2026 in Riyadh. With no wake ever called, what
// gets shown follows from the calls a test makes. make() gives a service whose box is not open,
// makeOpen() runs the event loop until it is ready, and close() releases service, box and store so
// that the next makeOpen() reads back what reached the files. People and language are read through
// callbacks, so a test changes the fixture's member and then tells the service.
class NoTimer final : public WakeTimer {
public:
    void wakeAfter(std::chrono::milliseconds, QObject *, std::function<void()>) override { }
};

class RecordingNotifier final : public Notifier {
public:
    void notify(const ReminderNotification &notification, QObject *, Shown done) override
    {
        shown.push_back(notification);
        done(true);
    }
    void click(const QString &personId) { emit openRequested(personId); }
    std::vector<ReminderNotification> shown;
};

class RemindersServiceTest : public storage::testing::StoreFixture {
protected:
    std::unique_ptr<Reminders> make()
    {
        store_ = std::make_unique<storage::Store>(storage::FileLayer::system(), &notices_);
        store_->setDirectory(directory_);
        return std::make_unique<Reminders>(
            *store_,
            Reminders::Parts {.notifier = &notifier_,
                              .timer = &timer_,
                              .people = [this] { return people_; },
                              .language = [this] { return language_; },
                              .autostart = AutostartEntry(autostartPath()),
                              .environment
                              = {.clock = Clock::fixed(LocalDateTime::fromFields(2026, 6, 7, 10))},
                              .startService = [this] { ++serviceStarts_; }});
    }
    std::unique_ptr<Reminders> makeOpen()
    {
        auto reminders = make();
        QSignalSpy ready(reminders.get(), &Reminders::readyChanged);
        reminders->open();
        while (!reminders->ready())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        EXPECT_EQ(ready.count(), 1);
        return reminders;
    }
    void close(std::unique_ptr<Reminders> &reminders)
    {
        reminders.reset();
        settle(store_->closeBox(ReminderBook::boxName));
        store_.reset();
    }
    QString autostartPath() const
    {
        return dir_.filePath(QStringLiteral("config/autostart/entry.desktop"));
    }

    ScopedTimeZone zone_ {"Asia/Riyadh"};
    QList<SavedPerson> people_ {{QStringLiteral("p"), QStringLiteral("Sara"), QDate(1995, 6, 10)}};
    NoTimer timer_;
    RecordingNotifier notifier_;
    QString language_ = QStringLiteral("en");
    int serviceStarts_ = 0;
};

TEST_F(RemindersServiceTest, ReadsTheDefaultsAndRefusesChangesUntilItsBoxIsOpen)
{
    auto reminders = make();
    EXPECT_FALSE(reminders->ready());
    EXPECT_TRUE(reminders->enabled());
    EXPECT_EQ(reminders->reminderTime(), 9 * 60);
    EXPECT_EQ(reminders->leads(), QList<int> {0});
    EXPECT_FALSE(reminders->whenClosed());
    EXPECT_EQ(reminders->leadDayChoices(), (QList<int> {0, 1, 3, 7, 14}));
    EXPECT_TRUE(reminders->usesDefaultLeads(QStringLiteral("p")));
    EXPECT_EQ(reminders->personLeads(QStringLiteral("p")), QList<int> {0});
    reminders->setLeads({0, 3});
    reminders->setReminderTime(600);
    reminders->setPersonLeads(QStringLiteral("p"), {});
    reminders->setWhenClosed(true);
    EXPECT_EQ(reminders->leads(), QList<int> {0});
    EXPECT_EQ(reminders->reminderTime(), 9 * 60);
    EXPECT_TRUE(reminders->usesDefaultLeads(QStringLiteral("p")));
    EXPECT_FALSE(QFile::exists(autostartPath()));
    EXPECT_EQ(serviceStarts_, 0);
}

TEST_F(RemindersServiceTest, TheClosedAppSwitchWritesAndRemovesTheLoginEntry)
{
    auto reminders = makeOpen();
    QSignalSpy changed(reminders.get(), &Reminders::choicesChanged);
    reminders->setWhenClosed(true);
    EXPECT_TRUE(reminders->whenClosed());
    EXPECT_TRUE(QFile::exists(autostartPath()));
    EXPECT_EQ(changed.count(), 1);

    // Closing must leave the login entry in place: QFile::remove returns false for a missing file,
    // and the assertion below would end the test.
    close(reminders);
    // Removed by hand while the app was closed: the next open writes it again.
    ASSERT_TRUE(QFile::remove(autostartPath()));
    reminders = makeOpen();
    EXPECT_TRUE(reminders->whenClosed());
    EXPECT_TRUE(QFile::exists(autostartPath()));

    reminders->setWhenClosed(false);
    EXPECT_FALSE(QFile::exists(autostartPath()));
    close(reminders);
    reminders = makeOpen();
    EXPECT_FALSE(reminders->whenClosed());
}

// On open the entry is brought in line with the switch: one an earlier version wrote
// (`Exec=kestova --remind`, whatever the login's PATH finds) is rewritten with this
// executable's path; with the switch off, a link at its place goes and what it leads to
// stays.
TEST_F(RemindersServiceTest, TheEntryIsRewrittenForThisExecutableAndALinkRemovedAlone)
{
    auto reminders = makeOpen();
    reminders->setWhenClosed(true);
    close(reminders);
    const AutostartEntry entry(autostartPath());
    ASSERT_TRUE(entry.isCurrent());
    const QByteArray current = entry.contents();
    QFile file(autostartPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QByteArray old = current;
    old.replace("Exec=" + AutostartEntry::execValue({entry.program()}), "Exec=kestova --remind");
    ASSERT_NE(old, current);
    file.write(old);
    file.close();
    reminders = makeOpen();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), current);
    file.close();

    reminders->setWhenClosed(false);
    close(reminders);
    const QString notes = dir_.filePath(QStringLiteral("notes.txt"));
    QFile notesFile(notes);
    ASSERT_TRUE(notesFile.open(QIODevice::WriteOnly));
    notesFile.write("notes\n");
    notesFile.close();
    ASSERT_TRUE(QFile::link(notes, autostartPath()));
    reminders = makeOpen();
    EXPECT_FALSE(entry.exists());
    ASSERT_TRUE(notesFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(notesFile.readAll(), QByteArray("notes\n"));
}

TEST_F(RemindersServiceTest, AnEntryItCannotWriteLeavesTheSwitchOffWithALine)
{
    // The config folder is a plain file.
    QFile blocker(dir_.filePath(QStringLiteral("config")));
    // Opening for writing creates the file, and with a plain file at config no autostart folder
    // can exist beneath it.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto reminders = makeOpen();
    const kestova::testing::CapturedLog log("kestova.reminders");
    QSignalSpy changed(reminders.get(), &Reminders::choicesChanged);
    reminders->setWhenClosed(true);
    EXPECT_FALSE(reminders->whenClosed());
    // The signal comes although the value is still false, so a view whose switch has already moved
    // learns to read it again.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_NE(log.text().find("cannot update its login entry"), std::string::npos) << log.text();
}

TEST_F(RemindersServiceTest, AChangedChoiceOrPersonSendsWhatIsNowDue)
{
    // 10:00 on 7 June: Sara's birthday is in three days.
    auto reminders = makeOpen();
    EXPECT_TRUE(notifier_.shown.empty());
    reminders->setLeads({0, 3});
    ASSERT_EQ(notifier_.shown.size(), 1u);
    EXPECT_EQ(notifier_.shown[0].title, QStringLiteral("Sara’s birthday is in 3 days"));

    people_.append({QStringLiteral("q"), QStringLiteral("Omar"), QDate(2000, 6, 9)});
    reminders->peopleChanged();
    ASSERT_EQ(notifier_.shown.size(), 2u);
    EXPECT_EQ(notifier_.shown[1].title, QStringLiteral("Omar’s birthday is in 2 days"));

    close(reminders);
    reminders = makeOpen();
    EXPECT_EQ(reminders->leads(), (QList<int> {0, 3}));
    EXPECT_EQ(notifier_.shown.size(), 2u);
}

// 10:00 on 7 June, Sara's birthday three days on: the three days' reminder is due from
// the chosen minute of today.
TEST_F(RemindersServiceTest, TheChosenTimeDecidesWhenTodaysReminderIsDue)
{
    auto reminders = makeOpen();
    QSignalSpy changed(reminders.get(), &Reminders::choicesChanged);
    reminders->setReminderTime(11 * 60);
    reminders->setLeads({0, 3});
    EXPECT_TRUE(notifier_.shown.empty());
    reminders->setReminderTime(9 * 60 + 30);
    ASSERT_EQ(notifier_.shown.size(), 1u);
    EXPECT_EQ(notifier_.shown[0].title, QStringLiteral("Sara’s birthday is in 3 days"));
    EXPECT_EQ(changed.count(), 3);
    reminders->setReminderTime(9 * 60 + 30 + 24 * 60);
    EXPECT_EQ(changed.count(), 3) << "the same minute, a day later";

    close(reminders);
    reminders = makeOpen();
    EXPECT_EQ(reminders->reminderTime(), 9 * 60 + 30);
}

// As the person dialog hands them in: a person follows the default set until given
// their own, keeps it whatever the default becomes, and [] silences them.
TEST_F(RemindersServiceTest, APersonFollowsTheDefaultSetUntilGivenTheirOwn)
{
    auto reminders = makeOpen();
    const QString sara = QStringLiteral("p");
    QSignalSpy changed(reminders.get(), &Reminders::choicesChanged);
    reminders->setLeads({7, 0, 5, 3});
    EXPECT_EQ(reminders->leads(), (QList<int> {0, 3, 7})) << "ascending, 5 not offered";
    EXPECT_TRUE(reminders->usesDefaultLeads(sara));
    EXPECT_EQ(reminders->personLeads(sara), (QList<int> {0, 3, 7}));
    // The three days' reminder went out with the default set.
    ASSERT_EQ(notifier_.shown.size(), 1u);

    reminders->setPersonLeads(sara, {14, 1});
    EXPECT_FALSE(reminders->usesDefaultLeads(sara));
    EXPECT_EQ(reminders->personLeads(sara), (QList<int> {1, 14}));
    reminders->setLeads({0});
    EXPECT_EQ(reminders->personLeads(sara), (QList<int> {1, 14}));
    EXPECT_EQ(reminders->personLeads(QStringLiteral("someone else")), QList<int> {0});

    reminders->setPersonLeads(sara, {});
    EXPECT_FALSE(reminders->usesDefaultLeads(sara));
    EXPECT_EQ(reminders->personLeads(sara), QList<int> {});
    EXPECT_EQ(changed.count(), 4);
    close(reminders);
    reminders = makeOpen();
    EXPECT_FALSE(reminders->usesDefaultLeads(sara));
    EXPECT_EQ(reminders->personLeads(sara), QList<int> {});

    reminders->useDefaultLeads(sara);
    EXPECT_TRUE(reminders->usesDefaultLeads(sara));
    EXPECT_EQ(reminders->personLeads(sara), QList<int> {0});
    // Her own two weeks' reminder would only have repeated the three days' one.
    EXPECT_EQ(notifier_.shown.size(), 1u);
}

// An own set of none leaves Sara without the reminder the default set would send now.
TEST_F(RemindersServiceTest, AnOwnEmptySetSendsNothingForThatPerson)
{
    auto reminders = makeOpen();
    reminders->setPersonLeads(QStringLiteral("p"), {});
    reminders->setLeads({0, 3});
    EXPECT_TRUE(notifier_.shown.empty());
    reminders->useDefaultLeads(QStringLiteral("p"));
    ASSERT_EQ(notifier_.shown.size(), 1u);
}

// The service is started when the two switches it needs come to be on together, and
// at the open when they are; no other change starts it.
TEST_F(RemindersServiceTest, StartsTheSessionServiceWhenBothSwitchesComeOn)
{
    auto reminders = makeOpen();
    EXPECT_EQ(serviceStarts_, 0);
    reminders->setWhenClosed(true);
    EXPECT_EQ(serviceStarts_, 1);
    reminders->setLeads({0, 7});
    reminders->setReminderTime(600);
    reminders->setPersonLeads(QStringLiteral("p"), {1});
    reminders->setHijri(QStringLiteral("p"), true);
    reminders->setWhenClosed(true);
    EXPECT_EQ(serviceStarts_, 1);
    reminders->setEnabled(false);
    EXPECT_EQ(serviceStarts_, 1);
    reminders->setEnabled(true);
    EXPECT_EQ(serviceStarts_, 2);

    close(reminders);
    reminders = makeOpen();
    EXPECT_EQ(serviceStarts_, 3) << "both on at the open";
    reminders->setWhenClosed(false);
    reminders->setEnabled(false);
    reminders->setEnabled(true);
    close(reminders);
    reminders = makeOpen();
    EXPECT_EQ(serviceStarts_, 3);
    reminders->setEnabled(false);
    reminders->setWhenClosed(true);
    EXPECT_EQ(serviceStarts_, 3) << "reminders are off";
    close(reminders);
    reminders = makeOpen();
    EXPECT_EQ(serviceStarts_, 3);
}

TEST_F(RemindersServiceTest, AnEntryItCannotWriteStartsNoService)
{
    QFile blocker(dir_.filePath(QStringLiteral("config")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto reminders = makeOpen();
    const kestova::testing::CapturedLog log("kestova.reminders");
    reminders->setWhenClosed(true);
    EXPECT_EQ(serviceStarts_, 0);
}

TEST_F(RemindersServiceTest, PassesOnOpenAndKeepsTheHijriChoice)
{
    auto reminders = makeOpen();
    QSignalSpy open(reminders.get(), &Reminders::openPersonRequested);
    notifier_.click(QStringLiteral("p"));
    ASSERT_EQ(open.count(), 1);
    EXPECT_EQ(open.at(0).at(0).toString(), QStringLiteral("p"));

    EXPECT_FALSE(reminders->hijriChosen(QStringLiteral("p")));
    reminders->setHijri(QStringLiteral("p"), true);
    close(reminders);
    reminders = makeOpen();
    EXPECT_TRUE(reminders->hijriChosen(QStringLiteral("p")));
}

// The two dates are one day apart, on either side of the first supported day. The box is never
// opened here, so the answer does not wait for it.
TEST_F(RemindersServiceTest, SaysWhyTheHijriSwitchIsUnavailable)
{
    auto reminders = make();
    EXPECT_TRUE(reminders->hijriAvailable(QDate(1937, 3, 14)));
    EXPECT_EQ(reminders->hijriUnavailableText(QDate(1937, 3, 14)), QString());
    EXPECT_FALSE(reminders->hijriAvailable(QDate(1937, 3, 13)));
    EXPECT_EQ(reminders->hijriUnavailableText(QDate(1937, 3, 13)),
              QStringLiteral("Hijri birthdays are known from Mar 14, 1937 on"));
    // No date picked yet: nothing to say, the date's own check speaks.
    EXPECT_TRUE(reminders->hijriAvailable(QDate()));
    EXPECT_EQ(reminders->hijriUnavailableText(QDate()), QString());
}

TEST_F(RemindersServiceTest, NamesTheLeadTimesAndTheTimeInTheLanguageInForce)
{
    auto reminders = make();
    QSignalSpy texts(reminders.get(), &Reminders::textsChanged);
    EXPECT_EQ(reminders->leadDayTexts(),
              (QStringList {QStringLiteral("On the day"), QStringLiteral("1 day before"),
                            QStringLiteral("3 days before"), QStringLiteral("1 week before"),
                            QStringLiteral("2 weeks before")}));
    EXPECT_EQ(reminders->timeText(9 * 60).replace(QChar(0x202F), u' '), QStringLiteral("9:00 AM"));
    language_ = QStringLiteral("ar");
    reminders->languageChanged();
    EXPECT_EQ(texts.count(), 1);
    EXPECT_EQ(reminders->leadDayTexts(),
              (QStringList {QStringLiteral("في يومه"), QStringLiteral("قبله بيوم"),
                            QStringLiteral("قبله بثلاثة أيام"), QStringLiteral("قبله بأسبوع"),
                            QStringLiteral("قبله بأسبوعين")}));
    EXPECT_EQ(reminders->timeText(9 * 60).replace(QChar(0x202F), u' '), QStringLiteral("٩:٠٠ ص"));
}

} // namespace
} // namespace kestova
