// Reminders: the one object the settings card and the person dialog read for the
// reminders, as People is for the saved people. It opens the store box `reminders`
// when asked, keeps the choices in it, keeps the autostart entry in step with the
// closed-app switch, starts the session's reminder service when the choices ask for it,
// and runs the ReminderScheduler once the box is open; the owner calls peopleChanged()
// whenever the saved people change. Nothing here throws into QML.
//
// Choices worth knowing:
// - Lead times cross into QML as lists of days, ascending; a day that is not one of
//   leadDayChoices is dropped on the way in. An empty list is a choice too: for the
//   default set no one is reminded but those with their own, for a person that person
//   is never reminded.
// - startService is called on the change that makes "enabled" and "whenClosed" both
//   true (and once at the open when they are), never on other changes: the service it
//   starts leaves by itself when it finds either off, and a second one leaves at once.
#pragma once

#include "reminders/autostart_entry.h"
#include "reminders/reminder_book.h"
#include "reminders/reminder_scheduler.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace kestova {

namespace storage {
class Store;
} // namespace storage

class Reminders : public QObject {
    Q_OBJECT
    // False until the box is open; the choices then read their defaults.
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY choicesChanged)
    // The time of day reminders fall due, in minutes after local midnight (0..1439).
    Q_PROPERTY(int reminderTime READ reminderTime WRITE setReminderTime NOTIFY choicesChanged)
    // The lead times offered, in days ahead: 0 (on the day), 1, 3, 7, 14.
    Q_PROPERTY(QList<int> leadDayChoices READ leadDayChoices CONSTANT)
    // The names of leadDayChoices in their order ("On the day", "1 day before", ...,
    // "2 weeks before"), in the language in force.
    Q_PROPERTY(QStringList leadDayTexts READ leadDayTexts NOTIFY textsChanged)
    // The default lead times, days ascending; those without their own set follow it.
    Q_PROPERTY(QList<int> leads READ leads WRITE setLeads NOTIFY choicesChanged)
    // Reminders at login while the app is closed (the autostart entry).
    Q_PROPERTY(bool whenClosed READ whenClosed WRITE setWhenClosed NOTIFY choicesChanged)
    // Also reminders of the milestones (10,000 days, 400 months, a billion seconds) of
    // everyone reminded of their birthday.
    Q_PROPERTY(bool milestones READ milestones WRITE setMilestones NOTIFY choicesChanged)

public:
    // What the reminders are sent through and read from; each must outlive the object.
    struct Parts {
        Notifier *notifier = nullptr;
        WakeTimer *timer = nullptr;
        ReminderScheduler::PeopleSource people {};
        ReminderScheduler::LanguageSource language {};
        AutostartEntry autostart {};
        ReminderEnvironment environment {};
        // Starts the session's reminder service (detached; a second one leaves at once).
        std::function<void()> startService {};
    };

    Reminders(storage::Store &store, Parts parts, QObject *parent = nullptr);
    ~Reminders() override;

    // Opens the box in the background; once it is open, the autostart entry is brought
    // in line with the switch and the scheduler starts. A later call does nothing.
    Q_INVOKABLE void open();

    bool ready() const { return book_ != nullptr; }
    bool enabled() const;
    void setEnabled(bool enabled);
    int reminderTime() const;
    // Minutes outside 0..1439 are taken modulo a day.
    void setReminderTime(int minutes);
    // `minutes` after midnight as the language in force writes a time of day ("9:00 AM",
    // "٩:٠٠ ص"), in its own digits.
    Q_INVOKABLE QString timeText(int minutes) const;
    QList<int> leadDayChoices() const;
    QStringList leadDayTexts() const;
    QList<int> leads() const;
    void setLeads(const QList<int> &days);

    // The person dialog's reminder choice: the default set, their own, or none.
    Q_INVOKABLE bool usesDefaultLeads(const QString &personId) const;
    // The lead times that hold for the person: their own set, or the default one; [] for
    // no reminders.
    Q_INVOKABLE QList<int> personLeads(const QString &personId) const;
    // The person's own set ([] for no reminders), whatever the default becomes.
    Q_INVOKABLE void setPersonLeads(const QString &personId, const QList<int> &days);
    // Back to the default set.
    Q_INVOKABLE void useDefaultLeads(const QString &personId);
    bool whenClosed() const;
    // Turning it on writes the autostart entry first: the switch stays off, with a line
    // of kestova.reminders, when the entry cannot be written.
    void setWhenClosed(bool whenClosed);
    bool milestones() const;
    void setMilestones(bool milestones);

    // The person dialog's switch "Also remind on the Hijri birthday".
    Q_INVOKABLE bool hijriChosen(const QString &personId) const;
    Q_INVOKABLE void setHijri(const QString &personId, bool chosen);
    // Whether that switch can be on for someone born on `birth` (the Hijri table's years).
    Q_INVOKABLE bool hijriAvailable(QDate birth) const;
    // Why it cannot ("" when it can, or no date is given yet), in the language in force.
    Q_INVOKABLE QString hijriUnavailableText(QDate birth) const;

    // The ids of the people also reminded on their Hijri birthday.
    QSet<QString> hijriPeople() const;

    // The saved people changed (added, edited, removed, loaded).
    void peopleChanged();
    // The language in force changed: the texts read anew.
    void languageChanged();

    ReminderScheduler *scheduler() const { return scheduler_.get(); }

signals:
    void readyChanged();
    void choicesChanged();
    void textsChanged();
    // "Open" on a reminder of this person.
    void openPersonRequested(const QString &personId);

private:
    void opened(storage::Box &box);
    void changed();
    QString language() const;
    // Reminders on and the service wanted while the app is closed.
    bool serviceWanted() const;
    // Starts the service if it is wanted now and was not before.
    void startServiceIfNewlyWanted(bool wantedBefore);

    storage::Store &store_;
    Parts parts_;
    bool opening_ = false;
    std::unique_ptr<ReminderBook> book_;
    std::unique_ptr<ReminderScheduler> scheduler_;
};

} // namespace kestova
