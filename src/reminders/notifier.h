// Where a reminder goes: the desktop's notifications, or a test's record of them. The
// texts are made before (reminderNotification), in the language in force.
#pragma once

#include "reminders/occasions.h"

#include <QObject>
#include <QString>
#include <QStringView>

#include <functional>

namespace kestova {

struct ReminderNotification {
    QString personId; // whom "Open" shows
    QString title; // "Sara's birthday is in 3 days", "Sara is 10,000 days old today"
    QString body; // "Sara turns 31." and the weekday of the birthday; a milestone's day
    QString openAction; // the label of the action that opens the person

    friend bool operator==(const ReminderNotification &, const ReminderNotification &) = default;
};

// The CLDR skeleton of the birthday's day in a reminder's body: weekday, day and month.
inline constexpr QStringView kReminderDaySkeleton = u"EEEEdMMMM";

// The notification of `occasion` as seen on `today`, in the language "ar" or "en".
ReminderNotification reminderNotification(const Occasion &occasion, QDate today,
                                          QStringView languageCode);

// `text` for a notification service that reads bodies as markup (its "body-markup"
// capability): every &, < and > shows as itself, so that a name such as
// "<a href=...>" is text, never a link or a style.
QString notificationMarkupEscaped(QStringView text);

class Notifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether the notification was shown.
    using Shown = std::function<void(bool shown)>;

    // Shows `notification` and calls `done` once with whether it was shown; false when
    // nothing could show it (the occasion then stays unsent and is tried again later).
    // The answer may come at once or later from the event loop, on this thread, and
    // never once `context` is destroyed (no context: always): the window's thread never
    // waits for the desktop.
    virtual void notify(const ReminderNotification &notification, QObject *context, Shown done) = 0;

signals:
    // The user chose "Open" on a reminder of this person.
    void openRequested(const QString &personId);
};

} // namespace kestova
