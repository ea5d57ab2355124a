// Registers the embedded fonts the system lacks and the family substitutions the views
// rely on; the faces of other pages at their first use.
#include "fonts.h"

#include <QDir>
#include <QFileInfo>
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
    bool always; // registered even where the system has it
    // Where the Debian package that the embedded copy comes from installs the file.
    const char *systemFolder = nullptr;
};

// The files are the ones Debian's fonts-open-sans and fonts-noto-core install, so where
// the system has a family in a style it is the same face: registering it again would
// only cost start-up its reading and parsing. Open Sans Regular is the exception: the
// titles ask for Medium, which Open Sans lacks, and Qt gives a weight halfway between
// two faces to the one registered last; registered here, Regular is that face, as the
// titles have always been drawn.
constexpr std::array kEmbeddedFonts {
    EmbeddedFont {"OpenSans-Regular.ttf", "Open Sans", "Regular", true,
                  "/usr/share/fonts/truetype/open-sans"},
    EmbeddedFont {"OpenSans-Semibold.ttf", "Open Sans", "Semibold", false},
    EmbeddedFont {"OpenSans-Bold.ttf", "Open Sans", "Bold", false},
    EmbeddedFont {"NotoSansArabic-Regular.ttf", "Noto Sans Arabic", "Regular", false},
    EmbeddedFont {"NotoSansArabic-Bold.ttf", "Noto Sans Arabic", "Bold", false},
};

// Where the system lacks it, registered at its first use.
constexpr EmbeddedFont kSubtitleFont {"metrophobic-latin-400-normal.woff", "Metrophobic", "Regular",
                                      false};

bool systemHas(const EmbeddedFont &font)
{
    const QStringList styles = QFontDatabase::styles(QString::fromLatin1(font.family));
    return styles.contains(QString::fromLatin1(font.style), Qt::CaseInsensitive);
}

void registerFont(const EmbeddedFont &font)
{
    if (!font.always && systemHas(font))
        return;
    const QString file = QString::fromLatin1(font.file);
    // The font's own file where the system has it installed: Qt reads a file on disk in
    // place (mapped, and the same face as the system's), where the embedded copy would
    // be read whole into memory first.
    if (font.systemFolder != nullptr) {
        const QString installed = QDir(QString::fromLatin1(font.systemFolder)).filePath(file);
        if (QFileInfo(installed).isFile() && QFontDatabase::addApplicationFont(installed) >= 0)
            return;
    }
    if (QFontDatabase::addApplicationFont(QDir(QStringLiteral(":/Kestova/fonts")).filePath(file))
        < 0)
        std::fprintf(stderr, "kestova: the font %s could not be loaded\n", qPrintable(file));
}

} // namespace

void loadFonts()
{
    for (const EmbeddedFont &font : kEmbeddedFonts)
        registerFont(font);
    const QString openSans = QStringLiteral("Open Sans");
    const QString arabic = QStringLiteral("Noto Sans Arabic");
    QFont::insertSubstitution(QStringLiteral("OpenSans"), openSans);
    QFont::insertSubstitution(openSans, arabic);
    QFont::insertSubstitution(QStringLiteral("Metrophobic"), arabic);
    QFont font = QGuiApplication::font();
    font.setFamilies({openSans, arabic});
    QGuiApplication::setFont(font);
}

QString FontFaces::subtitleFamily()
{
    static const bool registered = (registerFont(kSubtitleFont), true);
    Q_UNUSED(registered);
    return QString::fromLatin1(kSubtitleFont.family);
}

QFont FontFaces::controls()
{
    QFont font;
    font.setFamilies(QGuiApplication::font().families());
    font.setPixelSize(14);
    return font;
}

QFont FontFaces::controlsAt(int pixelSize)
{
    QFont font = controls();
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace kestova
