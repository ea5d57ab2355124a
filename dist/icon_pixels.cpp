// Build tool: turns the rendered window icon (a PNG) into the raw pixels the app hands
// the window, so that start-up decodes no image: Qt's image reader, even when told the
// format, loads every image plug-in installed to ask whether one claims it.
// Usage: icon_pixels IN.png OUT.argb
// OUT: width and height as 32-bit numbers, then the ARGB32 pixels row by row, all in the
// byte order of the machine that builds (and runs) the app.
#include <QFile>
#include <QImage>

#include <cstdint>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IN.png OUT.argb\n", argv[0]);
        return 2;
    }
    const QImage image
        = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) {
        std::fprintf(stderr, "icon_pixels: cannot read %s\n", argv[1]);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "icon_pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    const std::uint32_t size[2] = {std::uint32_t(image.width()), std::uint32_t(image.height())};
    bool written = out.write(reinterpret_cast<const char *>(size), sizeof size) == sizeof size;
    for (int y = 0; written && y < image.height(); ++y) {
        const auto row = qsizetype(image.width()) * 4;
        written = out.write(reinterpret_cast<const char *>(image.constScanLine(y)), row) == row;
    }
    if (!written || !out.flush()) {
        std::fprintf(stderr, "icon_pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
