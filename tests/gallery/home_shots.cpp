// Screenshots of the home page with a birth date chosen: English light and Arabic dark,
// each in a narrow (360) and a wide (1200) window, at the top of the page and scrolled
// down to "More about this date" with the age on a day, written into the folder named
// on the command line.
#include "support/shot_run.h"

#include <QGuiApplication>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(KestovaPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    kestova::testing::ShotRun run(argc, argv);
    QQuickWindow *window = run.status() == 0 ? run.load("qrc:/gallery/HomeShots.qml") : nullptr;
    if (window == nullptr)
        return run.status();

    for (const kestova::testing::ShotLook &look : kestova::testing::kShotLooks) {
        for (const int width : kestova::testing::kShotWidths) {
            QMetaObject::invokeMethod(window, "show",
                                      Q_ARG(QVariant, QString::fromLatin1(look.language)),
                                      Q_ARG(QVariant, look.dark), Q_ARG(QVariant, width));
            // The pointer rests off every control; the layout and colours settle.
            QTest::mouseMove(window, QPoint(window->width() - 2, window->height() - 2));
            QTest::qWait(500);
            const QString name = QStringLiteral("home-%1-%2")
                                     .arg(QLatin1String(look.name),
                                          QLatin1String(kestova::testing::shotSizeName(width)));
            if (!run.save(window, name))
                return run.status();
            QMetaObject::invokeMethod(window, "showDetails");
            QTest::qWait(500);
            if (!run.save(window, name + QStringLiteral("-details")))
                return run.status();
            QMetaObject::invokeMethod(window, "hideDetails");
        }
    }
    return 0;
}
