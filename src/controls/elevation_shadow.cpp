// Material 3 elevation shadows painted as blurred rounded rectangles.
#include "elevation_shadow.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kestova {
namespace {

// Paints an elevation level as two soft shadows, a wide ambient one and a tighter key one over it.
// The level is turned into offset, blur and spread by interpolating between the token tables;
// shadowImage then draws the surface's shape as a mask, blurs it and tints it with the item's
// colour. The images are not kept but built again at each paint, so the setters only store a value
// and ask for an update. The item is larger than the surface by extent() on every side, which
// leaves the blur room to fade out.
struct Step {
    qreal offsetY, blur, spread;
};

// The design tokens' shadows of levels 0 to 5 (offset, blur, spread in px).
constexpr std::array<Step, 6> kKey {
    {{0, 0, 0}, {1, 2, 0}, {1, 2, 0}, {1, 3, 0}, {2, 3, 0}, {4, 4, 0}}};
constexpr std::array<Step, 6> kAmbient {
    {{0, 0, 0}, {1, 3, 1}, {2, 6, 2}, {4, 8, 3}, {6, 10, 4}, {8, 12, 6}}};

BoxShadow interpolate(const std::array<Step, 6> &steps, qreal level, qreal opacity)
{
    // Levels outside the tables take the values of the nearest end.
    level = std::clamp(level, 0.0, 5.0);
    // Capped at 4 so that the step above exists: level 5 uses steps 4 and 5 with t = 1. Ambient
    // level 2.5 lies halfway between steps 2 and 3, giving offset 3, blur 7 and spread 2.5.
    const auto lower = static_cast<std::size_t>(std::min(std::floor(level), 4.0));
    const qreal t = level - static_cast<qreal>(lower);
    const Step &a = steps[lower];
    const Step &b = steps[lower + 1];
    return {a.offsetY + (b.offsetY - a.offsetY) * t, a.blur + (b.blur - a.blur) * t,
            a.spread + (b.spread - a.spread) * t, opacity};
}

// One pass of a running-sum box blur of `radius` over rows (or columns) of `alpha`.
void boxBlur(std::vector<std::uint8_t> &alpha, int width, int height, int radius, bool rows)
{
    if (radius <= 0)
        return;
    const int lines = rows ? height : width;
    const int length = rows ? width : height;
    // The distance between neighbours in the buffer: 1 along a row, a whole row's width down a
    // column.
    const int stride = rows ? 1 : width;
    // The line is copied first, because the results overwrite it while the running sum still needs
    // the old values.
    std::vector<std::uint8_t> line(static_cast<std::size_t>(length));
    const int window = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        std::uint8_t *start = alpha.data() + (rows ? l * width : l);
        for (int i = 0; i < length; ++i)
            line[static_cast<std::size_t>(i)] = start[i * stride];
        int sum = 0;
        // Outside the image everything is clear.
        for (int i = 0; i <= radius && i < length; ++i)
            sum += line[static_cast<std::size_t>(i)];
        for (int i = 0; i < length; ++i) {
            // Dividing by the full window at the edges too counts pixels outside as clear: with
            // radius 1, a line starting 90, 90 gives 180 / 3 = 60 for its first pixel.
            start[i * stride] = static_cast<std::uint8_t>(sum / window);
            // Slides the window by one pixel, so the cost does not grow with the radius: with
            // radius 2, after pixel 5 is written, pixel 8 enters and pixel 3 leaves.
            const int enter = i + radius + 1;
            const int leave = i - radius;
            if (enter < length)
                sum += line[static_cast<std::size_t>(enter)];
            if (leave >= 0)
                sum -= line[static_cast<std::size_t>(leave)];
        }
    }
}

} // namespace

BoxShadow keyShadow(qreal level)
{
    return interpolate(kKey, level, 0.30);
}

BoxShadow ambientShadow(qreal level)
{
    return interpolate(kAmbient, level, 0.15);
}

ElevationShadow::ElevationShadow(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ElevationShadow::setLevel(qreal level)
{
    // An unchanged level causes neither a repaint nor a signal. The new value is stored before the
    // signal, so handlers read it; the other setters follow the same pattern.
    if (qFuzzyCompare(level_, level))
        return;
    level_ = level;
    update();
    emit levelChanged();
}

void ElevationShadow::setRadius(qreal radius)
{
    if (qFuzzyCompare(radius_, radius))
        return;
    radius_ = radius;
    update();
    emit radiusChanged();
}

void ElevationShadow::setColor(const QColor &color)
{
    if (color_ == color)
        return;
    color_ = color;
    update();
    emit colorChanged();
}

QImage ElevationShadow::shadowImage(const BoxShadow &shadow, const QSize &size) const
{
    // The surface, grown by the spread and moved down by the offset, as a coverage
    // mask; a Gaussian blur of sigma blur / 2 (as CSS box-shadow has it) is close to
    // three box blurs of the width below.
    QImage mask(size, QImage::Format_Alpha8);
    // A new QImage holds undefined pixels until it is filled.
    mask.fill(0);
    {
        // The enclosing block ends the painter before the mask's pixels are read.
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        const QRectF surface
            = QRectF(QPointF(0, 0), QSizeF(size))
                  .adjusted(extent(), extent(), -extent(), -extent())
                  .adjusted(-shadow.spread, -shadow.spread, shadow.spread, shadow.spread)
                  .translated(0, shadow.offsetY);
        // The corners grow with the spread, so the enlarged outline keeps an even distance from
        // the surface.
        const qreal r = std::max<qreal>(0, radius_ + shadow.spread);
        p.drawRoundedRect(surface, r, r);
    }
    const qreal sigma = shadow.blur / 2;
    // Three boxes of width w have the variance (w * w - 1) / 4; setting that to sigma squared
    // gives w, and the radius is (w - 1) / 2. Blur 12 means sigma 6, w about 12.04 and a radius of
    // 5.52, rounded to 6.
    const int boxRadius = static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2));
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(size.width() * size.height()));
    // Copied row by row, because QImage pads its scan lines while the blur expects rows without
    // gaps.
    for (int y = 0; y < size.height(); ++y)
        std::copy_n(mask.constScanLine(y), size.width(), alpha.begin() + y * size.width());
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(alpha, size.width(), size.height(), boxRadius, true);
        boxBlur(alpha, size.width(), size.height(), boxRadius, false);
    }

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const qreal opacity = shadow.opacity * color_.alphaF();
    for (int y = 0; y < size.height(); ++y) {
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const qreal a = alpha[static_cast<std::size_t>(y * size.width() + x)] / 255.0 * opacity;
            // The image format stores colours already multiplied by alpha. A fully covered pixel
            // of an opaque colour at opacity 0.15 gets alpha 38.
            out[x] = qPremultiply(qRgba(color_.red(), color_.green(), color_.blue(),
                                        static_cast<int>(std::lround(a * 255))));
        }
    }
    return image;
}

void ElevationShadow::paint(QPainter *painter)
{
    // Rounded up so that a fractional width or height is still covered.
    const QSize size(static_cast<int>(std::ceil(width())), static_cast<int>(std::ceil(height())));
    // An item no larger than its two margins has no surface left to cast a shadow.
    if (level_ <= 0 || size.isEmpty() || width() <= 2 * extent() || height() <= 2 * extent())
        return;
    painter->drawImage(QPointF(0, 0), shadowImage(ambientShadow(level_), size));
    painter->drawImage(QPointF(0, 0), shadowImage(keyShadow(level_), size));
}

} // namespace kestova
