// Where the window opens: the rule that fits it to the screens, and its last size,
// position and maximised state kept in a store box of their own (`window_state`), so
// the user's settings box holds only the user's three choices.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <span>

namespace kestova {

namespace storage {
class Box;
} // namespace storage

struct WindowGeometry {
    // The window's own area, without the window manager's frame, in screen coordinates.
    QRect client;
    // The frame around it as last seen (title bar and borders).
    QMargins frame;
    bool maximized = false;

    QRect outer() const { return client.marginsAdded(frame); }

    friend bool operator==(const WindowGeometry &, const WindowGeometry &) = default;
};

// The size a first start asks for, where the screen has room for it.
inline constexpr QSize kPreferredWindowSize {480, 800};

// Where to open the window. `saved` comes back as it was (maximised or not) when its
// frame, as it was last seen, lies within the available area (the screen less its
// panels) of one of the screens. Otherwise, and on a first start, the window gets the
// preferred size or less, so that with `frame` around it it is neither wider nor taller
// than the first screen's available area, centred there, not maximised. `available`
// lists the screens' available areas, the primary screen first; none means no screen
// is known and the preferred size is returned at the origin.
WindowGeometry placeWindow(const std::optional<WindowGeometry> &saved,
                           std::span<const QRect> available, const QMargins &frame);

// The box and its keys: the client geometry (x, y, width, height), the frame's four
// sides and the maximised state, integers and a boolean.
class WindowStateBox {
public:
    static inline const QString name = QStringLiteral("window_state");

    // The stored geometry, or nothing if any key is missing or of another kind.
    static std::optional<WindowGeometry> read(const storage::Box &box);
    // Writes the keys whose value changed; the appends run behind the call.
    static void write(storage::Box &box, const WindowGeometry &geometry);
};

} // namespace kestova
