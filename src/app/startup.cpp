// Start-up in its fixed order: documents folder, store, settings model, root view.
#include "startup.h"

#include "app/app_reminders.h"
#include "app/fonts.h"
#include "app/single_instance.h"
#include "app/view_services.h"
#include "app/window_state.h"
#include "l10n/l10n.h"
#include "launch/command_line.h"
#include "launch/launch.h"
#include "models/people.h"
#include "peoplefiles/people_files.h"
#include "platform/plugin_registry.h"
#include "platform/system_appearance.h"
#include "platform/system_locale.h"
#include "providers/general_settings_provider.h"
#include "providers/storage/store.h"
#include "reminders/desktop_notifier.h"
#include "reminders/reminders.h"
#include "reminders/sleep_watch.h"
#include "time/clock.h"
#include "time/wake_timer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QUrl>
#include <QWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>

// The views are a static QML module linked into the binary.
Q_IMPORT_QML_PLUGIN(KestovaPlugin)

namespace kestova {
namespace {

int fail(const QString &message)
{
    return failStart(message);
}

// The launcher icon that dist/ compiles into the binary, at one size the window manager
// scales for its own uses, as raw pixels (see dist/icon_pixels.cpp): Qt's image reader
// would load every image plug-in installed to decode a PNG.
QIcon windowIcon()
{
    QFile file(QStringLiteral(":/Kestova/window-icon.argb"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    std::uint32_t size[2] = {0, 0};
    if (data.size() < qsizetype(sizeof size))
        return {};
    std::memcpy(size, data.constData(), sizeof size);
    if (size[0] == 0 || size[0] > 1024 || size[1] == 0 || size[1] > 1024
        || data.size() != qsizetype(sizeof size + std::size_t(size[0]) * size[1] * 4))
        return {};
    const QImage image(reinterpret_cast<const uchar *>(data.constData() + sizeof size),
                       int(size[0]), int(size[1]), QImage::Format_ARGB32);
    return QIcon(QPixmap::fromImage(image));
}

// SIGTERM (a session ending, `kill`) and SIGINT (Ctrl+C in a terminal) end the app the
// way closing its window does, so the window's place and queued settings are saved.
// The handler only writes a byte; the event loop reads it and quits.
int quitSignalPipe[2] = {-1, -1};

void onQuitSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(quitSignalPipe[1], &byte, 1);
}

void quitOnSignals(QCoreApplication &app)
{
    if (::pipe2(quitSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(quitSignalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    struct sigaction action { };
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

// Names the application for the desktop (settings paths, window grouping, launcher).
void nameApplication()
{
    QGuiApplication::setApplicationName(QStringLiteral("Kestova"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Kestova"));
    QGuiApplication::setOrganizationName(QStringLiteral("Kestova"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kestova.Kestova"));
}

// The window icon and the renderer. The controls are drawn by the views over Qt Quick's
// templates; no toolkit style is asked for, so none is loaded.
void prepareLook()
{
    QGuiApplication::setWindowIcon(windowIcon());
    // The window is still text on flat colours that changes a cell at a time: Qt Quick's
    // software renderer repaints only the changed region, where the OpenGL path redraws
    // the whole window every frame (all on the CPU where the GL is a software
    // rasterizer, as on virtual displays). It also spares start-up the GL context. The
    // usual variables still choose another renderer.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")
        && qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

// What a step that can end the start gives back: its value, or the exit status.
template <typename T> struct Step {
    std::optional<T> value {};
    int status = 0;
};

// Opens the settings store in `folder`. The store's lock decides who runs. A start that
// cannot take it asks the holder to come to the front; a holder still opening has no
// socket yet, and one whose start fails closes the connection unanswered: both are
// tried again until the lock is free or the deadline passes. Nothing is removed or bound
// without the lock. No store and status 0: the running copy answered (and shows
// `person` unless it is empty).
Step<std::unique_ptr<storage::Store>>
openSettingsStore(const QString &folder, SingleInstance &instance, const QString &person)
{
    // A folder this start made goes again if the start fails before anything is in it.
    const bool hadFolder = QFileInfo::exists(folder);
    auto undoCreation = qScopeGuard([&] {
        if (!hadFolder)
            QDir().rmdir(folder);
    });
    std::unique_ptr<storage::Store> store;
    SingleInstance::Knock knock = SingleInstance::Knock::NoServer;
    const LockedOpening opening = openWaitingForLock(
        [&] {
            store = std::make_unique<storage::Store>();
            store->setDirectory(folder);
            return store->openBox(GeneralSettings::boxName, storage::Store::Opening::Now);
        },
        QDeadlineTimer(std::chrono::seconds(5)),
        [&] {
            knock = instance.knock(person);
            return knock != SingleInstance::Knock::Answered
                && knock != SingleInstance::Knock::Silent;
        });
    switch (opening.outcome) {
    case LockedOpening::Outcome::Opened:
        undoCreation.dismiss();
        return {.value = std::move(store)};
    case LockedOpening::Outcome::Stopped:
        if (knock == SingleInstance::Knock::Answered) {
            std::printf("Kestova is already running; its window is brought to the front.\n");
            return {.status = 0};
        }
        [[fallthrough]];
    case LockedOpening::Outcome::Held:
        return {.status = fail(QStringLiteral("Kestova is already running: its settings "
                                              "file %1 is locked by another process.")
                                   .arg(opening.lockedPath))};
    case LockedOpening::Outcome::Failed:
        break;
    }
    return {.status = fail(QStringLiteral("Kestova cannot open its settings in %1: %2")
                               .arg(store->directory(), opening.why))};
}

// Loads the root view into `engine`; its window, or null when none could be made. The
// views' types load on the engine's loader thread while this thread registers the fonts
// (the system's font list, then the embedded faces it lacks) and a slow portal may still
// be answering; the first frame then waits for the answer, so it is drawn light or dark
// as the desktop is. No text is laid out before the fonts are in place: the views make
// the first.
QQuickWindow *loadViews(QQmlApplicationEngine &engine, const ViewServices &services,
                        PortalSystemAppearance &appearance, WindowState &windowState)
{
    provideViewServices(engine, services);
    // Where the static QML module keeps its qmldir (a default only from Qt 6.5 on).
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.setInitialProperties(windowState.initialProperties());
    const QUrl root(QStringLiteral("qrc:/qt/qml/Kestova/app/MyApp.qml"));
    QQmlComponent types(&engine);
    types.loadUrl(root, QQmlComponent::Asynchronous);
    loadFonts();
    // The loader thread reports back through the event loop.
    if (types.isLoading()) {
        QEventLoop loop;
        QObject::connect(&types, &QQmlComponent::statusChanged, &loop, &QEventLoop::quit);
        loop.exec();
    }
    appearance.waitForAnswer();
    engine.load(root);
    if (engine.rootObjects().isEmpty())
        return nullptr;
    return qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
}

// The saved people and the reminders are read once the window has shown its first
// frame: nothing on the way to it waits for their boxes, and their I/O thread starts
// only then. The reminders' scheduler starts once their box is open.
template <typename Service> void openAfterFirstFrame(QQuickWindow *window, Service &service)
{
    if (window == nullptr) {
        service.open();
        return;
    }
    QObject::connect(window, &QQuickWindow::frameSwapped, &service, &Service::open,
                     Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

// The observer of start-up, told of the window's first frame.
void hookFirstFrame(QQuickWindow *window, QGuiApplication &app, const StartupHooks &hooks)
{
    if (window != nullptr && hooks.firstFrame)
        QObject::connect(window, &QQuickWindow::frameSwapped, &app, hooks.firstFrame,
                         Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

} // namespace

int startup(int argc, char *argv[], const StartupHooks &hooks)
{
    QGuiApplication app(argc, argv);
    // What Qt's own options left; the executable has read the same line already, so an
    // ending option or an unknown one is seen there first.
    const CommandLine line = parseCommandLine(Program::Kestova, QCoreApplication::arguments());
    if (const std::optional<int> status = finishCommandLine(line))
        return *status;
    if (line.rejectedPerson)
        std::fprintf(stderr, "%s\n", qPrintable(rejectedPersonLine(*line.rejectedPerson)));
    const QString &person = line.person;
    // From the start: a signal that comes while the window is being made (it can be on
    // screen before start-up returns to the event loop) ends the app once the loop runs;
    // the notifier stays readable until then.
    quitOnSignals(app);
    nameApplication();
    // The desktop's light or dark is asked first and answered while the rest loads.
    PortalSystemAppearance appearance;
    prepareLook();

    const std::optional<QString> folder = settingsFolder(u"Kestova cannot start");
    if (!folder)
        return 1;
    SingleInstance instance(*folder);
    const Step<std::unique_ptr<storage::Store>> opened
        = openSettingsStore(*folder, instance, person);
    if (!opened.value)
        return opened.status;
    storage::Store &store = **opened.value;

    // Whatever happens from here to the window, waiting starts hear of it.
    auto failedStart = qScopeGuard([&] { instance.fail(); });
    QString unreachable;
    if (!instance.listen(&unreachable))
        std::fprintf(stderr, "Kestova runs, but later starts cannot reach it: %s\n",
                     qPrintable(unreachable));

    // The window's place is opened now and read just before the window is made.
    WindowState windowState(store);
    GeneralSettings settings(store);
    // The window's language: the saved people, their files, the reminders and the views
    // all speak through this one context.
    LocalizationContext localization;
    People people(store, localization, Clock());
    PeopleFiles peopleFiles(people, localization, Clock());
    DesktopNotifier notifier;
    PreciseWakeTimer wakeTimer;
    // Reaches the system bus only once the scheduler starts, after the first frame.
    SleepWatch sleepWatch;
    const std::unique_ptr<Reminders> reminders
        = makeAppReminders(store, people, localization, &notifier, &wakeTimer, AutostartEntry(),
                           {.resume = &sleepWatch}, startReminderService);
    QQmlApplicationEngine engine;
    QQuickWindow *window = loadViews(engine,
                                     {.settings = &settings,
                                      .appearance = &appearance,
                                      .people = &people,
                                      .peopleFiles = &peopleFiles,
                                      .reminders = reminders.get(),
                                      .localization = &localization,
                                      .systemLocales = std::make_shared<QtSystemLocales>(),
                                      .urlLauncher = PluginRegistry::instance().urlLauncher()},
                                     appearance, windowState);
    if (engine.rootObjects().isEmpty())
        return fail(QStringLiteral("Kestova cannot start: the main window could not be created."));
    windowState.follow(window);
    failedStart.dismiss();
    QObject::connect(&instance, &SingleInstance::activationRequested, window,
                     [&people, window](const QString &asked) {
                         if (!asked.isEmpty())
                             showPersonWhenOpen(people, window, asked);
                     });
    instance.ready(window);
    if (!person.isEmpty())
        showPersonWhenOpen(people, window, person);
    openPeopleFromReminders(*reminders, window);
    openAfterFirstFrame(window, people);
    openAfterFirstFrame(window, *reminders);
    hookFirstFrame(window, app, hooks);
    return QGuiApplication::exec();
}

} // namespace kestova
