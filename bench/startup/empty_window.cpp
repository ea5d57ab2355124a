// The floor of the start-up benchmark: an empty Qt Quick Controls window in the Material
// style, which stays open until it is told to end, as the programs held against it do.
// Its one small square is what tells its first frame apart, seen from outside, from a
// window mapped blank in the background colour.
// With --text the same window also shows one line of text ("0") in the style's font:
// what showing any text adds to the floor, a font engine, shaping and glyphs. The floor
// itself has read the system's font list already: the Material style does, for its font.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

#include <cstring>

int main(int argc, char *argv[])
{
    const bool withText = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    QByteArray window = "import QtQuick\nimport QtQuick.Controls\n"
                        "ApplicationWindow { width: 480; height: 800; visible: true\n"
                        "  Rectangle { width: 8; height: 8; color: palette.windowText }\n";
    if (withText)
        window += "  Label { x: 20; y: 20; text: \"0\" }\n";
    engine.loadData(window + "}");
    if (engine.rootObjects().isEmpty())
        return 1;
    return QGuiApplication::exec();
}
