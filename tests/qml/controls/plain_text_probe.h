// The QML singleton PlainTextProbe of the controls' tests: what a control's text items
// make of a text handed in from outside (plainTextCheck()).
#pragma once

#include "support/plain_text_check.h"

#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqml.h>

namespace kestova::testing {

class PlainTextProbe : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QVariantMap check(QQuickItem *item, const QString &text,
                                  const QString &marker) const
    {
        return plainTextCheck(item, text, marker);
    }
};

} // namespace kestova::testing
