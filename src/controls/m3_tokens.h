// The Material 3 measures the controls are drawn with: state-layer and disabled
// opacities, sizes, corner radii, the type scale and motion. One place, so that every
// control agrees with every other; colours come from Theme, never from here.
#pragma once

#include "theme/my_theme.h"

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqml.h>

namespace kestova {

class M3Tokens : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(M3)
    QML_SINGLETON

    // State layers: one at a time, the strongest state wins.
    Q_PROPERTY(qreal hoverOpacity READ hoverOpacity CONSTANT)
    Q_PROPERTY(qreal focusOpacity READ focusOpacity CONSTANT)
    Q_PROPERTY(qreal pressOpacity READ pressOpacity CONSTANT)
    Q_PROPERTY(qreal dragOpacity READ dragOpacity CONSTANT)
    // A disabled control shows its content at 0.38 and its container at 0.12.
    Q_PROPERTY(qreal disabledContentOpacity READ disabledContentOpacity CONSTANT)
    Q_PROPERTY(qreal disabledContainerOpacity READ disabledContainerOpacity CONSTANT)
    Q_PROPERTY(qreal scrimOpacity READ scrimOpacity CONSTANT)

    Q_PROPERTY(int touchTarget READ touchTarget CONSTANT)
    Q_PROPERTY(int stateLayerSize READ stateLayerSize CONSTANT)
    Q_PROPERTY(int iconSize READ iconSize CONSTANT)
    Q_PROPERTY(int focusRingWidth READ focusRingWidth CONSTANT)
    Q_PROPERTY(int focusRingOffset READ focusRingOffset CONSTANT)

    Q_PROPERTY(int cornerExtraSmall READ cornerExtraSmall CONSTANT)
    Q_PROPERTY(int cornerSmall READ cornerSmall CONSTANT)
    Q_PROPERTY(int cornerMedium READ cornerMedium CONSTANT)
    Q_PROPERTY(int cornerLarge READ cornerLarge CONSTANT)
    Q_PROPERTY(int cornerExtraLarge READ cornerExtraLarge CONSTANT)

    // Type scale: pixel sizes; the weights are Font.Normal except the "label" and the
    // "title medium" and "title small" styles, which are Font.Medium.
    Q_PROPERTY(int headlineLarge READ headlineLarge CONSTANT)
    Q_PROPERTY(int headlineSmall READ headlineSmall CONSTANT)
    Q_PROPERTY(int titleLarge READ titleLarge CONSTANT)
    Q_PROPERTY(int titleMedium READ titleMedium CONSTANT)
    Q_PROPERTY(int titleSmall READ titleSmall CONSTANT)
    Q_PROPERTY(int bodyLarge READ bodyLarge CONSTANT)
    Q_PROPERTY(int bodyMedium READ bodyMedium CONSTANT)
    Q_PROPERTY(int bodySmall READ bodySmall CONSTANT)
    Q_PROPERTY(int labelLarge READ labelLarge CONSTANT)

    // Motion: durations in ms, and the standard easing as a cubic Bézier for
    // Easing.BezierSpline.
    Q_PROPERTY(int durationShort READ durationShort CONSTANT)
    Q_PROPERTY(int durationMedium READ durationMedium CONSTANT)
    Q_PROPERTY(QVariantList standardEasing READ standardEasing CONSTANT)

    // The one colour that belongs to no scheme: nothing at all, for outlines without
    // a fill.
    Q_PROPERTY(QColor transparent READ transparent CONSTANT)

public:
    using QObject::QObject;

    static constexpr qreal hoverOpacity() { return 0.08; }
    static constexpr qreal focusOpacity() { return 0.10; }
    static constexpr qreal pressOpacity() { return 0.10; }
    static constexpr qreal dragOpacity() { return 0.16; }
    static constexpr qreal disabledContentOpacity() { return 0.38; }
    static constexpr qreal disabledContainerOpacity() { return 0.12; }
    static constexpr qreal scrimOpacity() { return kScrimOpacity; }

    static constexpr int touchTarget() { return 48; }
    static constexpr int stateLayerSize() { return 40; }
    static constexpr int iconSize() { return 24; }
    static constexpr int focusRingWidth() { return 3; }
    static constexpr int focusRingOffset() { return 2; }

    static constexpr int cornerExtraSmall() { return 4; }
    static constexpr int cornerSmall() { return 8; }
    static constexpr int cornerMedium() { return 12; }
    static constexpr int cornerLarge() { return 16; }
    static constexpr int cornerExtraLarge() { return 28; }

    static constexpr int headlineLarge() { return 32; }
    static constexpr int headlineSmall() { return 24; }
    static constexpr int titleLarge() { return 22; }
    static constexpr int titleMedium() { return 16; }
    static constexpr int titleSmall() { return 14; }
    static constexpr int bodyLarge() { return 16; }
    static constexpr int bodyMedium() { return 14; }
    static constexpr int bodySmall() { return 12; }
    static constexpr int labelLarge() { return 14; }

    static constexpr int durationShort() { return 100; }
    static constexpr int durationMedium() { return 250; }
    static QVariantList standardEasing() { return {0.2, 0.0, 0.0, 1.0, 1.0, 1.0}; }

    static QColor transparent() { return QColor(Qt::transparent); }
};

} // namespace kestova
