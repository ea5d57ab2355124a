// The window's place between runs: start-up opens the `window_state` box beside the
// settings, places the window before it is first shown (the saved place when it still
// fits a screen, else 480 x 800 or less, centred), and from then on saves the size,
// position and maximised state once the user stops moving or resizing, and at close.
// The store writes behind the call, so saving never holds up the window.
#pragma once

#include "providers/window_state_provider.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>

class QQuickWindow;

namespace kestova {

namespace storage {
class Box;
class Store;
} // namespace storage

class WindowState : public QObject {
public:
    // Starts opening the box; the settings' open already holds the store's folder.
    explicit WindowState(storage::Store &store, QObject *parent = nullptr);
    ~WindowState() override;

    // The root window's initial x, y, width, height and, when it was so, its maximised
    // visibility. Waits for the box if its open has not finished yet; without the box
    // (an unreadable file) the window opens by the first-start rule and is not saved.
    QVariantMap initialProperties();

    // Keeps the window's place from now on, and moves it onto the screen once its real
    // frame is known, if that frame does not fit where it was put.
    void follow(QQuickWindow *window);

private:
    void changed();
    void record();
    void fitFrame();
    void save();

    storage::Store &store_;
    QFuture<storage::Box *> opening_;
    storage::Box *box_ = nullptr;
    QPointer<QQuickWindow> window_;
    // The last geometry the window had while neither maximised nor minimised.
    WindowGeometry normal_;
    bool frameFitted_ = false;
    QTimer debounce_;
};

} // namespace kestova
