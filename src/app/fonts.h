// The fonts built into the binary, so the app looks the same on every machine.
#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

namespace kestova {

// Registers the embedded fonts the home page draws with (Open Sans, Noto Sans Arabic)
// where the system lacks them, makes the family name "OpenSans" reach Open Sans, sets
// Open Sans as the application font and lets Arabic text fall back to Noto Sans Arabic.
// Needs a QGuiApplication.
void loadFonts();

// The faces only some pages draw with, registered the first time a view asks for their
// family: registering a font has every text laid out again, which the home page should
// not pay for at start.
class FontFaces : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Fonts)
    QML_SINGLETON

    // The settings page's switch subtitles (Metrophobic).
    Q_PROPERTY(QString subtitleFamily READ subtitleFamily CONSTANT)
    // The window's font, which its controls inherit: the application font's families at
    // 14 px, only those two set, so that each kind of control keeps its own weight.
    Q_PROPERTY(QFont controls READ controls CONSTANT)

public:
    using QObject::QObject;

    static QString subtitleFamily();
    static QFont controls();
    // The window's font at another size, for a text made before it is in the window
    // (a repeater's cell), which would otherwise be laid out in the platform's font
    // first and again once it is in place.
    Q_INVOKABLE static QFont controlsAt(int pixelSize);
};

} // namespace kestova
