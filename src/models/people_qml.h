// People as the views read it: the one instance start-up provides; its list model is a
// type QML knows but never makes.
#pragma once

#include "models/people.h"
#include "qml/qml_provided.h"

#include <QtQml/qqml.h>

namespace kestova {

struct PeopleForeign {
    Q_GADGET
    QML_FOREIGN(kestova::People)
    QML_NAMED_ELEMENT(People)
    QML_SINGLETON

public:
    static People *create(QQmlEngine *, QJSEngine *engine)
    {
        return providedToQml<People>(engine, "People");
    }
};

struct PeopleModelForeign {
    Q_GADGET
    QML_FOREIGN(kestova::PeopleModel)
    QML_NAMED_ELEMENT(PeopleModel)
    QML_UNCREATABLE("The people list comes from People.model.")
};

} // namespace kestova
