// The reminders box: choices with their defaults, and the occasions already sent.
#include "reminders/reminder_book.h"

#include "providers/storage/box.h"

#include <algorithm>
#include <variant>

namespace kestova {

namespace {

// One box holds both the choices and the sent records, told apart by key alone: three fixed names,
// one "hijri/" key per person and one "sent/" key per occasion. These strings are the stored
// format, so changing one orphans what was saved under it.
const QString enabledKey = QStringLiteral("enabled");
const QString leadDaysKey = QStringLiteral("leadDays");
const QString whenClosedKey = QStringLiteral("whenClosed");
const QString hijriPrefix = QStringLiteral("hijri/");
const QString sentPrefix = QStringLiteral("sent/");

// A value holding anything but a bool gives the fallback.
bool boolOr(const storage::Value &value, bool fallback)
{
    const bool *stored = std::get_if<bool>(&value);
    return stored != nullptr ? *stored : fallback;
}

bool isLeadChoice(std::int64_t days)
{
    return std::ranges::find(kLeadDayChoices, days) != std::end(kLeadDayChoices);
}

} // namespace

ReminderBook::ReminderBook(storage::Box &box)
    : box_(box)
{
}

ReminderChoices ReminderBook::choices() const
{
    // A fresh ReminderChoices supplies the defaults: each field is passed as its own fallback.
    ReminderChoices choices;
    choices.enabled = boolOr(box_.get(enabledKey), choices.enabled);
    choices.whenClosed = boolOr(box_.get(whenClosedKey), choices.whenClosed);
    const storage::Value lead = box_.get(leadDaysKey);
    // A stored 5 is not among 0, 1, 3 and 7, so leadDays keeps its default of 0.
    if (const std::int64_t *days = std::get_if<std::int64_t>(&lead); days && isLeadChoice(*days))
        choices.leadDays = int(*days);
    for (const QString &key : box_.keys())
        if (key.startsWith(hijriPrefix) && boolOr(box_.get(key), false))
            choices.hijriPeople.insert(key.mid(hijriPrefix.size()));
    return choices;
}

bool ReminderBook::hijriChosen(const QString &personId) const
{
    return boolOr(box_.get(hijriPrefix + personId), false);
}

QFuture<void> ReminderBook::setEnabled(bool enabled)
{
    return box_.put(enabledKey, enabled);
}

QFuture<void> ReminderBook::setLeadDays(int days)
{
    // Written as std::int64_t because choices() accepts no other type for it; an unlisted number
    // becomes 0, no lead time.
    return box_.put(leadDaysKey, std::int64_t(isLeadChoice(days) ? days : 0));
}

QFuture<void> ReminderBook::setWhenClosed(bool whenClosed)
{
    return box_.put(whenClosedKey, whenClosed);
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
    // The key's presence alone decides; the stored moment matters only to forgetSentBefore.
    return box_.containsKey(sentPrefix + key.toString());
}

QFuture<void> ReminderBook::markSent(const OccasionKey &key, const LocalDateTime &sentAt)
{
    // The value is when the reminder was sent, not when it fell due, and the record's age counts
    // from it.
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
            // The removal's future is dropped, so the count is of removals requested. A record
            // exactly 366 days old is kept.
            box_.remove(key);
            ++removed;
        }
    }
    return removed;
}

} // namespace kestova
