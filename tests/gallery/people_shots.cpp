// Screenshots of the People page: empty, with people, and with the add dialog open;
// English light and Arabic dark, each in a narrow (360) and a wide (1200) window,
// written into the folder named on the command line. The people live in a store in a
// temporary folder, and the clock is pinned so their next birthdays read the same on
// every run.
#include "models/people.h"
#include "support/shot_run.h"
#include "support/temporary_settings.h"
#include "time/app_clock.h"

#include <QDate>
#include <QGuiApplication>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(KestovaPlugin)

namespace {

using namespace kestova;

void fill(People &people)
{
    people.add(QStringLiteral("Sara Haddad"), QDate(1990, 5, 20));
    people.add(QStringLiteral("Omar Nasser"), QDate(1985, 4, 1));
    people.add(QStringLiteral("ليلى"), QDate(2001, 3, 15));
    people.add(QStringLiteral("Yusuf Karim"), QDate(1978, 11, 2));
    people.add(QStringLiteral("Maya"), QDate(2015, 8, 30));
}

void empty(People &people)
{
    QStringList ids;
    for (const BirthdayRow &row : people.model()->rows())
        ids.append(row.person.id);
    for (const QString &id : ids)
        people.remove(id);
    people.dismissRemoved();
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // The people outlive the views, as in the application: the run's engine goes first.
    AppClockOverride clock(Clock::fixed(LocalDateTime::fromFields(2024, 3, 15, 12, 0, 0)));
    testing::TemporarySettings settings;
    People &people = settings.people();
    people.open();
    while (people.status() == People::Status::Loading)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    testing::ShotRun run(argc, argv);
    if (run.status() != 0)
        return run.status();
    QQuickWindow *window = run.load("qrc:/gallery/PeopleShots.qml",
                                    {.settings = &settings.settings(), .people = &people});
    if (window == nullptr)
        return run.status();

    for (const testing::ShotLook &look : testing::kShotLooks) {
        for (const int width : testing::kShotWidths) {
            const QString size = QLatin1String(testing::shotSizeName(width));
            for (const char *state : {"empty", "list", "dialog"}) {
                const QLatin1String which(state);
                if (which == QLatin1String("empty"))
                    empty(people);
                else if (which == QLatin1String("list") && people.count() == 0)
                    fill(people);
                QMetaObject::invokeMethod(window, "show",
                                          Q_ARG(QVariant, QString::fromLatin1(look.language)),
                                          Q_ARG(QVariant, look.dark), Q_ARG(QVariant, width));
                if (which == QLatin1String("dialog"))
                    QMetaObject::invokeMethod(window, "openDialog",
                                              Q_ARG(QVariant, QStringLiteral("Nadia")));
                QTest::mouseMove(window, QPoint(window->width() - 2, window->height() / 2));
                QTest::qWait(500);
                if (!run.save(window,
                              QStringLiteral("people-%1-%2-%3")
                                  .arg(which, QLatin1String(look.name), size)))
                    return run.status();
            }
        }
    }
    return 0;
}
