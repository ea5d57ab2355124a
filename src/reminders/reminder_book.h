// The reminders' own store box `reminders`: the user's choices (reminders on or off, the
// time of day, the lead times for everyone and for single people, the service while the
// app is closed, who is also reminded on their Hijri birthday) and a record of each
// occasion already sent, so that neither a restart nor a second login sends it again.
// The three keys of `general_settings` stay as they are.
//
// Keys: "enabled", "whenClosed" and "milestones" (booleans); "time" (minutes after local midnight,
// 0..1439); "leads" (a LeadSet's bits: bit n set = n days ahead); "leads/<person id>"
// (that person's own set, same bits); "hijri/<person id>" (true while chosen) and
// "sent/<occasion key>" (the instant it was sent, in microseconds since the epoch).
//
// Choices worth knowing:
// - A value of the wrong type or out of range reads as if it were absent: "time" as
//   09:00; "leads" as the legacy key below, then as {on the day}; "leads/<id>" as the
//   default set. For the two sets, a stored 0 is the one way to say "none" (the
//   default set: no one is reminded but those with their own set; a person's: never
//   reminded); a negative number, or one with bits but none of a choice (a set a later
//   version wrote with lead times this one does not offer), is a value it cannot use.
// - Files of the version with one lead time hold "leadDays" (0, 1, 3 or 7) instead of
//   "leads": 0 reads as {on the day}, d as {on the day, d ahead}, and a record of that
//   version's ahead reminder, "sent/<kind>/<year>/ahead/<id>", as sent for the lead of
//   d days, so that an old file behaves as before. Writing "leads" leaves "leadDays" as
//   it is, for that version to read.
// - A person's own keys stay when the person is removed, as "hijri/<id>" does: an undo
//   brings them back with their choices, and a key of nobody saved plays no part.
#pragma once

#include "reminders/occasions.h"

#include <QFuture>
#include <QString>

#include <optional>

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
    // The person's own lead times; nothing while they follow the default set.
    std::optional<LeadSet> ownLeads(const QString &personId) const;

    // Each write is in memory when the call returns; the future finishes once it is in
    // the file, or fails with the store's error.
    QFuture<void> setEnabled(bool enabled);
    // A minute outside 0..1439 is taken modulo a day.
    QFuture<void> setMinuteOfDay(int minuteOfDay);
    QFuture<void> setLeads(LeadSet leads);
    // Nothing: the person follows the default set again (the key goes).
    QFuture<void> setOwnLeads(const QString &personId, std::optional<LeadSet> leads);
    QFuture<void> setWhenClosed(bool whenClosed);
    QFuture<void> setMilestones(bool milestones);
    QFuture<void> setHijri(const QString &personId, bool chosen);

    bool wasSent(const OccasionKey &key) const;
    QFuture<void> markSent(const OccasionKey &key, const LocalDateTime &sentAt);

    // Forgets the records of occasions sent more than a year before `now`: no occasion
    // can fall due again a year after it was sent, its key holding its year. The number
    // of records removed.
    int forgetSentBefore(const LocalDateTime &now);

private:
    // The one lead time of the earlier version's "leadDays", 0 when none.
    int legacyLeadDays() const;

    storage::Box &box_;
};

} // namespace kestova
