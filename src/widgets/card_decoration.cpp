// Paints the result cards' gradient, border and corners.
#include "widgets/card_decoration.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cstddef>

namespace kestova {
namespace {

// Rows of the gradient filled at a time (see paint()).
constexpr qreal kFillBandHeight = 16;

} // namespace

CardDecoration::CardDecoration(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &CardDecoration::appearanceChanged, this, [this] { update(); });
}

template <typename T> void CardDecoration::assign(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    emit appearanceChanged();
}

void CardDecoration::setColor(const QColor &color)
{
    assign(color_, color);
}

void CardDecoration::setBorderColor(const QColor &color)
{
    assign(borderColor_, color);
}

void CardDecoration::setBorderWidth(qreal width)
{
    assign(borderWidth_, width);
}

void CardDecoration::setRadius(qreal radius)
{
    assign(radius_, radius);
}

void CardDecoration::setFilled(bool filled)
{
    assign(filled_, filled);
}

void CardDecoration::paint(QPainter *painter)
{
    const QRectF box(0, 0, width(), height());
    if (box.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);

    // The border lies inside the box, so its outer edge has the full radius.
    const qreal inset = borderWidth_ / 2;
    const QRectF outline = box.adjusted(inset, inset, -inset, -inset);
    QPainterPath shape;
    shape.addRoundedRect(outline, radius_ - inset, radius_ - inset);

    if (filled_) {
        QLinearGradient gradient(box.topLeft(), box.bottomRight());
        const auto last = static_cast<qreal>(kGradientAlphas.size() - 1);
        for (std::size_t i = 0; i < kGradientAlphas.size(); ++i) {
            QColor stop = color_;
            stop.setAlpha(kGradientAlphas[i]);
            gradient.setColorAt(static_cast<qreal>(i) / last, stop);
        }
        // In bands: Qt's raster engine hands a fill of more than about a hundred spans
        // to a pool of threads it starts for the purpose, two more threads for a few
        // small cells; a band's fill stays on this thread. The clip follows whole pixel
        // rows, so the pixels are the same as from one fill.
        painter->save();
        for (qreal top = 0; top < box.height(); top += kFillBandHeight) {
            painter->setClipRect(QRectF(0, top, box.width(), kFillBandHeight));
            painter->fillPath(shape, gradient);
        }
        painter->restore();
    }
    if (borderWidth_ > 0) {
        painter->setPen(QPen(borderColor_, borderWidth_));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(shape);
    }
}

} // namespace kestova
