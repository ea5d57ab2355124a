// PeopleFiles as the views read it: the one instance start-up provides.
#pragma once

#include "peoplefiles/people_files.h"
#include "qml/qml_provided.h"

#include <QtQml/qqml.h>

namespace kestova {

struct PeopleFilesForeign {
    Q_GADGET
    QML_FOREIGN(kestova::PeopleFiles)
    QML_NAMED_ELEMENT(PeopleFiles)
    QML_SINGLETON

public:
    static PeopleFiles *create(QQmlEngine *, QJSEngine *engine)
    {
        return providedToQml<PeopleFiles>(engine, "PeopleFiles");
    }
};

} // namespace kestova
