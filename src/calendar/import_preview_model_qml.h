// The import preview, seen from QML.
#pragma once

#include "calendar/import_preview_model.h"

#include <QtQml/qqml.h>

namespace kestova {

struct ImportPreviewModelForeign {
    Q_GADGET
    QML_FOREIGN(kestova::ImportPreviewModel)
    QML_NAMED_ELEMENT(ImportPreviewModel)
};

} // namespace kestova
