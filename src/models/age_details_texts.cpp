// The age details' texts through the string table's patterns.
#include "age_details_texts.h"

#include "calendar/date_format.h"
#include "l10n/app_localizations.h"
#include "l10n/plural_text.h"

namespace kestova {
namespace {

// Seconds milestones carry their count in single seconds, while their patterns ask for "billions":
// 2'000'000'000 divided by this gives 2, and integer division drops any remainder.
constexpr std::int64_t kBillion = 1'000'000'000;

// The shared path for a phrase with one number, so a pattern given here must name its placeholder
// "count". The value goes in as an integer, not as text, which leaves its digits and grouping to
// formatMessage.
QString count(const QString &pattern, std::int64_t value, QStringView languageCode)
{
    return formatMessage(pattern, languageCode, {{u"count", value}}, Digits::OfTheLanguage);
}

// Works in two passes: each unit becomes a phrase of its own, worded by its own number, and
// agePattern then only places the three finished phrases. A zero unit stays in the text, as in "0
// months".
QString ageText(std::int64_t years, std::int64_t months, std::int64_t days,
                const AppLocalizations &table, QStringView languageCode)
{
    return formatMessage(table.agePattern(), languageCode,
                         {{u"years", count(table.yearsPattern(), years, languageCode)},
                          {u"months", count(table.monthsPattern(), months, languageCode)},
                          {u"days", count(table.daysPattern(), days, languageCode)}});
}

} // namespace

QString milestoneDateText(QDate day, QStringView languageCode)
{
    // The order of day, month and year is the same for every language; only languageCode varies
    // what is written for them.
    return DateFormat::format(day.year(), day.month(), day.day(), u"d MMMM y", languageCode);
}

QString hijriAgeText(const HijriAge &age, const AppLocalizations &table, QStringView languageCode)
{
    // ageText takes three plain numbers because HijriAge holds fields while Age, in ageOnDayText,
    // has accessors; both end in the same wording.
    return ageText(age.years, age.months, age.days, table, languageCode);
}

QStringList totalsLines(const AgeTotals &totals, const AppLocalizations &table,
                        QStringView languageCode)
{
    // Each line is the whole age in one unit, not a part of a sum: 13,454 days and 1,922 weeks
    // (13,454 / 7) tell the same span. The order here is the order of the lines.
    return {count(table.monthsPattern(), totals.months, languageCode),
            count(table.weeksPattern(), totals.weeks, languageCode),
            count(table.daysPattern(), totals.days, languageCode),
            count(table.hoursPattern(), totals.hours, languageCode)};
}

QString milestoneText(const Milestone &milestone, const AppLocalizations &table,
                      QStringView languageCode)
{
    const QString date = milestoneDateText(milestone.date, languageCode);
    // The number's placeholder is a parameter because the seconds pattern calls it "billions" and
    // the others "count"; the date is common to all of them.
    const auto fill = [&](const QString &pattern, QStringView name, std::int64_t value) {
        return formatMessage(pattern, languageCode, {{name, value}, {u"date", date}},
                             Digits::OfTheLanguage);
    };
    // There is no default label, so a compiler that checks enum switches can point out a new kind.
    // A value that matches no case falls through to the empty string below.
    switch (milestone.kind) {
    case Milestone::Kind::Days:
        return fill(table.milestoneDaysPattern(), u"count", milestone.count);
    case Milestone::Kind::Months:
        return fill(table.milestoneMonthsPattern(), u"count", milestone.count);
    case Milestone::Kind::Seconds:
        return fill(table.milestoneSecondsPattern(), u"billions", milestone.count / kBillion);
    case Milestone::Kind::HijriYears:
        return fill(table.milestoneHijriYearsPattern(), u"count", milestone.count);
    }
    return {};
}

QString ageOnDayText(QDate day, const Age &age, const AppLocalizations &table,
                     QStringView languageCode)
{
    return formatMessage(
        table.ageOnDatePattern(), languageCode,
        {{u"date", milestoneDateText(day, languageCode)},
         {u"age", ageText(age.years(), age.months(), age.days(), table, languageCode)}});
}

QString daysFromBirthText(std::int64_t days, const AppLocalizations &table,
                          QStringView languageCode)
{
    return count(table.daysFromBirthPattern(), days, languageCode);
}

QString milestoneReminderText(const Milestone &milestone, const QString &name,
                              const AppLocalizations &table, QStringView languageCode)
{
    // Differs from the helper in milestoneText in what goes beside the number: the person's name
    // in place of the date, since the reminder speaks of today.
    const auto fill = [&](const QString &pattern, QStringView key, std::int64_t value) {
        return formatMessage(pattern, languageCode, {{u"name", name}, {key, value}},
                             Digits::OfTheLanguage);
    };
    switch (milestone.kind) {
    case Milestone::Kind::Days:
        return fill(table.milestoneReminderDaysPattern(), u"count", milestone.count);
    case Milestone::Kind::Months:
        return fill(table.milestoneReminderMonthsPattern(), u"count", milestone.count);
    case Milestone::Kind::Seconds:
        return fill(table.milestoneReminderSecondsPattern(), u"billions",
                    milestone.count / kBillion);
    case Milestone::Kind::HijriYears:
        // A caller has to expect this empty text and not take each milestone for a reminder.
        return {};
    }
    return {};
}

} // namespace kestova
