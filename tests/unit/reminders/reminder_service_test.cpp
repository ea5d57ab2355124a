// The session's reminder service over a real store in a temporary folder, with a pinned
// wall clock, a hand-driven monotonic clock, a timer that only records its aims and a
// sender that records what it is handed. The running window is played by a second store
// over the same folder in this process: its lock is a lock of another open file, as a
// window's is. Sent once and recorded before the store is let go; nothing while a window
// holds the settings, and what the window left undone once it closes; no pass for a
// close that leaves the lock held, nor for the service's own; the clock's moves; the
// ways it leaves.
#include "reminders/reminder_service.h"

#include "../support/store_test_support.h"
#include "../support/time_zone.h"
#include "models/people_book.h"
#include "providers/general_settings_provider.h"
#include "reminders/reminder_book.h"
#include "reminders/reminder_scheduler.h"

#include <QSignalSpy>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <thread>
#include <vector>

namespace kestova {
namespace {

using namespace std::chrono_literals;
using storage::testing::settle;
using testing::ScopedTimeZone;

class RecordingTimer final : public WakeTimer {
public:
    void wakeAfter(std::chrono::milliseconds delay, QObject *, std::function<void()> wake) override
    {
        delays.push_back(delay);
        wakes.push_back(std::move(wake));
    }
    std::vector<std::chrono::milliseconds> delays;
    std::vector<std::function<void()>> wakes;
};

class HandResume final : public ResumeSource {
public:
    void listen() override { ++listens; }
    void resume() { emit resumed(); }
    int listens = 0;
};

const QString sara = QStringLiteral("11111111-1111-4111-8111-111111111111");
const QString omar = QStringLiteral("22222222-2222-4222-8222-222222222222");
const QString lina = QStringLiteral("33333333-3333-4333-8333-333333333333");

// The running app's side of the folder: the three boxes in the window's order, held
// until close().
class Window {
public:
    explicit Window(const QString &folder)
    {
        store_.setDirectory(folder);
        for (const QString &name :
             {GeneralSettings::boxName, PeopleBook::boxName, ReminderBook::boxName}) {
            const QFuture<storage::Box *> opened = store_.openBox(name);
            if (!storage::testing::errorOf(opened))
                boxes_.push_back(opened.result());
        }
    }
    bool isOpen() const { return boxes_.size() == 3; }
    storage::Box &settings() { return *boxes_[0]; }
    storage::Box &people() { return *boxes_[1]; }
    ReminderBook reminders() { return ReminderBook(*boxes_[2]); }
    void addPerson(const QString &id, const QString &name, QDate birth)
    {
        settle(people().put(id, PeopleBook::encode({id, name, birth})));
    }
    // As the window quits: every write in the files, then the locks let go.
    void close()
    {
        for (auto it = boxes_.rbegin(); it != boxes_.rend(); ++it)
            settle((*it)->close());
        boxes_.clear();
    }

private:
    storage::Store store_;
    std::vector<storage::Box *> boxes_;
};

class ReminderServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        storage::testing::ensureApplication();
        ASSERT_TRUE(dir_.isValid());
        folder_ = dir_.filePath(QStringLiteral("Kestova"));
        setNow(2026, 6, 10, 10);
        // Sara's birthday today, Omar's in three days; reminded on the day and 3 days ahead,
        // with the service on.
        Window window(folder_);
        ASSERT_TRUE(window.isOpen());
        settle(window.settings().put(GeneralSettings::languageCodeKey, QStringLiteral("en")));
        window.addPerson(sara, QStringLiteral("Sara"), QDate(1995, 6, 10));
        window.addPerson(omar, QStringLiteral("Omar"), QDate(2000, 6, 13));
        ReminderBook book = window.reminders();
        settle(book.setLeads(LeadSet {0, 3}));
        settle(book.setWhenClosed(true));
        window.close();
    }

    std::unique_ptr<ReminderService> makeService()
    {
        auto service = std::make_unique<ReminderService>(ReminderService::Parts {
            .folder = folder_,
            .send =
                [this](const std::vector<ReminderNotification> &notifications) {
                    std::vector<bool> shown;
                    for (const ReminderNotification &notification : notifications) {
                        if (accept_)
                            sent_.push_back(notification.title.toStdString());
                        shown.push_back(accept_);
                    }
                    if (duringSend_)
                        duringSend_();
                    return shown;
                },
            .timer = &timer_,
            .environment
            = {.clock = Clock([this] { return LocalDateTime::fromMicrosecondsSinceEpoch(wall_); }),
               .monotonicMs = [this] { return monotonic_; },
               .zoneId = [this] { return zoneId_; },
               .resume = &resume_},
            .systemLocales = std::make_shared<FixedSystemLocales>(QStringList {"en-US"})});
        passes_ = std::make_unique<QSignalSpy>(service.get(), &ReminderService::passed);
        finished_ = std::make_unique<QSignalSpy>(service.get(), &ReminderService::finished);
        return service;
    }
    void setNow(int year, int month, int day, int hour, int minute = 0)
    {
        wall_ = LocalDateTime::fromFields(year, month, day, hour, minute).microsecondsSinceEpoch();
    }
    // Time passing as it does while the machine runs: both clocks move.
    void pass(std::chrono::milliseconds span)
    {
        wall_ += span.count() * 1000;
        monotonic_ += span.count();
    }
    static std::string at(int year, int month, int day, int hour, int minute = 0)
    {
        return LocalDateTime::fromFields(year, month, day, hour, minute).toString();
    }
    static std::optional<std::string> aimedAt(const ReminderService &service)
    {
        const auto aimed = service.aimedAt();
        return aimed ? std::optional(aimed->toString()) : std::nullopt;
    }
    // The keys recorded as sent, read from the files as the next process would.
    std::vector<QString> recorded()
    {
        Window window(folder_);
        EXPECT_TRUE(window.isOpen()) << "the store is still held";
        std::vector<QString> keys;
        if (!window.isOpen())
            return keys;
        ReminderBook book = window.reminders();
        for (const QString &id : {sara, omar, lina})
            for (const int lead : {0, 3})
                if (const OccasionKey key {id, 2026, OccasionKind::Birthday, lead};
                    book.wasSent(key))
                    keys.push_back(key.toString());
        window.close();
        return keys;
    }
    // Lets the event loop run a while: what the service does meanwhile by itself.
    static void idle() { QTest::qWait(300); }
    // Runs the event loop until the service has passed `count` times in all.
    bool passedTimes(int count)
    {
        return QTest::qWaitFor([&] { return passes_->count() >= count; }, 5000);
    }

    ScopedTimeZone zone_ {"Asia/Riyadh"};
    QByteArray zoneId_ = "Asia/Riyadh";
    QTemporaryDir dir_;
    QString folder_;
    std::int64_t wall_ = 0;
    std::int64_t monotonic_ = 1'000'000;
    bool accept_ = true;
    std::function<void()> duringSend_;
    std::vector<std::string> sent_; // the titles, in the order sent
    RecordingTimer timer_;
    HandResume resume_;
    std::unique_ptr<QSignalSpy> passes_;
    std::unique_ptr<QSignalSpy> finished_;
};

TEST_F(ReminderServiceTest, SendsWhatIsDueOnceRecordsItBeforeLettingGoAndAimsAtTheNext)
{
    auto service = makeService();
    EXPECT_EQ(resume_.listens, 0);
    service->start();
    EXPECT_EQ(resume_.listens, 1);
    EXPECT_THAT(sent_,
                ::testing::UnorderedElementsAre("Sara’s birthday is today",
                                                "Omar’s birthday is in 3 days"));
    EXPECT_FALSE(service->waitingForWindow());
    EXPECT_EQ(finished_->count(), 0);
    // Next: Omar's birthday at nine.
    EXPECT_EQ(aimedAt(*service), at(2026, 6, 13, 9));
    ASSERT_EQ(timer_.delays.size(), 1u);
    EXPECT_EQ(timer_.delays.back(), ReminderScheduler::longestWait);
    // The store is free again, with both recorded in it. (Its open and close here is a
    // window that came and went: the service reads the store again, sending nothing.)
    EXPECT_EQ(recorded(),
              (std::vector<QString> {OccasionKey {sara, 2026, {}, 0}.toString(),
                                     OccasionKey {omar, 2026, {}, 3}.toString()}));
    EXPECT_TRUE(passedTimes(2));
    EXPECT_EQ(sent_.size(), 2u);
    EXPECT_EQ(aimedAt(*service), at(2026, 6, 13, 9));

    // A day at a time, then the rest.
    pass(24h);
    timer_.wakes.back()();
    EXPECT_EQ(sent_.size(), 2u);
    pass(24h);
    timer_.wakes.back()();
    EXPECT_EQ(timer_.delays.back(), 23h);
    pass(23h);
    timer_.wakes.back()();
    ASSERT_EQ(sent_.size(), 3u);
    EXPECT_EQ(sent_.back(), "Omar’s birthday is today");
    // A wake of an earlier aim does nothing.
    const std::size_t aims = timer_.wakes.size();
    timer_.wakes.front()();
    EXPECT_EQ(timer_.wakes.size(), aims);

    // Another login the same day: nothing again.
    service.reset();
    service = makeService();
    service->start();
    EXPECT_EQ(sent_.size(), 3u);
    EXPECT_EQ(passes_->count(), 1);
}

struct LeaveCase {
    const char *name;
    std::function<void(const QString &folder)> prepare;
    int status;
    const char *line; // in the line on standard error; empty: no line
};

void PrintTo(const LeaveCase &c, std::ostream *out)
{
    *out << c.name;
}

class ReminderServiceLeaves : public ReminderServiceTest,
                              public ::testing::WithParamInterface<LeaveCase> { };

TEST_P(ReminderServiceLeaves, AtTheFirstPassSendingNothing)
{
    const LeaveCase &c = GetParam();
    c.prepare(folder_);
    auto service = makeService();
    service->start();
    ASSERT_EQ(finished_->count(), 1);
    EXPECT_EQ(finished_->at(0).at(0).toInt(), c.status);
    const QString line = finished_->at(0).at(1).toString();
    if (*c.line == '\0') {
        EXPECT_TRUE(line.isEmpty()) << line.toStdString();
    } else {
        EXPECT_TRUE(line.contains(QString::fromUtf8(c.line))) << line.toStdString();
        EXPECT_TRUE(line.contains(folder_)) << line.toStdString();
        EXPECT_FALSE(line.contains(u'\n'));
    }
    EXPECT_TRUE(sent_.empty());
    EXPECT_TRUE(timer_.delays.empty());
    // Done is done: a later wake sends nothing.
    service->pass();
    EXPECT_TRUE(sent_.empty());
    EXPECT_EQ(finished_->count(), 1);
}

// One of the two switches turned off.
void switchOff(const QString &folder, QFuture<void> (ReminderBook::*setter)(bool))
{
    Window window(folder);
    ASSERT_TRUE(window.isOpen());
    ReminderBook book = window.reminders();
    settle((book.*setter)(false));
    window.close();
}

// Replaces a box's log by a link, which the store refuses to read.
void linkLog(const QString &folder, const QString &box)
{
    const QString log = QDir(folder).filePath(box + QStringLiteral(".kvlog"));
    ASSERT_TRUE(QFile::remove(log));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), log));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ReminderServiceLeaves,
    ::testing::Values(
        LeaveCase {"nothing saved",
                   [](const QString &folder) { ASSERT_TRUE(QDir(folder).removeRecursively()); }, 0,
                   ""},
        LeaveCase {"reminders off",
                   [](const QString &folder) { switchOff(folder, &ReminderBook::setEnabled); }, 0,
                   ""},
        LeaveCase {"reminders while closed off",
                   [](const QString &folder) { switchOff(folder, &ReminderBook::setWhenClosed); },
                   0, ""},
        LeaveCase {"settings it cannot read",
                   [](const QString &folder) { linkLog(folder, GeneralSettings::boxName); }, 1,
                   "cannot send reminders: its settings in"},
        LeaveCase {"people it cannot read",
                   [](const QString &folder) { linkLog(folder, PeopleBook::boxName); }, 1,
                   "cannot send reminders: its settings in"}));

TEST_F(ReminderServiceTest, WhileAWindowHoldsTheSettingsItSendsNothingAndTakesOverAtItsClose)
{
    Window window(folder_);
    ASSERT_TRUE(window.isOpen());
    auto service = makeService();
    service->start();
    EXPECT_TRUE(service->waitingForWindow());
    EXPECT_TRUE(sent_.empty());
    EXPECT_EQ(aimedAt(*service), std::nullopt);
    EXPECT_TRUE(timer_.delays.empty());
    EXPECT_EQ(passes_->count(), 1);

    // Its own try at the lock, and its looks at it, wake nothing.
    idle();
    EXPECT_EQ(passes_->count(), 1);
    // A start that loses to the window opens and closes the lock file: the lock is still
    // held, so there is no pass.
    {
        storage::Store loser;
        loser.setDirectory(folder_);
        EXPECT_TRUE(storage::testing::errorOf(loser.openBox(GeneralSettings::boxName)));
    }
    idle();
    EXPECT_EQ(passes_->count(), 1);
    // A clock check meanwhile finds the settings still held.
    pass(1min);
    wall_ += std::chrono::microseconds(2h).count();
    resume_.resume();
    EXPECT_TRUE(sent_.empty());

    // The window sends Sara's reminder itself, then quits.
    settle(window.reminders().markSent({sara, 2026, OccasionKind::Birthday, 0},
                                       LocalDateTime::fromMicrosecondsSinceEpoch(wall_)));
    const int before = int(passes_->count());
    window.close();
    ASSERT_TRUE(passedTimes(before + 1));
    EXPECT_FALSE(service->waitingForWindow());
    EXPECT_EQ(sent_, std::vector<std::string> {"Omar’s birthday is in 3 days"});
    EXPECT_EQ(aimedAt(*service), at(2026, 6, 13, 9));
    // Its own open and close of the settings for that pass wake nothing either.
    idle();
    EXPECT_EQ(passes_->count(), before + 1);
}

TEST_F(ReminderServiceTest, AWindowThatCameAndWentIsReadAtItsClose)
{
    auto service = makeService();
    service->start();
    ASSERT_EQ(sent_.size(), 2u);
    ASSERT_EQ(aimedAt(*service), at(2026, 6, 13, 9));

    // While the service sleeps, a window adds Lina, born on this day, and quits.
    pass(1h);
    Window window(folder_);
    ASSERT_TRUE(window.isOpen());
    window.addPerson(lina, QStringLiteral("Lina"), QDate(2010, 6, 10));
    window.close();
    ASSERT_TRUE(passedTimes(2));
    ASSERT_EQ(sent_.size(), 3u);
    EXPECT_EQ(sent_.back(), "Lina’s birthday is today");
}

TEST_F(ReminderServiceTest, AClosingWindowsLastBoxesAreWaitedFor)
{
    // A window that quits lets go of its settings first: people stays locked a moment.
    const QByteArray lock
        = QFile::encodeName(QDir(folder_).filePath(QStringLiteral("people.lock")));
    const int fd = ::open(lock.constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    std::thread letGo([fd] {
        std::this_thread::sleep_for(300ms);
        ::close(fd);
    });
    auto service = makeService();
    service->start();
    letGo.join();
    EXPECT_EQ(finished_->count(), 0);
    EXPECT_EQ(sent_.size(), 2u);
}

struct ClockCase {
    const char *name;
    std::chrono::seconds wallShift; // beyond the minute both clocks pass
    const char *zone; // the zone after the move
    std::vector<std::string> sent;
    std::optional<std::chrono::milliseconds> newDelay; // nothing: not aimed again
};

void PrintTo(const ClockCase &c, std::ostream *out)
{
    *out << c.name;
}

class ReminderServiceClock : public ReminderServiceTest,
                             public ::testing::WithParamInterface<ClockCase> { };

// Everything sent at 10:00 on 10 June, aimed at Omar's birthday three days on; then the
// machine resumes a minute later (or the zone changes), and the watch looks at once.
TEST_P(ReminderServiceClock, AResumeLooksAtOnce)
{
    const ClockCase &c = GetParam();
    setNow(2026, 6, 12, 20);
    auto service = makeService();
    service->start();
    ASSERT_EQ(sent_, std::vector<std::string> {"Omar’s birthday is tomorrow"});
    sent_.clear();
    ASSERT_EQ(timer_.delays.back(), 13h);

    const ScopedTimeZone moved(c.zone);
    zoneId_ = c.zone;
    pass(1min);
    wall_ += std::chrono::microseconds(c.wallShift).count();
    resume_.resume();
    EXPECT_EQ(sent_, c.sent);
    if (c.newDelay) {
        ASSERT_EQ(timer_.delays.size(), 2u);
        EXPECT_EQ(timer_.delays.back(), *c.newDelay);
        EXPECT_EQ(service->aimedAt()->hour(), 9);
    } else {
        EXPECT_EQ(timer_.delays.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ReminderServiceClock,
    ::testing::Values(ClockCase {"nothing moved", 0s, "Asia/Riyadh", {}, std::nullopt},
                      ClockCase {"a resume the next morning past nine",
                                 14h,
                                 "Asia/Riyadh",
                                 {"Omar’s birthday is today"},
                                 ReminderScheduler::longestWait},
                      ClockCase {"a resume late the next evening, before the day ends",
                                 27h,
                                 "Asia/Riyadh",
                                 {"Omar’s birthday is today"},
                                 ReminderScheduler::longestWait},
                      ClockCase {"a resume before nine", 11h, "Asia/Riyadh", {}, 2h - 1min},
                      // 20:01 in Riyadh (UTC+3) is 13:01 in New York (UTC-4 in June).
                      ClockCase {"moved to another zone", 0s, "America/New_York", {}, 20h - 1min}));

TEST_F(ReminderServiceTest, WhatTheNotificationServiceRefusedIsNotRecordedAndTriedAgain)
{
    accept_ = false;
    auto service = makeService();
    service->start();
    EXPECT_TRUE(sent_.empty());
    EXPECT_EQ(timer_.delays.back(), ReminderScheduler::retryAfter);
    EXPECT_TRUE(recorded().empty());

    accept_ = true;
    pass(ReminderScheduler::retryAfter);
    timer_.wakes.back()();
    EXPECT_EQ(sent_.size(), 2u);
    EXPECT_EQ(recorded().size(), 2u);
}

TEST_F(ReminderServiceTest, AStopOrAnOpenDuringAPassWaitsForTheStoreToBeLetGo)
{
    auto service = makeService();
    std::optional<bool> storeFreeAtOpen;
    // SIGTERM and "Open" arrive while the notifications are sent.
    duringSend_ = [&] {
        service->stop();
        service->afterPass([&] {
            storage::Store probe;
            probe.setDirectory(folder_);
            storeFreeAtOpen = !storage::testing::errorOf(probe.openBox(GeneralSettings::boxName));
        });
        EXPECT_EQ(finished_->count(), 0);
    };
    service->start();
    ASSERT_EQ(finished_->count(), 1);
    EXPECT_EQ(finished_->at(0).at(0).toInt(), 0);
    EXPECT_EQ(storeFreeAtOpen, true);
    // What it sent is recorded all the same.
    EXPECT_EQ(recorded().size(), 2u);
}

} // namespace
} // namespace kestova
