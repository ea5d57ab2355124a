// Placing the root window and keeping its place.
#include "app/window_state.h"

#include "providers/storage/box.h"
#include "providers/storage/store.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>

#include <cstdio>
#include <exception>
#include <vector>

namespace kestova {
namespace {

// The frame a window manager draws is known only once the window is up; until then a
// title bar of this size is assumed, and fitFrame() corrects the guess.
const QMargins kExpectedFrame(0, 32, 0, 0);

// Moving and resizing come as a stream of steps; the place is saved after a pause.
constexpr int kSavePauseMs = 500;

std::vector<QRect> availableAreas()
{
    std::vector<QRect> areas;
    if (QScreen *primary = QGuiApplication::primaryScreen())
        areas.push_back(primary->availableGeometry());
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            areas.push_back(screen->availableGeometry());
    }
    return areas;
}

} // namespace

WindowState::WindowState(storage::Store &store, QObject *parent)
    : QObject(parent)
    , store_(store)
    , opening_(store.openBox(WindowStateBox::name, storage::Store::Opening::Now))
{
    debounce_.setSingleShot(true);
    debounce_.setInterval(kSavePauseMs);
    connect(&debounce_, &QTimer::timeout, this, &WindowState::save);
    connect(qApp, &QGuiApplication::aboutToQuit, this, &WindowState::save);
}

WindowState::~WindowState() = default;

QVariantMap WindowState::initialProperties()
{
    if (!opening_.isFinished()) {
        QFutureWatcher<storage::Box *> watcher;
        QEventLoop loop;
        connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(opening_);
        if (!opening_.isFinished())
            loop.exec();
    }
    try {
        box_ = opening_.result();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "Kestova opens its window at the default place: %s\n", error.what());
        box_ = nullptr;
    }
    const std::vector<QRect> areas = availableAreas();
    const WindowGeometry placed
        = placeWindow(box_ ? WindowStateBox::read(*box_) : std::nullopt, areas, kExpectedFrame);
    normal_ = placed;
    QVariantMap properties {
        {QStringLiteral("x"), placed.client.x()},
        {QStringLiteral("y"), placed.client.y()},
        {QStringLiteral("width"), placed.client.width()},
        {QStringLiteral("height"), placed.client.height()},
    };
    if (placed.maximized)
        properties.insert(QStringLiteral("visibility"), int(QWindow::Maximized));
    return properties;
}

void WindowState::follow(QQuickWindow *window)
{
    window_ = window;
    if (!window)
        return;
    for (const auto signal :
         {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
        connect(window, signal, this, &WindowState::changed);
    connect(window, &QWindow::windowStateChanged, this, &WindowState::changed);
    connect(window, &QWindow::visibleChanged, this, [this](bool visible) {
        if (!visible)
            save();
    });
    connect(window, &QQuickWindow::frameSwapped, this, &WindowState::fitFrame);
}

void WindowState::changed()
{
    record();
    debounce_.start();
}

void WindowState::record()
{
    if (!window_)
        return;
    if (window_->windowStates() == Qt::WindowNoState) {
        normal_.client = window_->geometry();
        // Until the window manager has framed the window its frame reads as none; the
        // last frame known stays the better guess.
        if (!window_->frameMargins().isNull())
            normal_.frame = window_->frameMargins();
    }
    normal_.maximized = window_->windowStates().testFlag(Qt::WindowMaximized);
}

void WindowState::fitFrame()
{
    // Once, when the window manager has framed the window: a title bar taller than
    // guessed may have pushed the bottom off the screen.
    if (frameFitted_ || !window_ || window_->frameMargins().isNull())
        return;
    frameFitted_ = true;
    if (window_->windowStates() != Qt::WindowNoState)
        return;
    const WindowGeometry now {window_->geometry(), window_->frameMargins(), false};
    const std::vector<QRect> areas = availableAreas();
    const WindowGeometry fitted = placeWindow(now, areas, now.frame);
    if (fitted.client != now.client)
        window_->setGeometry(fitted.client);
}

void WindowState::save()
{
    debounce_.stop();
    if (!box_ || !window_ || !store_.isBoxOpen(WindowStateBox::name))
        return;
    if (window_->windowStates().testFlag(Qt::WindowMinimized)
        || window_->windowStates().testFlag(Qt::WindowFullScreen))
        return;
    record();
    WindowStateBox::write(*box_, normal_);
}

} // namespace kestova
