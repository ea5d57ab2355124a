// Where a reminder goes: the desktop's notifications, or a test's record of them. The
// texts are made before (reminderNotification), in the language in force.
#pragma once

#include "reminders/occasions.h"

#include <QObject>
#include <QString>
#include <QStringView>

namespace kestova {

struct ReminderNotification {
    QString personId; // whom "Open" shows
    QString title; // "Sara's birthday is in 3 days"
    QString body; // "Sara turns 31." and the weekday of the birthday
    QString openAction; // the label of the action that opens the person

    friend bool operator==(const ReminderNotification &, const ReminderNotification &) = default;
};

// The CLDR skeleton of the birthday's day in a reminder's body: weekday, day and month.
inline constexpr QStringView kReminderDaySkeleton = u"EEEEdMMMM";

// The notification of `occasion` as seen on `today`, in the language "ar" or "en".
ReminderNotification reminderNotification(const Occasion &occasion, QDate today,
                                          QStringView languageCode);

class Notifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Shows `notification`; false when nothing could show it (the occasion then stays
    // unsent and is tried again later).
    virtual bool notify(const ReminderNotification &notification) = 0;

signals:
    // The user chose "Open" on a reminder of this person.
    void openRequested(const QString &personId);
};

} // namespace kestova
