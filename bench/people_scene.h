// What the People page's benchmarks share: a folder holding a book of 10,000 saved
// people, the services the views read over a store in that folder (as start-up provides
// them), and a window of the application's size on Qt Quick's software renderer in which
// the People page, or a plain list over the same people, is pushed as the app pushes it.
#pragma once

#include "app/app_reminders.h"
#include "l10n/l10n.h"
#include "models/people.h"
#include "models/people_book.h"
#include "platform/system_appearance.h"
#include "providers/general_settings_provider.h"
#include "providers/storage/store.h"
#include "reminders/reminders.h"
#include "support/view_test_setup.h"
#include "time/clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFuture>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <QVariant>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace kestova::bench {

inline constexpr int peopleCount = 10000;

template <typename T> T await(QFuture<T> future)
{
    while (!future.isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return future.result();
}

inline void await(QFuture<void> future)
{
    while (!future.isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

[[noreturn]] inline void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// The application the windows need, made once: headless unless the environment names a
// platform, and on the software renderer the app forces. A change asks the platform for
// a frame after a pause of 5 ms by default, which would be counted in every frame
// measured; here the frame comes at the event loop's next turn.
inline void ensureGuiApplication()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    static int argc = 1;
    static char name[] = "kestova_bench";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    testing::prepareViewTest();
}

// A folder holding people.kvlog with one record per person: names of one to three
// words in Latin and Arabic letters, birth dates spread over 1900 to 2020.
struct PeopleFolder {
    PeopleFolder()
    {
        QRandomGenerator random(20261217);
        const QStringList words {QStringLiteral("Sara"),  QStringLiteral("Omar"),
                                 QStringLiteral("Émile"), QStringLiteral("Zoë"),
                                 QStringLiteral("محمد"),  QStringLiteral("فاطمة"),
                                 QStringLiteral("Li"),    QStringLiteral("Nguyen")};
        QByteArray log;
        for (int i = 0; i < peopleCount; ++i) {
            QStringList name;
            for (int w = 0, n = 1 + int(random.bounded(3)); w < n; ++w)
                name << words[int(random.bounded(qsizetype(words.size())))];
            const SavedPerson person {QUuid::createUuid().toString(QUuid::WithoutBraces),
                                      name.join(u' '),
                                      QDate(1900, 1, 1).addDays(random.bounded(44000))};
            const storage::Value record = PeopleBook::encode(person);
            storage::appendRecord(log, storage::encodeKey(person.id), &record);
        }
        QFile file(dir.path() + QStringLiteral("/people.kvlog"));
        if (!file.open(QIODevice::WriteOnly) || file.write(log) != log.size() || !file.flush())
            fail("cannot write the people's box");
        ::fsync(file.handle());
    }
    QTemporaryDir dir;
};

inline PeopleFolder &peopleFolder()
{
    static PeopleFolder made;
    return made;
}

// The settings, a light desktop and the saved people (not read yet) over a store in the
// people's folder. The people outlive the views, as in the application.
class PeopleServices {
public:
    PeopleServices()
    {
        store_.setDirectory(peopleFolder().dir.path());
        await(store_.openBox(GeneralSettings::boxName));
        settings_ = std::make_unique<GeneralSettings>(store_);
        people_ = std::make_unique<People>(store_, localization_, kestova::Clock());
        // Not opened, as in the app until its first frame.
        reminders_ = makeAppReminders(
            store_, *people_, localization_, nullptr, nullptr,
            AutostartEntry(peopleFolder().dir.filePath(QStringLiteral("autostart.desktop"))));
    }
    ~PeopleServices()
    {
        reminders_.reset();
        people_.reset();
        settings_.reset();
        await(store_.closeBox(PeopleBook::boxName));
        await(store_.closeBox(GeneralSettings::boxName));
    }
    PeopleServices(const PeopleServices &) = delete;
    PeopleServices &operator=(const PeopleServices &) = delete;

    People &people() { return *people_; }

    // Reads the book, as start-up does after the window's first frame.
    void openPeople()
    {
        people_->open();
        while (people_->status() == People::Status::Loading)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (people_->status() != People::Status::Ready || people_->count() != peopleCount)
            fail("the people's book did not open with every person in it");
    }

    ViewServices views()
    {
        return {.settings = settings_.get(),
                .appearance = &appearance_,
                .people = people_.get(),
                .reminders = reminders_.get()};
    }

private:
    storage::Store store_;
    // The people's and the reminders' language; the views speak it too (through People).
    LocalizationContext localization_;
    std::unique_ptr<GeneralSettings> settings_;
    FixedSystemAppearance appearance_;
    std::unique_ptr<People> people_;
    std::unique_ptr<Reminders> reminders_;
};

// The window of bench/PeopleScene.qml, shown and drawn once with nothing pushed yet.
class PeopleScene {
public:
    using Clock = std::chrono::steady_clock;

    PeopleScene(PeopleServices &services, QSize size)
    {
        testing::prepareEngine(&engine_, services.views());
        engine_.setInitialProperties(
            {{QStringLiteral("width"), size.width()}, {QStringLiteral("height"), size.height()}});
        engine_.load(QUrl(QStringLiteral("qrc:/bench/PeopleScene.qml")));
        window_ = engine_.rootObjects().isEmpty()
            ? nullptr
            : qobject_cast<QQuickWindow *>(engine_.rootObjects().constFirst());
        if (window_ == nullptr)
            fail("bench/PeopleScene.qml shows no window");
        QObject::connect(window_, &QQuickWindow::frameSwapped, window_, [this] {
            ++frames_;
            swappedAt_ = Clock::now();
        });
        window_->show();
        if (!frameAfter(0))
            fail("the window never drew its first frame");
    }

    QQuickWindow *window() const { return window_; }

    // Pushes the People page ("people") or the plain list ("plain") in place of what
    // the window showed; the frame that draws it is left to the caller.
    void show(const char *which)
    {
        shown_ = QLatin1String(which) == QLatin1String("people") ? "peopleList" : "plainList";
        QMetaObject::invokeMethod(window_, "show", Q_ARG(QVariant, QString::fromLatin1(which)));
    }

    // The list of what show() pushed: the People page's or the plain one.
    QQuickItem *list() const { return findItem(window_->contentItem(), QLatin1String(shown_)); }

    // Whether the list pushed last holds every person and has made its first row.
    bool listsEveryone() const
    {
        QQuickItem *shown = list();
        QQuickItem *first = nullptr;
        return shown != nullptr && shown->property("count").toInt() == peopleCount
            && QMetaObject::invokeMethod(shown, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, first),
                                         Q_ARG(int, 0))
            && first != nullptr;
    }

    // How many frames the window has swapped.
    int frames() const { return frames_; }

    // Runs the event loop until the window has swapped more than `count` frames; false
    // after ten seconds without.
    bool frameAfter(int count)
    {
        if (frames_ > count)
            return true;
        QEventLoop loop;
        const auto connection = QObject::connect(window_, &QQuickWindow::frameSwapped, &loop,
                                                 &QEventLoop::quit, Qt::QueuedConnection);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(connection);
        return frames_ > count;
    }

    // When the last frame was swapped.
    Clock::time_point swappedAt() const { return swappedAt_; }

private:
    // The item named `name` among the items drawn under `item`; pages on a page stack
    // are its items' children, not necessarily its objects' children.
    static QQuickItem *findItem(QQuickItem *item, QLatin1String name)
    {
        if (item->objectName() == name)
            return item;
        for (QQuickItem *child : item->childItems()) {
            if (QQuickItem *found = findItem(child, name))
                return found;
        }
        return nullptr;
    }

    QQmlApplicationEngine engine_;
    QQuickWindow *window_ = nullptr;
    const char *shown_ = "";
    int frames_ = 0;
    Clock::time_point swappedAt_ {};
};

} // namespace kestova::bench
