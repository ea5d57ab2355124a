// The views' way to the browser: `WebPages.open(address)` checks the address and hands
// it to the opener start-up gave (the registered plug-in) without waiting; a refusal or a
// failure is one line on standard error (kestova.platform), never an exception in QML and
// never a dialog.
#pragma once

#include "platform/url_launcher.h"
#include "platform/web_address.h"
#include "qml/qml_provided.h"

#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

#include <memory>
#include <utility>

namespace kestova {

class WebPages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString privacyPolicyAddress READ privacyPolicyAddress CONSTANT)

public:
    // A null opener refuses every address with a line on standard error.
    explicit WebPages(std::shared_ptr<UrlLauncher> launcher, QObject *parent = nullptr)
        : QObject(parent)
        , launcher_(std::move(launcher))
    {
    }
    static WebPages *create(QQmlEngine *, QJSEngine *engine)
    {
        return providedToQml<WebPages>(engine, "WebPages");
    }

    static QString privacyPolicyAddress() { return kestova::privacyPolicyAddress(); }

    Q_INVOKABLE void open(const QString &address) const
    {
        openWebAddress(address, launcher_.get());
    }

private:
    std::shared_ptr<UrlLauncher> launcher_;
};

} // namespace kestova
