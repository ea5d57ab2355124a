// Occasions from the saved people: Gregorian birthdays as the countdown places them,
// Hijri ones through the month-start table.
#include "reminders/occasions.h"

#include "calendar/hijri_calendar.h"

#include <algorithm>
#include <tuple>

namespace kestova {

QString OccasionKey::toString() const
{
    if (kind == OccasionKind::Milestone)
        return QStringLiteral("milestone/%1/%2").arg(milestone, personId);
    const QString lead
        = leadDays == 0 ? QStringLiteral("day") : QStringLiteral("ahead%1").arg(leadDays);
    return QStringLiteral("%1/%2/%3/%4")
        .arg(kind == OccasionKind::Birthday ? u"birthday" : u"hijri")
        .arg(year)
        .arg(lead, personId);
}

namespace {

LocalDateTime at(QDate day, int minuteOfDay = 0)
{
    return LocalDateTime::fromFields(day.year(), day.month(), day.day(), minuteOfDay / 60,
                                     minuteOfDay % 60);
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
                  int year, QDate birthday, std::int64_t turns, const QList<int> &leadDays,
                  int minuteOfDay, const Window &window)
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
    // Each reminder falls due at the chosen minute of its day and ends at the start of
    // `endsOn`.
    const auto add = [&](int lead, QDate remindOn, QDate endsOn) {
        // Over by the date alone: it ended at the start of a day not after today.
        if (!window.remindsBy(remindOn) || endsOn <= today)
            return;
        Occasion occasion {.key = {person.id, year, kind, lead},
                           .name = person.name,
                           .birthday = birthday,
                           .remindOn = remindOn,
                           .turns = turns,
                           .dueAt = at(remindOn, minuteOfDay),
                           .endsAt = at(endsOn)};
        if (now.isBefore(occasion.endsAt))
            out.push_back(std::move(occasion));
    };
    // Ascending: each ahead reminder ends where the next nearer one's day begins.
    QDate nearer = birthday;
    for (const int lead : leadDays) {
        if (lead == 0) {
            add(0, birthday, birthday.addDays(1));
            continue;
        }
        const QDate remindOn = birthday.addDays(-lead);
        add(lead, remindOn, nearer);
        nearer = remindOn;
    }
}

// Whether a nearer ahead reminder of the same birthday went out already (under a set
// chosen before): this one's moment is then past, and it could only repeat that news.
bool nearerSent(const OccasionKey &key, const SentCheck &sent)
{
    OccasionKey nearer = key;
    for (const int lead : kLeadDayChoices) {
        if (lead <= 0 || lead >= key.leadDays)
            continue;
        nearer.leadDays = lead;
        if (sent(nearer))
            return true;
    }
    return false;
}

// "days10000", "months400", "seconds1000000000": a milestone as its occasion is named.
QString milestoneName(const Milestone &milestone)
{
    const char16_t *kind = u"days";
    switch (milestone.kind) {
    case Milestone::Kind::Days:
        break;
    case Milestone::Kind::Months:
        kind = u"months";
        break;
    case Milestone::Kind::Seconds:
        kind = u"seconds";
        break;
    case Milestone::Kind::HijriYears:
        kind = u"hijriyears";
        break;
    }
    return QString::fromUtf16(kind) + QString::number(milestone.count);
}

// A milestone's occasion on its day, due at the chosen minute until the day ends.
void addMilestones(std::vector<Occasion> &out, const SavedPerson &person, int minuteOfDay,
                   const Window &window)
{
    const QDate last = window.lastRemindDay.value_or(window.today.addDays(400));
    const LocalDateTime born = at(person.birth);
    for (const Milestone &milestone : milestonesBetween(born, window.today, last)) {
        Occasion occasion {.key = {person.id, milestone.date.year(), OccasionKind::Milestone, 0,
                                   milestoneName(milestone)},
                           .name = person.name,
                           .birthday = milestone.date,
                           .remindOn = milestone.date,
                           .turns = 0,
                           .milestone = milestone,
                           .dueAt = at(milestone.date, minuteOfDay),
                           .endsAt = at(milestone.date.addDays(1))};
        if (window.now.isBefore(occasion.endsAt))
            out.push_back(std::move(occasion));
    }
}

bool earlier(const Occasion &a, const Occasion &b)
{
    return std::tie(a.dueAt, a.name, a.key.personId, a.key.kind, a.key.leadDays, a.key.milestone)
        < std::tie(b.dueAt, b.name, b.key.personId, b.key.kind, b.key.leadDays, b.key.milestone);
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
    // Mostly this year's and next year's of each person at each lead time; bounded by
    // a reminder day, a few.
    const QList<int> defaultLeads = choices.leads.days();
    if (!lastRemindDay)
        occasions.reserve(std::size_t(people.size() + choices.hijriPeople.size()) * 2
                          * std::size_t(std::max<qsizetype>(1, defaultLeads.size())));

    const QDate today(int(now.year()), now.month(), now.day());
    const Window window {now, today, lastRemindDay};
    const std::optional<HijriDate> hijriToday
        = HijriCalendar::fromGregorian(today.year(), today.month(), today.day());
    // Last year's reminders may still be due early in January (a lead time reaches back
    // over the year's end), next year's stand within a year of now.
    for (const SavedPerson &person : people) {
        const auto own = choices.ownLeads.constFind(person.id);
        const QList<int> leads = own == choices.ownLeads.cend() ? defaultLeads : own->days();
        // No reminder for this person: none of either calendar.
        if (leads.isEmpty())
            continue;
        for (int year = today.year() - 1; year <= today.year() + 1; ++year)
            addOccasions(occasions, person, OccasionKind::Birthday, year,
                         gregorianBirthday(person.birth, year), year - person.birth.year(), leads,
                         choices.minuteOfDay, window);
        if (choices.milestones)
            addMilestones(occasions, person, choices.minuteOfDay, window);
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
                         year - born->year, leads, choices.minuteOfDay, window);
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
    // A reminder whose day is after today is not due: any minute of a later day comes
    // after every moment of today.
    std::vector<Occasion> due;
    const QDate today(int(now.year()), now.month(), now.day());
    for (Occasion &occasion : unorderedOccasions(people, choices, now, today))
        if (!now.isBefore(occasion.dueAt) && !sent(occasion.key) && !nearerSent(occasion.key, sent))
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
            && !sent(occasion.key) && !nearerSent(occasion.key, sent))
            next = occasion.dueAt;
    return next;
}

} // namespace kestova
