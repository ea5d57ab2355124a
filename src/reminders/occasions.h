// The occasions a reminder is sent for: a saved person's birthday, and their Hijri
// birthday where they asked for it, each on the day and, with a lead time, that many
// days ahead. Pure computation over the saved people, the choices and one reading of
// the clock; what was already sent is the caller's to say.
//
// Choices worth knowing:
// - A reminder falls due at 09:00 local time on its day and stays due until it has no
//   point any more: an on-the-day one until the day ends, an ahead one until the
//   birthday's day begins. A start or a run later that day still sends it; a start the
//   day after does not send yesterday's news.
// - A Gregorian birthday on 29 February falls on 1 March in a common year, as the
//   countdown has it. A Hijri birthday is the same day and month in each Umm al-Qura
//   year, the 30th falling on the 29th in a 29-day month; outside the years the table
//   covers there is none.
// - An occasion is named by (person, year, kind, lead): the year is Gregorian for a
//   birthday and Hijri for a Hijri birthday, so each is sent once however often the
//   program starts.
#pragma once

#include "models/saved_person.h"
#include "time/local_date_time.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kestova {

enum class OccasionKind { Birthday, HijriBirthday };
enum class OccasionLead { OnTheDay, Ahead };

struct OccasionKey {
    QString personId;
    int year = 0;
    OccasionKind kind = OccasionKind::Birthday;
    OccasionLead lead = OccasionLead::OnTheDay;

    // "birthday/2027/day/<id>", "hijri/1449/ahead/<id>": how the record is named.
    QString toString() const;

    friend bool operator==(const OccasionKey &, const OccasionKey &) = default;
};

// The lead times a user may choose, in days; 0 is none.
inline constexpr int kLeadDayChoices[] = {0, 1, 3, 7};

struct ReminderChoices {
    bool enabled = true;
    int leadDays = 0; // one of kLeadDayChoices
    bool whenClosed = false; // the reminder run at login, while the app is closed
    QSet<QString> hijriPeople {}; // ids of the people also reminded on their Hijri birthday

    friend bool operator==(const ReminderChoices &, const ReminderChoices &) = default;
};

struct Occasion {
    OccasionKey key;
    QString name;
    QDate birthday; // the Gregorian day the birthday falls on
    QDate remindOn; // the day of the reminder: the birthday, or the lead time before it
    std::int64_t turns = 0; // the age reached, in years of the occasion's calendar
    LocalDateTime dueAt; // 09:00 on remindOn
    LocalDateTime endsAt; // due until then (see above)
};

// The hour of the day a reminder falls due.
inline constexpr int kReminderHour = 9;

// Whether the Hijri reminder is possible for someone born on `birth`, and if not why.
enum class HijriReminderAvailability { Available, BornBeforeTable, TableEnded };
HijriReminderAvailability hijriReminderAvailability(QDate birth, QDate today);

// Every occasion whose time to be sent has not passed at `now`: those due now and those
// to come, up to a little over a year ahead. Nothing while reminders are off.
std::vector<Occasion> occasionsFrom(const QList<SavedPerson> &people,
                                    const ReminderChoices &choices, const LocalDateTime &now);

using SentCheck = std::function<bool(const OccasionKey &)>;

// The occasions to send at `now`: due and not sent yet, earliest first.
std::vector<Occasion> dueOccasions(const QList<SavedPerson> &people, const ReminderChoices &choices,
                                   const LocalDateTime &now, const SentCheck &sent);

// The next moment after `now` at which an occasion not sent yet falls due; nothing when
// none will within the year.
std::optional<LocalDateTime> nextDueMoment(const QList<SavedPerson> &people,
                                           const ReminderChoices &choices, const LocalDateTime &now,
                                           const SentCheck &sent);

} // namespace kestova
