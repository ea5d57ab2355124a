// The lines of the "More about this date" card and of a milestone's reminder, in the
// language of the table given, with the language's digits grouped as it groups them.
#pragma once

#include "models/age_details.h"
#include "time/local_date_time.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace kestova {

class AppLocalizations;

// "21 July 2017", "٢١ يوليو ٢٠١٧".
QString milestoneDateText(QDate day, QStringView languageCode);

// "38 years, 0 months, 12 days".
QString hijriAgeText(const HijriAge &age, const AppLocalizations &table, QStringView languageCode);

// "441 months", "1,922 weeks", "13,454 days", "322,906 hours".
QStringList totalsLines(const AgeTotals &totals, const AppLocalizations &table,
                        QStringView languageCode);

// "10,000 days on 21 July 2017".
QString milestoneText(const Milestone &milestone, const AppLocalizations &table,
                      QStringView languageCode);

// "On 1 January 2030: 39 years, 9 months, 27 days".
QString ageOnDayText(QDate day, const Age &age, const AppLocalizations &table,
                     QStringView languageCode);

// "14,547 days after the birth date".
QString daysFromBirthText(std::int64_t days, const AppLocalizations &table,
                          QStringView languageCode);

// "Sara is 10,000 days old today"; "" for a kind no reminder tells of (the Hijri years,
// which the Hijri birthday's reminder tells).
QString milestoneReminderText(const Milestone &milestone, const QString &name,
                              const AppLocalizations &table, QStringView languageCode);

} // namespace kestova
