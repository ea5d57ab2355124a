// Start-up: the Qt application, the Material style and the root window, or one line of error.
#include "startup.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <exception>

// The views are a static QML module linked into the binary.
Q_IMPORT_QML_PLUGIN(KestovaPlugin)

namespace kestova {

int startup(int argc, char *argv[])
{
    try {
        QGuiApplication app(argc, argv);
        QGuiApplication::setApplicationName(QStringLiteral("Kestova"));
        QGuiApplication::setOrganizationName(QStringLiteral("Kestova"));
        QQuickStyle::setStyle(QStringLiteral("Material"));

        QQmlApplicationEngine engine;
        QObject::connect(
            &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
            [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
        engine.load(QUrl(QStringLiteral("qrc:/Kestova/app/MyApp.qml")));
        if (engine.rootObjects().isEmpty()) {
            std::fprintf(stderr, "kestova: the main window could not be created\n");
            return 1;
        }
        return QGuiApplication::exec();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "kestova: %s\n", error.what());
        return 1;
    }
}

} // namespace kestova
