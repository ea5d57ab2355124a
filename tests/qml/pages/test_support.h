// The QML module KestovaTest of the page tests: what they drive besides the pages.
#pragma once

#include "platform/system_appearance.h"
#include "platform/system_locale.h"
#include "platform/url_launcher.h"
#include "qml/qml_provided.h"
#include "reminders/reminder_book.h"
#include "support/temporary_settings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QQmlEngine>
#include <QtQml/qqml.h>

namespace kestova::testing {

// The system's preferred locales, as a test sets them.
class SwitchableSystemLocales final : public SystemLocales {
public:
    QStringList preferredLocales() const override { return locales; }
    QStringList locales {QStringLiteral("en-US")};
};

// What the QML tests drive besides the pages: the system's appearance and languages,
// the raw store, and the addresses handed to the browser opener.
class TestSupport : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    TestSupport(testing::TemporarySettings &settings, FixedSystemAppearance &appearance,
                SwitchableSystemLocales &locales, RecordingUrlLauncher &launcher)
        : settings_(settings)
        , appearance_(appearance)
        , locales_(locales)
        , launcher_(launcher)
    {
    }

    static TestSupport *create(QQmlEngine *, QJSEngine *engine)
    {
        return providedToQml<TestSupport>(engine, "TestSupport");
    }

    Q_INVOKABLE void setSystemDark(bool dark) { appearance_.setDark(dark); }
    // Takes effect when the window next resolves its language (a settings change).
    Q_INVOKABLE void setSystemLocales(const QStringList &locales) { locales_.locales = locales; }
    // What the desktop does after its languages changed: Qt sends the application a
    // locale change.
    Q_INVOKABLE void announceLocaleChange()
    {
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }
    // Writes a raw language code into the store, as an older or edited file may hold it.
    Q_INVOKABLE void storeLanguageCode(const QString &code)
    {
        // The store completes its writes through the event loop, as start-up waits.
        QFuture<void> written = settings_.store()
                                    .box(GeneralSettings::boxName)
                                    .put(GeneralSettings::languageCodeKey, code);
        while (!written.isFinished())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    // The raw stored value of a settings key, as QML sees it (undefined for null).
    Q_INVOKABLE QVariant stored(const QString &key) const { return settings_.stored(key); }

    // The raw stored value of a key of the reminders' box (open once Reminders is ready).
    Q_INVOKABLE QVariant storedReminder(const QString &key) const
    {
        return settings_.stored(ReminderBook::boxName, key);
    }
    // The keys the settings box holds.
    Q_INVOKABLE QStringList settingsKeys() const
    {
        QStringList keys = settings_.store().box(GeneralSettings::boxName).keys();
        keys.sort();
        return keys;
    }
    // Whether the closed-app switch's login entry is in the temporary config folder.
    Q_INVOKABLE bool autostartEntryExists() const
    {
        return QFileInfo::exists(settings_.autostartPath());
    }

    // Every address handed to the opener since the last clearOpened().
    Q_INVOKABLE QStringList opened() const
    {
        QStringList urls;
        for (const QUrl &url : launcher_.opened)
            urls.append(url.toString());
        return urls;
    }
    Q_INVOKABLE void clearOpened() { launcher_.opened.clear(); }

private:
    testing::TemporarySettings &settings_;
    FixedSystemAppearance &appearance_;
    SwitchableSystemLocales &locales_;
    RecordingUrlLauncher &launcher_;
};

} // namespace kestova::testing
