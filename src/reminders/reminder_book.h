// The reminders' own store box `reminders`: the user's choices (reminders on or off, the
// lead time, the run while the app is closed, who is also reminded on their Hijri
// birthday) and a record of each occasion already sent, so that neither a restart nor a
// second login sends it again. The three keys of `general_settings` stay as they are.
//
// Keys: "enabled" and "whenClosed" (booleans), "leadDays" (an integer of
// kLeadDayChoices), "hijri/<person id>" (true while chosen) and "sent/<occasion key>"
// (the instant it was sent, in microseconds since the epoch). A value of the wrong type
// or out of range reads as the default.
#pragma once

#include "reminders/occasions.h"

#include <QFuture>
#include <QString>

namespace kestova {

namespace storage {
class Box;
} // namespace storage

class ReminderBook {
public:
    static inline const QString boxName = QStringLiteral("reminders");

    // `box` must be open and outlive the book.
    explicit ReminderBook(storage::Box &box);

    ReminderChoices choices() const;
    bool hijriChosen(const QString &personId) const;

    // Each write is in memory when the call returns; the future finishes once it is in
    // the file, or fails with the store's error.
    QFuture<void> setEnabled(bool enabled);
    // Anything but one of kLeadDayChoices is taken as 0.
    QFuture<void> setLeadDays(int days);
    QFuture<void> setWhenClosed(bool whenClosed);
    QFuture<void> setHijri(const QString &personId, bool chosen);

    bool wasSent(const OccasionKey &key) const;
    QFuture<void> markSent(const OccasionKey &key, const LocalDateTime &sentAt);

    // Forgets the records of occasions sent more than a year before `now`: no occasion
    // can fall due again a year after it was sent, its key holding its year. The number
    // of records removed.
    int forgetSentBefore(const LocalDateTime &now);

private:
    storage::Box &box_;
};

} // namespace kestova
