// The look every result cell shares: a linear gradient along the diagonal from the
// top-left to the bottom-right corner through four strengths of one colour, a thin
// border and round corners. Qt Quick's Rectangle has only vertical and horizontal
// gradients, hence a painted item. Without `filled` it is the border alone (the
// birth-date field's frame).
#pragma once

#include "theme/readable_color.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqml.h>

#include <array>

namespace kestova {

class CardDecoration : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    // The gradient's colour (the theme's primary); its own alpha is replaced.
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY appearanceChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY appearanceChanged)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth NOTIFY appearanceChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY appearanceChanged)
    Q_PROPERTY(bool filled READ filled WRITE setFilled NOTIFY appearanceChanged)

public:
    // The strengths of the colour at the four evenly spread stops; the readable text
    // colours are measured against the same ones.
    static constexpr std::array<int, 4> kGradientAlphas = kCardGradientAlphas;

    explicit CardDecoration(QQuickItem *parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor &color);
    QColor borderColor() const { return borderColor_; }
    void setBorderColor(const QColor &color);
    qreal borderWidth() const { return borderWidth_; }
    void setBorderWidth(qreal width);
    qreal radius() const { return radius_; }
    void setRadius(qreal radius);
    bool filled() const { return filled_; }
    void setFilled(bool filled);

    void paint(QPainter *painter) override;

signals:
    void appearanceChanged();

private:
    template <typename T> void assign(T &field, const T &value);

    QColor color_;
    QColor borderColor_;
    qreal borderWidth_ = 0.5;
    qreal radius_ = 15;
    bool filled_ = true;
};

} // namespace kestova
