// The floor of the start-up benchmark: an empty Qt Quick Controls window in the Material
// style, which stays open until it is told to end, as the programs held against it do.
// Its one small square is what tells its first frame apart, seen from outside, from a
// window mapped blank in the background colour.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nimport QtQuick.Controls\n"
                    "ApplicationWindow { width: 480; height: 800; visible: true\n"
                    "  Rectangle { width: 8; height: 8; color: palette.windowText } }");
    if (engine.rootObjects().isEmpty())
        return 1;
    return QGuiApplication::exec();
}
