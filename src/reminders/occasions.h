// The occasions a reminder is sent for: a saved person's birthday, and their Hijri
// birthday where they asked for it, each on the day and at each lead time chosen, that
// many days ahead. Pure computation over the saved people, the choices and one reading
// of the clock; what was already sent is the caller's to say.
//
// Choices worth knowing:
// - A reminder falls due at the chosen minute of its day in local time (09:00 unless
//   the user chose another); a minute the clocks skip that day (02:30 on a
//   spring-forward night) falls due at the first moment after the gap, a minute they
//   repeat at its first occurrence, by LocalDateTime::fromFields' rule.
// - A reminder stays due until it has no point any more: an on-the-day one until the
//   day ends, an ahead one until the day of the next nearer reminder of the same set
//   begins (the birthday's day for the nearest). A start or a run later still sends
//   it; a start the day after does not send yesterday's news. So a lead chosen when
//   its day has passed (two weeks ahead, chosen three days before) is sent only while
//   no nearer reminder of the set has come, and its text names the days really left
//   ("in 3 days"), never the lead. One whose nearer reminder was already sent (under
//   the set chosen before) is not sent at all: it could only repeat that news.
// - A Gregorian birthday on 29 February falls on 1 March in a common year, as the
//   countdown has it. A Hijri birthday is the same day and month in each Umm al-Qura
//   year, the 30th falling on the 29th in a 29-day month; outside the years the table
//   covers there is none. A person's Hijri birthday has the same lead times as their
//   Gregorian one.
// - An occasion is named by (person, year, kind, lead days): the year is Gregorian for
//   a birthday and Hijri for a Hijri birthday, so each is sent once however often the
//   program starts.
// - Where chosen, a saved person's milestones (each 1,000 days from 10,000 on, each 100
//   months, 1, 2 and 3 billion seconds from the start of the birth day) are reminded of
//   on their day only, at the same minute, for everyone who has any reminder at all. A
//   milestone is named by its own count: "milestone/days10000/<id>".
#pragma once

#include "models/age_details.h"
#include "models/saved_person.h"
#include "time/local_date_time.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <vector>

namespace kestova {

enum class OccasionKind { Birthday, HijriBirthday, Milestone };

struct OccasionKey {
    QString personId;
    int year = 0;
    OccasionKind kind = OccasionKind::Birthday;
    int leadDays = 0; // 0 on the day, else that many days ahead
    QString milestone {}; // a milestone's kind and count, "days10000"; else empty

    // "birthday/2027/day/<id>", "hijri/1449/ahead7/<id>", "milestone/months400/<id>": how
    // the record is named.
    QString toString() const;

    friend bool operator==(const OccasionKey &, const OccasionKey &) = default;
};

// The lead times a user may choose, in days ahead; 0 is on the day itself.
inline constexpr int kLeadDayChoices[] = {0, 1, 3, 7, 14};

// A set of lead times out of kLeadDayChoices, stored as an integer whose bit n stands
// for n days ahead (bit 0: on the day). A day that is not a choice is never in the set.
// Default-made it is empty: no reminder at all.
class LeadSet {
public:
    constexpr LeadSet() = default;
    // Days that are not among kLeadDayChoices are left out.
    constexpr LeadSet(std::initializer_list<int> days)
    {
        for (const int day : days)
            insert(day);
    }
    static LeadSet fromDays(const QList<int> &days)
    {
        LeadSet set;
        for (const int day : days)
            set.insert(day);
        return set;
    }
    // The bits of the choices; any other bit is dropped.
    static constexpr LeadSet fromBits(std::uint64_t bits)
    {
        LeadSet set;
        set.bits_ = bits & choiceBits();
        return set;
    }
    // Every bit that stands for one of kLeadDayChoices.
    static constexpr std::uint64_t choiceBits()
    {
        std::uint64_t bits = 0;
        for (const int day : kLeadDayChoices)
            bits |= std::uint64_t(1) << day;
        return bits;
    }
    static constexpr bool isChoice(int days)
    {
        return std::find(std::begin(kLeadDayChoices), std::end(kLeadDayChoices), days)
            != std::end(kLeadDayChoices);
    }

    constexpr std::uint64_t bits() const { return bits_; }
    constexpr bool isEmpty() const { return bits_ == 0; }
    constexpr bool contains(int days) const
    {
        return isChoice(days) && (bits_ & (std::uint64_t(1) << days)) != 0;
    }
    constexpr void insert(int days)
    {
        if (isChoice(days))
            bits_ |= std::uint64_t(1) << days;
    }
    // The days in the set, ascending.
    QList<int> days() const
    {
        QList<int> out;
        for (const int day : kLeadDayChoices)
            if (contains(day))
                out.append(day);
        return out;
    }

    friend constexpr bool operator==(LeadSet, LeadSet) = default;

private:
    std::uint64_t bits_ = 0;
};

// The minute of the day a reminder falls due unless the user chose another: 09:00.
inline constexpr int kDefaultReminderMinute = 9 * 60;
inline constexpr int kMinutesPerDay = 24 * 60;

struct ReminderChoices {
    bool enabled = true;
    int minuteOfDay = kDefaultReminderMinute; // 0..1439, local time
    LeadSet leads {0}; // everyone's lead times unless they have their own
    // Person id -> that person's own lead times; an empty set: no reminders for them.
    QHash<QString, LeadSet> ownLeads {};
    bool whenClosed = false; // the reminder service while the app is closed
    bool milestones = false; // also the milestones of everyone reminded
    QSet<QString> hijriPeople {}; // ids of the people also reminded on their Hijri birthday

    // The lead times that hold for this person.
    LeadSet leadsOf(const QString &personId) const { return ownLeads.value(personId, leads); }

    friend bool operator==(const ReminderChoices &, const ReminderChoices &) = default;
};

struct Occasion {
    OccasionKey key;
    QString name;
    QDate birthday; // the Gregorian day the birthday falls on
    QDate remindOn; // the day of the reminder: the birthday, or the lead time before it
    std::int64_t turns = 0; // the age reached, in years of the occasion's calendar
    std::optional<Milestone> milestone {}; // what a milestone's occasion tells of
    LocalDateTime dueAt; // the chosen minute of remindOn
    LocalDateTime endsAt; // due until then (see above)
};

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
