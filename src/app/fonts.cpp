// Registers the embedded fonts and the family substitutions the views rely on.
#include "fonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdio>

namespace kestova {

void loadFonts()
{
    const QDir fonts(QStringLiteral(":/Kestova/fonts"));
    for (const QString &file : fonts.entryList(QDir::Files)) {
        if (QFontDatabase::addApplicationFont(fonts.filePath(file)) < 0)
            std::fprintf(stderr, "kestova: the font %s could not be loaded\n", qPrintable(file));
    }
    const QString openSans = QStringLiteral("Open Sans");
    const QString arabic = QStringLiteral("Noto Sans Arabic");
    QFont::insertSubstitution(QStringLiteral("OpenSans"), openSans);
    QFont::insertSubstitution(openSans, arabic);
    QFont::insertSubstitution(QStringLiteral("Metrophobic"), arabic);
    QFont font = QGuiApplication::font();
    font.setFamilies({openSans, arabic});
    QGuiApplication::setFont(font);
}

} // namespace kestova
