// The Material 3 elevation shadow of a rounded surface: a key shadow (30 % of the
// shadow colour) and an ambient one (15 %), whose offset, blur and spread grow with
// the elevation level as the design tokens give them for levels 0 to 5, and linearly
// in between, so that an elevation can animate. Painted on the CPU, so it looks the
// same under every scene-graph backend, the software one included.
//
// The item must extend `extent` beyond the surface on every side; the surface is the
// rectangle `extent` inside the item's edges.
#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqml.h>

namespace kestova {

// One CSS-style box shadow: offset downwards, Gaussian blur radius, spread.
struct BoxShadow {
    qreal offsetY = 0;
    qreal blur = 0;
    qreal spread = 0;
    qreal opacity = 0;
};

// The two shadows at elevation `level` (clamped to 0..5).
BoxShadow keyShadow(qreal level);
BoxShadow ambientShadow(qreal level);

class ElevationShadow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal level READ level WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // How far the highest level's shadow reaches beyond the surface.
    Q_PROPERTY(qreal extent READ extent CONSTANT)

public:
    explicit ElevationShadow(QQuickItem *parent = nullptr);

    qreal level() const { return level_; }
    void setLevel(qreal level);
    qreal radius() const { return radius_; }
    void setRadius(qreal radius);
    QColor color() const { return color_; }
    void setColor(const QColor &color);
    static constexpr qreal extent() { return 24; }

    void paint(QPainter *painter) override;

signals:
    void levelChanged();
    void radiusChanged();
    void colorChanged();

private:
    QImage shadowImage(const BoxShadow &shadow, const QSize &size) const;

    qreal level_ = 0;
    qreal radius_ = 0;
    QColor color_ = Qt::black;
};

} // namespace kestova
