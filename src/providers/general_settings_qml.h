// GeneralSettings as the views read it: the one instance start-up provides.
#pragma once

#include "providers/general_settings_provider.h"
#include "qml/qml_provided.h"

#include <QtQml/qqml.h>

namespace kestova {

struct GeneralSettingsForeign {
    Q_GADGET
    QML_FOREIGN(kestova::GeneralSettings)
    QML_NAMED_ELEMENT(GeneralSettings)
    QML_SINGLETON

public:
    static GeneralSettings *create(QQmlEngine *, QJSEngine *engine)
    {
        return providedToQml<GeneralSettings>(engine, "GeneralSettings");
    }
};

} // namespace kestova
