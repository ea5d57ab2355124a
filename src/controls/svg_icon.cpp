// Draws an SVG icon in one colour.
#include "controls/svg_icon.h"

#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QQuickWindow>

#include <cmath>

namespace kestova {
namespace {

// Keeps a parsed SVG renderer for the current source and paints it as a stencil filled with one
// colour. A new source replaces the renderer, while a change of colour or mirroring only schedules
// a repaint with the one already held. Painting does nothing while there is no valid renderer.
Q_LOGGING_CATEGORY(lcControls, "kestova.controls")

QString pathOf(const QUrl &url)
{
    // QSvgRenderer takes a file name, and Qt marks resource paths with a colon: qrc:/icons/a.svg
    // becomes :/icons/a.svg.
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    if (url.isLocalFile())
        return url.toLocalFile();
    // Any other scheme gives an empty path, for which setSource() creates no renderer.
    return url.scheme().isEmpty() ? url.path() : QString();
}

} // namespace

SvgIcon::SvgIcon(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
}

void SvgIcon::setSource(const QUrl &source)
{
    if (source_ == source)
        return;
    source_ = source;
    renderer_.reset();
    const QString path = pathOf(source);
    if (!path.isEmpty()) {
        renderer_ = std::make_unique<QSvgRenderer>(path);
        if (!renderer_->isValid()) {
            qCWarning(lcControls, "SvgIcon: cannot draw %s", qPrintable(source.toString()));
            renderer_.reset();
        }
    }
    update();
    emit sourceChanged();
}

void SvgIcon::setColor(const QColor &color)
{
    if (color_ == color)
        return;
    color_ = color;
    update();
    emit colorChanged();
}

void SvgIcon::setMirror(bool mirror)
{
    if (mirror_ == mirror)
        return;
    mirror_ = mirror;
    update();
    emit mirrorChanged();
}

void SvgIcon::paint(QPainter *painter)
{
    if (!renderer_ || width() <= 0 || height() <= 0)
        return;
    // The drawing is made at the device's pixels and then filled with the colour where
    // it covers, so its edges keep their antialiasing in the icon's colour.
    const qreal ratio = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
    // Rounding up keeps a fractional edge: 16.5 units at a ratio of 1.5 make 24.75, so 25 pixels.
    QImage image(QSize(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter drawing(&image);
    renderer_->render(&drawing);
    drawing.setCompositionMode(QPainter::CompositionMode_SourceIn);
    drawing.fillRect(image.rect(), color_);
    // The painter has to let go of the image before it is mirrored or drawn.
    drawing.end();
    if (mirror_)
        image.mirror(true, false);
    image.setDevicePixelRatio(ratio);
    painter->drawImage(QRectF(0, 0, width(), height()), image);
}

} // namespace kestova
