// The real start-up path for the live-countdown benchmark. Once the first frame is
// shown it hands the home page a birth date, as the date field does, so the cards show
// figures; with the argument "live" it then presses the live toggle, as a user would
// with the pointer; without it the window stays idle. Either way it prints "ready" when
// the measured part may begin, and runs until it is stopped.
#include "app/startup.h"
#include "platform/platform_plugins.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QGuiApplication>
#include <QMetaObject>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

QQuickItem *findItem(QQuickItem *item, const char *objectName)
{
    if (item->objectName() == QLatin1String(objectName))
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}

QQuickItem *findInWindows(const char *objectName)
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (auto *quickWindow = qobject_cast<QQuickWindow *>(window)) {
            if (QQuickItem *found = findItem(quickWindow->contentItem(), objectName))
                return found;
        }
    }
    return nullptr;
}

// 5 March 1990 at local midnight, handed to the home page's state.
bool giveBirthDate()
{
    QQuickItem *home = findInWindows("homeScreen");
    auto *state = home ? home->property("homeState").value<QObject *>() : nullptr;
    if (state == nullptr)
        return false;
    return QMetaObject::invokeMethod(state, "addBirthDate", Q_ARG(QDate, QDate(1990, 3, 5)));
}

bool pressLiveToggle()
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        auto *quickWindow = qobject_cast<QQuickWindow *>(window);
        if (quickWindow == nullptr)
            continue;
        QQuickItem *toggle = findItem(quickWindow->contentItem(), "liveToggle");
        if (toggle == nullptr)
            continue;
        const QPointF local
            = toggle->mapToScene(QPointF(toggle->width() / 2, toggle->height() / 2));
        const QPointF global = quickWindow->mapToGlobal(local);
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(quickWindow, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(quickWindow, &release);
        return toggle->property("live").toBool();
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool live = argc > 1 && std::strcmp(argv[1], "live") == 0;
    std::vector<char *> args(argv, argv + argc);
    if (live)
        args.erase(args.begin() + 1);
    int count = int(args.size());
    args.push_back(nullptr);

    kestova::registerPlatformPlugins();
    kestova::StartupHooks hooks;
    hooks.firstFrame = [live] {
        if (!giveBirthDate()) {
            std::fputs("the home page's state was not found\n", stderr);
            QCoreApplication::exit(1);
            return;
        }
        if (live && !pressLiveToggle()) {
            std::fputs("the live toggle was not found or did not turn on\n", stderr);
            QCoreApplication::exit(1);
            return;
        }
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
    };
    return kestova::startup(count, args.data(), hooks);
}
