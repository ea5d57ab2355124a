// The control gallery: shows every control and the open date picker in English light
// and Arabic dark and writes a PNG of each into the folder named on the command line.
#include "app/fonts.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(KestovaPlugin)

namespace {

struct Look {
    const char *name;
    const char *language;
    bool dark;
};

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "kestova_gallery: cannot create %s\n", argv[1]);
        return 1;
    }
    QQuickStyle::setStyle(QStringLiteral("Material"));
    kestova::loadFonts();

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/gallery/Gallery.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (window == nullptr || !QTest::qWaitForWindowExposed(window))
        return 1;

    const Look looks[] = {{"en-light", "en", false}, {"ar-dark", "ar", true}};
    const char *pages[] = {"controls", "menu", "dialog", "years"};
    int written = 0;
    for (const Look &look : looks) {
        for (const char *page : pages) {
            QMetaObject::invokeMethod(
                window, "show", Q_ARG(QVariant, QString::fromLatin1(look.language)),
                Q_ARG(QVariant, look.dark), Q_ARG(QVariant, QString::fromLatin1(page)));
            QTest::qWait(300);
            QMetaObject::invokeMethod(window, "settle");
            // Park the pointer off every control, then on the one that shows hover.
            QTest::mouseMove(window, QPoint(window->width() - 2, window->height() - 2));
            if (auto *target = window->property("hoverTarget").value<QQuickItem *>()) {
                const QPointF centre
                    = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
                QTest::mouseMove(window, centre.toPoint());
            }
            // Popups, tool tips and the state layers' fades settle.
            QTest::qWait(700);
            const QString file = out.filePath(
                QStringLiteral("%1-%2.png").arg(QLatin1String(page), QLatin1String(look.name)));
            if (!window->grabWindow().save(file)) {
                std::fprintf(stderr, "kestova_gallery: cannot write %s\n", qPrintable(file));
                return 1;
            }
            std::printf("%s\n", qPrintable(file));
            ++written;
        }
    }
    return written > 0 ? 0 : 1;
}
