// The import preview, seen from QML.
#pragma once

#include "peoplefiles/import_preview_model.h"

#include <QAbstractItemModel>
#include <QtQml/qqml.h>

namespace kestova {

// Qt 6.4 describes no QAbstractItemModel to QML's tools (6.5 does), so a model made in
// QML would have a base they cannot resolve; this describes it, under no name.
struct AbstractItemModelForeign {
    Q_GADGET
    QML_FOREIGN(QAbstractItemModel)
    QML_ANONYMOUS
};

struct ImportPreviewModelForeign {
    Q_GADGET
    QML_FOREIGN(kestova::ImportPreviewModel)
    QML_NAMED_ELEMENT(ImportPreviewModel)
};

} // namespace kestova
