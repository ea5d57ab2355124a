// The control gallery: shows every control and the open date picker in English light
// and Arabic dark and writes a PNG of each into the folder named on the command line.
#include "support/shot_run.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(KestovaPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    kestova::testing::ShotRun run(argc, argv);
    QQuickWindow *window = run.status() == 0 ? run.load("qrc:/gallery/Gallery.qml") : nullptr;
    if (window == nullptr)
        return run.status();

    const char *pages[] = {"controls", "menu", "dialog", "years"};
    int written = 0;
    for (const kestova::testing::ShotLook &look : kestova::testing::kShotLooks) {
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
                // A tooltip waits for the pointer to move over its control.
                QTest::mouseMove(window, centre.toPoint());
                QTest::mouseMove(window, centre.toPoint() + QPoint(1, 0));
            }
            // Popups, tool tips and the state layers' fades settle.
            QTest::qWait(700);
            if (!run.save(
                    window,
                    QStringLiteral("%1-%2").arg(QLatin1String(page), QLatin1String(look.name))))
                return run.status();
            ++written;
        }
    }
    return written > 0 ? 0 : 1;
}
