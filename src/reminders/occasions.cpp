// Occasions from the saved people: Gregorian birthdays as the countdown places them,
// Hijri ones through the month-start table.
#include "reminders/occasions.h"

#include "calendar/hijri_calendar.h"

#include <algorithm>
#include <tuple>

namespace kestova {

QString OccasionKey::toString() const
{
    return QStringLiteral("%1/%2/%3/%4")
        .arg(kind == OccasionKind::Birthday ? u"birthday" : u"hijri")
        .arg(year)
        .arg(lead == OccasionLead::OnTheDay ? u"day" : u"ahead", personId);
}

namespace {

LocalDateTime at(QDate day, int hour)
{
    return LocalDateTime::fromFields(day.year(), day.month(), day.day(), hour);
}

// 29 February of a common year carries into 1 March, as LocalDateTime::fromFields does
// for the countdown.
QDate gregorianBirthday(QDate birth, int year)
{
    const QDate day(year, birth.month(), birth.day());
    return day.isValid() ? day : QDate(year, 3, 1);
}

// What the occasions are gathered for: at `now` and, with `lastRemindDay`, only those
// whose reminder day is not after it.
struct Window {
    const LocalDateTime &now;
    QDate today;
    std::optional<QDate> lastRemindDay;

    bool remindsBy(QDate remindOn) const { return !lastRemindDay || remindOn <= *lastRemindDay; }
};

void addOccasions(std::vector<Occasion> &out, const SavedPerson &person, OccasionKind kind,
                  int year, QDate birthday, std::int64_t turns, int leadDays, const Window &window)
{
    // The day of birth itself is no birthday.
    if (turns < 1)
        return;
    // Moments are placed in the zone only for the occasions the caller can use: a
    // reminder ends at the start of a day, so one whose day is before today is over by
    // the date alone (a book's worth of people has many such, last year's and this
    // year's already past), and a reminder day after the last one asked for rules out
    // the rest of the year without a moment placed.
    const QDate today = window.today;
    const LocalDateTime &now = window.now;
    if (birthday.addDays(1) < today)
        return;
    // Each reminder falls due at 09:00 of its day and ends at the start of `endsOn`.
    const auto add = [&](OccasionLead lead, QDate remindOn, QDate endsOn) {
        if (!window.remindsBy(remindOn))
            return;
        Occasion occasion {.key = {person.id, year, kind, lead},
                           .name = person.name,
                           .birthday = birthday,
                           .remindOn = remindOn,
                           .turns = turns,
                           .dueAt = at(remindOn, kReminderHour),
                           .endsAt = at(endsOn, 0)};
        if (now.isBefore(occasion.endsAt))
            out.push_back(std::move(occasion));
    };
    add(OccasionLead::OnTheDay, birthday, birthday.addDays(1));
    if (leadDays > 0 && birthday >= today)
        add(OccasionLead::Ahead, birthday.addDays(-leadDays), birthday);
}

bool earlier(const Occasion &a, const Occasion &b)
{
    return std::tie(a.dueAt, a.name, a.key.personId, a.key.kind, a.key.lead)
        < std::tie(b.dueAt, b.name, b.key.personId, b.key.kind, b.key.lead);
}

// Every occasion not over at `now`, in no order; with `lastRemindDay` only those whose
// reminder day is not after it. The run at login asks only for the few due among a
// whole book's worth.
std::vector<Occasion> unorderedOccasions(const QList<SavedPerson> &people,
                                         const ReminderChoices &choices, const LocalDateTime &now,
                                         std::optional<QDate> lastRemindDay = std::nullopt)
{
    std::vector<Occasion> occasions;
    if (!choices.enabled)
        return occasions;
    // Mostly this year's and next year's of each person, on the day and ahead; bounded
    // by a reminder day, a few.
    if (!lastRemindDay)
        occasions.reserve(std::size_t(people.size()) * (choices.leadDays > 0 ? 4 : 2)
                          + std::size_t(choices.hijriPeople.size()) * 4);

    const QDate today(int(now.year()), now.month(), now.day());
    const Window window {now, today, lastRemindDay};
    const std::optional<HijriDate> hijriToday
        = HijriCalendar::fromGregorian(today.year(), today.month(), today.day());
    // Last year's reminders may still be due early in January (a lead time reaches back
    // over the year's end), next year's stand within a year of now.
    for (const SavedPerson &person : people) {
        for (int year = today.year() - 1; year <= today.year() + 1; ++year)
            addOccasions(occasions, person, OccasionKind::Birthday, year,
                         gregorianBirthday(person.birth, year), year - person.birth.year(),
                         choices.leadDays, window);
        if (!hijriToday || !choices.hijriPeople.contains(person.id))
            continue;
        const std::optional<HijriDate> born = HijriCalendar::fromGregorian(
            person.birth.year(), person.birth.month(), person.birth.day());
        if (!born)
            continue;
        for (int year = hijriToday->year - 1; year <= hijriToday->year + 1; ++year) {
            const std::optional<int> length = HijriCalendar::monthLength(year, born->month);
            if (!length)
                continue;
            const std::optional<QDate> day
                = HijriCalendar::toGregorian({year, born->month, std::min(born->day, *length)});
            addOccasions(occasions, person, OccasionKind::HijriBirthday, year, *day,
                         year - born->year, choices.leadDays, window);
        }
    }
    return occasions;
}

} // namespace

HijriReminderAvailability hijriReminderAvailability(QDate birth, QDate today)
{
    if (birth < HijriCalendar::firstCoveredDay())
        return HijriReminderAvailability::BornBeforeTable;
    if (today > HijriCalendar::lastCoveredDay())
        return HijriReminderAvailability::TableEnded;
    return HijriReminderAvailability::Available;
}

std::vector<Occasion> occasionsFrom(const QList<SavedPerson> &people,
                                    const ReminderChoices &choices, const LocalDateTime &now)
{
    std::vector<Occasion> occasions = unorderedOccasions(people, choices, now);
    std::sort(occasions.begin(), occasions.end(), earlier);
    return occasions;
}

std::vector<Occasion> dueOccasions(const QList<SavedPerson> &people, const ReminderChoices &choices,
                                   const LocalDateTime &now, const SentCheck &sent)
{
    // A reminder whose day is after today is not due: 09:00 of a later day comes after
    // any moment of today.
    std::vector<Occasion> due;
    const QDate today(int(now.year()), now.month(), now.day());
    for (Occasion &occasion : unorderedOccasions(people, choices, now, today))
        if (!now.isBefore(occasion.dueAt) && !sent(occasion.key))
            due.push_back(std::move(occasion));
    std::sort(due.begin(), due.end(), earlier);
    return due;
}

std::optional<LocalDateTime> nextDueMoment(const QList<SavedPerson> &people,
                                           const ReminderChoices &choices, const LocalDateTime &now,
                                           const SentCheck &sent)
{
    // What was sent is asked only of an occasion earlier than the best found so far.
    std::optional<LocalDateTime> next;
    for (const Occasion &occasion : unorderedOccasions(people, choices, now))
        if (now.isBefore(occasion.dueAt) && (!next || occasion.dueAt.isBefore(*next))
            && !sent(occasion.key))
            next = occasion.dueAt;
    return next;
}

} // namespace kestova
