// The QML module KestovaTest of the root's tests: what they drive besides the app.
#pragma once

#include "qml/qml_provided.h"
#include "support/temporary_settings.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QQmlEngine>
#include <QtQml/qqml.h>

namespace kestova::testing {

// What the QML tests drive besides the app: the stand-in portal and the raw store.
class TestSupport : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit TestSupport(testing::TemporarySettings &settings)
        : settings_(settings)
    {
    }

    static TestSupport *create(QQmlEngine *, QJSEngine *engine)
    {
        return providedToQml<TestSupport>(engine, "TestSupport");
    }

    // Makes the stand-in portal announce a colour scheme (0 none, 1 dark, 2 light).
    Q_INVOKABLE void setPortalScheme(uint scheme)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/control"),
            QStringLiteral("org.kestova.PortalStandIn"), QStringLiteral("SetColorScheme"));
        call << scheme;
        QDBusConnection::sessionBus().call(call);
    }

    // The raw stored value of a settings key, as QML sees it (undefined for null).
    Q_INVOKABLE QVariant stored(const QString &key) const { return settings_.stored(key); }

private:
    testing::TemporarySettings &settings_;
};

} // namespace kestova::testing
