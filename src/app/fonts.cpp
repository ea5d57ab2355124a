// Registers the embedded fonts the system lacks and the family substitutions the views
// rely on.
#include "fonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

#include <array>
#include <cstdio>

namespace kestova {
namespace {

struct EmbeddedFont {
    const char *file; // in :/Kestova/fonts
    const char *family;
    const char *style;
    bool firstFrame; // drawn on the home page
};

// The files are the ones Debian's fonts-open-sans and fonts-noto-core install, so where
// the system has a family in a style it is the same face: registering it again would
// only cost start-up its reading and parsing.
constexpr std::array kEmbeddedFonts {
    EmbeddedFont {"OpenSans-Regular.ttf", "Open Sans", "Regular", true},
    EmbeddedFont {"OpenSans-Semibold.ttf", "Open Sans", "Semibold", true},
    EmbeddedFont {"OpenSans-Bold.ttf", "Open Sans", "Bold", true},
    EmbeddedFont {"NotoSansArabic-Regular.ttf", "Noto Sans Arabic", "Regular", true},
    EmbeddedFont {"NotoSansArabic-Bold.ttf", "Noto Sans Arabic", "Bold", true},
    // The settings page's switch subtitles only.
    EmbeddedFont {"metrophobic-latin-400-normal.woff", "Metrophobic", "Regular", false},
};

bool systemHas(const EmbeddedFont &font)
{
    const QStringList styles = QFontDatabase::styles(QString::fromLatin1(font.family));
    return styles.contains(QString::fromLatin1(font.style), Qt::CaseInsensitive);
}

void registerFonts(bool firstFrame)
{
    const QDir fonts(QStringLiteral(":/Kestova/fonts"));
    for (const EmbeddedFont &font : kEmbeddedFonts) {
        if (font.firstFrame != firstFrame || systemHas(font))
            continue;
        const QString file = QString::fromLatin1(font.file);
        if (QFontDatabase::addApplicationFont(fonts.filePath(file)) < 0)
            std::fprintf(stderr, "kestova: the font %s could not be loaded\n", qPrintable(file));
    }
}

} // namespace

void loadFonts()
{
    registerFonts(true);
    const QString openSans = QStringLiteral("Open Sans");
    const QString arabic = QStringLiteral("Noto Sans Arabic");
    QFont::insertSubstitution(QStringLiteral("OpenSans"), openSans);
    QFont::insertSubstitution(openSans, arabic);
    QFont::insertSubstitution(QStringLiteral("Metrophobic"), arabic);
    QFont font = QGuiApplication::font();
    font.setFamilies({openSans, arabic});
    QGuiApplication::setFont(font);
}

void loadLaterFonts()
{
    registerFonts(false);
}

void loadAllFonts()
{
    loadFonts();
    loadLaterFonts();
}

} // namespace kestova
