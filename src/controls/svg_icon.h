// A one-colour icon drawn from an SVG file: the shape of the drawing filled with
// `color`, at the item's size in device pixels. Drawn straight through Qt's SVG renderer
// rather than as an image, which would make Qt Quick's image loader load (and ask) every
// image plug-in installed before the first frame.
#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QSvgRenderer>
#include <QUrl>
#include <QtQml/qqml.h>

#include <memory>

namespace kestova {

class SvgIcon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    // A qrc: or file: address of an SVG file; empty draws nothing.
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // Drawn turned round, left for right (a directional icon in a right-to-left layout).
    Q_PROPERTY(bool mirror READ mirror WRITE setMirror NOTIFY mirrorChanged)

public:
    explicit SvgIcon(QQuickItem *parent = nullptr);

    QUrl source() const { return source_; }
    void setSource(const QUrl &source);
    QColor color() const { return color_; }
    void setColor(const QColor &color);
    bool mirror() const { return mirror_; }
    void setMirror(bool mirror);

    void paint(QPainter *painter) override;

signals:
    void sourceChanged();
    void colorChanged();
    void mirrorChanged();

private:
    QUrl source_;
    QColor color_;
    bool mirror_ = false;
    std::unique_ptr<QSvgRenderer> renderer_;
};

} // namespace kestova
