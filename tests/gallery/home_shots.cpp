// Screenshots of the home page with a birth date chosen: English light and Arabic dark,
// each in a narrow (360) and a wide (1200) window, written into the folder named on
// the command line.
#include "app/fonts.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(KestovaPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "kestova_home_shots: cannot create %s\n", argv[1]);
        return 1;
    }
    QQuickStyle::setStyle(QStringLiteral("Material"));
    kestova::loadFonts();

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/gallery/HomeShots.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (window == nullptr || !QTest::qWaitForWindowExposed(window))
        return 1;

    struct Look {
        const char *name;
        const char *language;
        bool dark;
    };
    const Look looks[] = {{"en-light", "en", false}, {"ar-dark", "ar", true}};
    const int widths[] = {360, 1200};
    for (const Look &look : looks) {
        for (const int width : widths) {
            QMetaObject::invokeMethod(window, "show",
                                      Q_ARG(QVariant, QString::fromLatin1(look.language)),
                                      Q_ARG(QVariant, look.dark), Q_ARG(QVariant, width));
            // The pointer rests off every control; the layout and colours settle.
            QTest::mouseMove(window, QPoint(window->width() - 2, window->height() - 2));
            QTest::qWait(500);
            const QString file = out.filePath(
                QStringLiteral("home-%1-%2.png")
                    .arg(QLatin1String(look.name), QLatin1String(width < 800 ? "narrow" : "wide")));
            if (!window->grabWindow().save(file)) {
                std::fprintf(stderr, "kestova_home_shots: cannot write %s\n", qPrintable(file));
                return 1;
            }
            std::printf("%s\n", qPrintable(file));
        }
    }
    return 0;
}
