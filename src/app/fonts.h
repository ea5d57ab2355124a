// The fonts built into the binary, so the app looks the same on every machine.
#pragma once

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

public:
    using QObject::QObject;

    static QString subtitleFamily();
};

} // namespace kestova
