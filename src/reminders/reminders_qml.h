// Reminders as the views read it: the one instance start-up provides.
#pragma once

#include "qml/qml_provided.h"
#include "reminders/reminders.h"

#include <QtQml/qqml.h>

namespace kestova {

struct RemindersForeign {
    Q_GADGET
    QML_FOREIGN(kestova::Reminders)
    QML_NAMED_ELEMENT(Reminders)
    QML_SINGLETON

public:
    static Reminders *create(QQmlEngine *, QJSEngine *engine)
    {
        return providedToQml<Reminders>(engine, "Reminders");
    }
};

} // namespace kestova
