// The palette of seed colours for the views: `SeedPalette.colors` (ARGB values in the order
// shown), `SeedPalette.colorName(index, languageCode)`,
// `SeedPalette.toColor(argb)`, `SeedPalette.checkMarkColor(argb)`.
#pragma once

#include "qml/qml_provided.h"
#include "theme/palette_colors.h"
#include "theme/readable_color.h"

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqml.h>

namespace kestova {

class SeedPalette : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList colors READ colors CONSTANT)

public:
    using QObject::QObject;
    static SeedPalette *create(QQmlEngine *, QJSEngine *engine)
    {
        return providedToQml<SeedPalette>(engine, "SeedPalette");
    }

    static QVariantList colors()
    {
        QVariantList list;
        for (const PaletteColor &color : paletteColors())
            list.append(QVariant::fromValue(quint32(color.argb)));
        return list;
    }

    Q_INVOKABLE static QString colorName(int index, const QString &languageCode)
    {
        return index < 0 ? QString() : paletteColorName(std::size_t(index), languageCode);
    }
    Q_INVOKABLE static QColor toColor(quint32 argb) { return QColor::fromRgba(argb); }
    // The check mark on the chosen entry: white, or black where white would not show.
    Q_INVOKABLE static QColor checkMarkColor(quint32 argb)
    {
        return QColor::fromRgba(checkMarkOn(Argb(argb)));
    }
};

} // namespace kestova
