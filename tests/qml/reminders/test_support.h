// The QML module KestovaTest of the reminders' view tests: a notification service that
// records what it is asked to show and lets a test press "Open", and the root window's
// connection to the reminders made as start-up makes it.
#pragma once

#include "app/app_reminders.h"
#include "qml/qml_provided.h"
#include "reminders/notifier.h"
#include "reminders/reminders.h"

#include <QQmlEngine>
#include <QStringList>
#include <QWindow>
#include <QtQml/qqml.h>

namespace kestova::testing {

class RecordingNotifier final : public Notifier {
public:
    void notify(const ReminderNotification &notification, QObject *, Shown done) override
    {
        titles.append(notification.title);
        done(true);
    }
    void open(const QString &personId) { emit openRequested(personId); }

    QStringList titles;
};

class TestSupport : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    TestSupport(Reminders &reminders, RecordingNotifier &notifier)
        : reminders_(reminders)
        , notifier_(notifier)
    {
    }

    static TestSupport *create(QQmlEngine *, QJSEngine *engine)
    {
        return providedToQml<TestSupport>(engine, "TestSupport");
    }

    // What start-up does once the root window is made.
    Q_INVOKABLE void connectRoot(QObject *root)
    {
        openPeopleFromReminders(reminders_, qobject_cast<QWindow *>(root));
    }
    // "Open" pressed on a reminder of this person.
    Q_INVOKABLE void pressOpen(const QString &personId) { notifier_.open(personId); }
    // The titles of the notifications shown since the last call.
    Q_INVOKABLE QStringList takeShown() { return std::exchange(notifier_.titles, {}); }

private:
    Reminders &reminders_;
    RecordingNotifier &notifier_;
};

} // namespace kestova::testing
