// The reminders box: choices with their defaults, and the occasions already sent.
#include "reminders/reminder_book.h"

#include "providers/storage/box.h"

#include <variant>

namespace kestova {

namespace {

// Keeps reminder settings and sent records as flat string keys in one storage box, holding no copy
// of its own, so each getter reads the box afresh. Fixed keys carry what holds for everyone; a key
// ending in a slash is a prefix completed by a person id or an occasion's name. A setting of the
// wrong type or out of range counts as absent, leaving the default or an older key to decide.
// Setters return the box's future.
const QString enabledKey = QStringLiteral("enabled");
const QString timeKey = QStringLiteral("time");
const QString leadsKey = QStringLiteral("leads");
// The slash keeps the shared "leads" key from matching this prefix in choices().
const QString ownLeadsPrefix = QStringLiteral("leads/");
const QString legacyLeadDaysKey = QStringLiteral("leadDays");
const QString whenClosedKey = QStringLiteral("whenClosed");
const QString milestonesKey = QStringLiteral("milestones");
const QString hijriPrefix = QStringLiteral("hijri/");
const QString sentPrefix = QStringLiteral("sent/");

bool boolOr(const storage::Value &value, bool fallback)
{
    const bool *stored = std::get_if<bool>(&value);
    return stored != nullptr ? *stored : fallback;
}

// A stored set it can use: 0 (none), or bits of which at least one is a choice.
std::optional<LeadSet> leadSetOf(const storage::Value &value)
{
    // Negatives are refused before the unsigned conversion, which would turn them into high bits
    // that could pass as choices.
    const std::int64_t *bits = std::get_if<std::int64_t>(&value);
    if (bits == nullptr || *bits < 0)
        return std::nullopt;
    const LeadSet set = LeadSet::fromBits(std::uint64_t(*bits));
    // Stored 6 keeps only bit 1 and is usable; stored 4 masks to nothing and is refused, so it
    // cannot pass for a deliberate 0, no reminders.
    if (*bits != 0 && set.isEmpty())
        return std::nullopt;
    return set;
}

// The record an earlier version made of its one ahead reminder: ".../ahead/<id>".
QString legacyAheadRecord(const OccasionKey &key)
{
    OccasionKey onTheDay = key;
    onTheDay.leadDays = 0;
    // "<kind>/<year>/day/<id>": the word before the id becomes "ahead".
    const QString day = onTheDay.toString();
    // The 4 is the length of "day/": "birthday/2027/day/ab" has 20 characters, so 20 - 2 - 4 = 14
    // keeps "birthday/2027/".
    const qsizetype word = day.size() - key.personId.size() - 4;
    return sentPrefix + day.left(word) + QStringLiteral("ahead/") + key.personId;
}

} // namespace

ReminderBook::ReminderBook(storage::Box &box)
    : box_(box)
{
}

// Zero stands for no usable earlier lead, so a stored 0 and a missing record read alike.
int ReminderBook::legacyLeadDays() const
{
    const storage::Value lead = box_.get(legacyLeadDaysKey);
    const std::int64_t *days = std::get_if<std::int64_t>(&lead);
    return days != nullptr && *days > 0 && LeadSet::isChoice(int(*days)) ? int(*days) : 0;
}

ReminderChoices ReminderBook::choices() const
{
    ReminderChoices choices;
    choices.enabled = boolOr(box_.get(enabledKey), choices.enabled);
    choices.whenClosed = boolOr(box_.get(whenClosedKey), choices.whenClosed);
    choices.milestones = boolOr(box_.get(milestonesKey), choices.milestones);
    const storage::Value time = box_.get(timeKey);
    if (const std::int64_t *minute = std::get_if<std::int64_t>(&time);
        minute && *minute >= 0 && *minute < kMinutesPerDay)
        choices.minuteOfDay = int(*minute);
    // A usable current set wins even when empty; only without one does the earlier single lead
    // count, a stored 7 becoming on the day plus 7 days ahead.
    if (const std::optional<LeadSet> leads = leadSetOf(box_.get(leadsKey)))
        choices.leads = *leads;
    else if (const int legacy = legacyLeadDays(); legacy > 0)
        choices.leads = {0, legacy};
    for (const QString &key : box_.keys()) {
        // An own set that is empty is still inserted and silences that person, while an unusable
        // one is skipped and leaves them on the shared leads.
        if (key.startsWith(hijriPrefix) && boolOr(box_.get(key), false))
            choices.hijriPeople.insert(key.mid(hijriPrefix.size()));
        else if (key.startsWith(ownLeadsPrefix))
            if (const std::optional<LeadSet> own = leadSetOf(box_.get(key)))
                choices.ownLeads.insert(key.mid(ownLeadsPrefix.size()), *own);
    }
    return choices;
}

bool ReminderBook::hijriChosen(const QString &personId) const
{
    return boolOr(box_.get(hijriPrefix + personId), false);
}

std::optional<LeadSet> ReminderBook::ownLeads(const QString &personId) const
{
    return leadSetOf(box_.get(ownLeadsPrefix + personId));
}

QFuture<void> ReminderBook::setEnabled(bool enabled)
{
    return box_.put(enabledKey, enabled);
}

QFuture<void> ReminderBook::setMinuteOfDay(int minuteOfDay)
{
    // The remainder keeps the sign in C++, hence the second step: -30 becomes 1410, and 1500
    // becomes 60.
    const int minute = (minuteOfDay % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay;
    return box_.put(timeKey, std::int64_t(minute));
}

QFuture<void> ReminderBook::setLeads(LeadSet leads)
{
    return box_.put(leadsKey, std::int64_t(leads.bits()));
}

QFuture<void> ReminderBook::setOwnLeads(const QString &personId, std::optional<LeadSet> leads)
{
    // No value returns the person to the shared leads; an empty set is stored as 0 and means no
    // reminders for them.
    if (!leads)
        return box_.remove(ownLeadsPrefix + personId);
    return box_.put(ownLeadsPrefix + personId, std::int64_t(leads->bits()));
}

QFuture<void> ReminderBook::setWhenClosed(bool whenClosed)
{
    return box_.put(whenClosedKey, whenClosed);
}

QFuture<void> ReminderBook::setMilestones(bool milestones)
{
    return box_.put(milestonesKey, milestones);
}

QFuture<void> ReminderBook::setHijri(const QString &personId, bool chosen)
{
    // Not chosen is the default: the record goes rather than holding false.
    if (!chosen)
        return box_.remove(hijriPrefix + personId);
    return box_.put(hijriPrefix + personId, true);
}

bool ReminderBook::wasSent(const OccasionKey &key) const
{
    if (box_.containsKey(sentPrefix + key.toString()))
        return true;
    // The earlier record does not say how many days ahead it was, so it answers only for the lead
    // still stored under the earlier key.
    return key.leadDays > 0 && key.leadDays == legacyLeadDays()
        && box_.containsKey(legacyAheadRecord(key));
}

QFuture<void> ReminderBook::markSent(const OccasionKey &key, const LocalDateTime &sentAt)
{
    // The time stored here is what forgetSentBefore measures age by.
    return box_.put(sentPrefix + key.toString(), sentAt.microsecondsSinceEpoch());
}

int ReminderBook::forgetSentBefore(const LocalDateTime &now)
{
    // A year of 366 days: a record of last year's occasion a leap day early stays.
    const std::int64_t cutoff = now.add(-366 * kMicrosecondsPerDay).microsecondsSinceEpoch();
    int removed = 0;
    for (const QString &key : box_.keys()) {
        if (!key.startsWith(sentPrefix))
            continue;
        const storage::Value value = box_.get(key);
        const std::int64_t *sentAt = std::get_if<std::int64_t>(&value);
        // A record that does not say when is as good as old.
        if (sentAt == nullptr || *sentAt < cutoff) {
            // The removal's future is not waited for, so the result counts removals asked for.
            box_.remove(key);
            ++removed;
        }
    }
    return removed;
}

} // namespace kestova
