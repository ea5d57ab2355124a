// The lines "More about this date" must show, as the core computes them, for the
// end-to-end journey to hold the window's accessibility tree against. One line per
// line of the card, its name and its text separated by a tab: "hijri" (empty outside the
// Umm al-Qura table), "total" four times, "milestone" three times, and with a day,
// "ageOnDay" and "days". Times are read in the local zone (TZ).
// Usage: age_details_lines LANGUAGE BIRTH MOMENT [DAY], with BIRTH and DAY as
// YYYY-MM-DD and MOMENT as YYYY-MM-DDTHH:MM:SS.
#include "l10n/app_localizations.h"
#include "models/age_details.h"
#include "models/age_details_texts.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <QTextStream>

#include <memory>

using namespace kestova;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() < 4 || args.size() > 5) {
        err << "usage: age_details_lines LANGUAGE BIRTH MOMENT [DAY]\n";
        return 2;
    }
    const QString language = args[1];
    const QDate born = QDate::fromString(args[2], Qt::ISODate);
    const QDateTime moment = QDateTime::fromString(args[3], Qt::ISODate);
    const QDate day = args.size() == 5 ? QDate::fromString(args[4], Qt::ISODate) : QDate();
    if (!born.isValid() || !moment.isValid() || (args.size() == 5 && !day.isValid())) {
        err << "a date or a moment cannot be read\n";
        return 2;
    }
    const std::unique_ptr<AppLocalizations> table = lookupAppLocalizations(QLocale(language));
    const LocalDateTime birth = LocalDateTime::fromFields(born.year(), born.month(), born.day());
    const QDate today = moment.date();
    const QTime time = moment.time();
    const LocalDateTime now = LocalDateTime::fromFields(today.year(), today.month(), today.day(),
                                                        time.hour(), time.minute(), time.second());

    QTextStream out(stdout);
    const std::optional<HijriAge> hijri = hijriAge(born, today);
    out << "hijri\t" << (hijri ? hijriAgeText(*hijri, *table, language) : QString()) << '\n';
    for (const QString &line : totalsLines(ageTotals(birth, now), *table, language))
        out << "total\t" << line << '\n';
    for (const Milestone &milestone : nextMilestones(birth, today))
        out << "milestone\t" << milestoneText(milestone, *table, language) << '\n';
    if (day.isValid()) {
        const AgeOnDay on = ageOnDay(birth, day);
        out << "ageOnDay\t" << ageOnDayText(day, on.age, *table, language) << '\n';
        out << "days\t" << daysFromBirthText(on.days, *table, language) << '\n';
    }
    return 0;
}
