// The views' way to the browser: `WebPages.open(address)` checks the address and hands
// it to the registered opener without waiting; a refusal or a failure is one line on
// standard error (kestova.platform), never an exception in QML and never a dialog.
#pragma once

#include "platform/plugin_registry.h"
#include "platform/web_address.h"

#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

namespace kestova {

class WebPages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString privacyPolicyAddress READ privacyPolicyAddress CONSTANT)

public:
    using QObject::QObject;

    static QString privacyPolicyAddress() { return kestova::privacyPolicyAddress(); }

    Q_INVOKABLE static void open(const QString &address)
    {
        openWebAddress(address, PluginRegistry::instance().urlLauncher().get());
    }
};

} // namespace kestova
