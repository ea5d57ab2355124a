// The palette of seed colours for the views: `SeedPalette.colors` (ARGB values in the order
// shown), `SeedPalette.colorName(index, languageCode)`,
// `SeedPalette.toColor(argb)`.
#pragma once

#include "theme/palette_colors.h"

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
    // The check mark on the chosen entry: white on every seed colour.
    Q_PROPERTY(QColor checkMarkColor READ checkMarkColor CONSTANT)

public:
    using QObject::QObject;

    static QVariantList colors()
    {
        QVariantList list;
        for (const PaletteColor &color : paletteColors())
            list.append(QVariant::fromValue(quint32(color.argb)));
        return list;
    }
    static QColor checkMarkColor() { return QColor(Qt::white); }

    Q_INVOKABLE static QString colorName(int index, const QString &languageCode)
    {
        return index < 0 ? QString() : paletteColorName(std::size_t(index), languageCode);
    }
    Q_INVOKABLE static QColor toColor(quint32 argb) { return QColor::fromRgba(argb); }
};

} // namespace kestova
