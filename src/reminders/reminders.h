// Reminders: the one object the settings card and the person dialog read for the
// reminders, as People is for the saved people. It opens the store box `reminders`
// when asked, keeps the choices in it, keeps the autostart entry in step with the
// closed-app switch, and runs the ReminderScheduler once the box is open; the owner
// calls peopleChanged() whenever the saved people change. Nothing here throws into QML.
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
    // Days ahead of a birthday, one of leadDayChoices; 0 for on the day only.
    Q_PROPERTY(int leadDays READ leadDays WRITE setLeadDays NOTIFY choicesChanged)
    Q_PROPERTY(QList<int> leadDayChoices READ leadDayChoices CONSTANT)
    // The names of leadDayChoices in their order ("Off", "1 day", "3 days", "1 week"), in
    // the language in force.
    Q_PROPERTY(QStringList leadDayTexts READ leadDayTexts NOTIFY textsChanged)
    // Reminders at login while the app is closed (the autostart entry).
    Q_PROPERTY(bool whenClosed READ whenClosed WRITE setWhenClosed NOTIFY choicesChanged)

public:
    // What the reminders are sent through and read from; each must outlive the object.
    struct Parts {
        Notifier *notifier = nullptr;
        WakeTimer *timer = nullptr;
        ReminderScheduler::PeopleSource people {};
        ReminderScheduler::LanguageSource language {};
        AutostartEntry autostart {};
        ReminderEnvironment environment {};
    };

    Reminders(storage::Store &store, Parts parts, QObject *parent = nullptr);
    ~Reminders() override;

    // Opens the box in the background; once it is open, the autostart entry is brought
    // in line with the switch and the scheduler starts. A later call does nothing.
    Q_INVOKABLE void open();

    bool ready() const { return book_ != nullptr; }
    bool enabled() const;
    void setEnabled(bool enabled);
    int leadDays() const;
    void setLeadDays(int days);
    QList<int> leadDayChoices() const;
    QStringList leadDayTexts() const;
    bool whenClosed() const;
    // Turning it on writes the autostart entry first: the switch stays off, with a line
    // of kestova.reminders, when the entry cannot be written.
    void setWhenClosed(bool whenClosed);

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

    storage::Store &store_;
    Parts parts_;
    bool opening_ = false;
    std::unique_ptr<ReminderBook> book_;
    std::unique_ptr<ReminderScheduler> scheduler_;
};

} // namespace kestova
