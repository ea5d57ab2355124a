// Saved people as an iCalendar file (RFC 5545) and back, through libical: one all-day
// event a year per person, which any calendar application shows as the birthday.
#pragma once

#include "models/saved_person.h"
#include "peoplefiles/people_import.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>

namespace kestova {

// Every person as a yearly all-day VEVENT: UID "<id>@kestova" (the same at every
// export, so a calendar that imports the file again updates instead of doubling),
// SUMMARY `summaryPattern` with "%1" replaced by the name (the string table's
// birthdayEventSummary), DTSTAMP `stamp`. A 29 February birth repeats on the 60th day
// of the year: 29 February in leap years and 1 March in common ones, the day the
// countdown counts to.
QByteArray exportBirthdayCalendar(const QList<SavedPerson> &people, const QString &summaryPattern,
                                  const QDateTime &stamp);

// The yearly all-day events of a calendar file as people: the name from the summary
// without the word "birthday", the birth from the start date. Other events are counted
// as skipped; a line libical cannot parse, a line outside any component or a calendar
// that never ends fails the file. The file is read a line at a time: what it costs
// grows with its size alone, however deep its components nest.
ImportResult importBirthdayCalendar(QByteArrayView data, QDate today);

} // namespace kestova
