// The fit rule and the `window_state` box.
#include "providers/window_state_provider.h"

#include "providers/storage/box.h"

#include <algorithm>
#include <array>
#include <variant>

namespace kestova {
namespace {

// Chooses the rectangle the window opens with and carries it to and from nine keys of a box.
// read() yields a geometry only when all nine values are usable; placeWindow() keeps such a
// geometry if it still fits a screen and otherwise computes a centred one. write() goes through
// putIfChanged(), so an unmoved window appends nothing to the log.
const QString xKey = QStringLiteral("x");
const QString yKey = QStringLiteral("y");
const QString widthKey = QStringLiteral("width");
const QString heightKey = QStringLiteral("height");
const QString frameLeftKey = QStringLiteral("frameLeft");
const QString frameTopKey = QStringLiteral("frameTop");
const QString frameRightKey = QStringLiteral("frameRight");
const QString frameBottomKey = QStringLiteral("frameBottom");
const QString maximizedKey = QStringLiteral("maximized");

// Gives nothing for a value that is not an integer or lies beyond a million either way. The bound
// makes the narrowing to int lossless and keeps sums of positions, sizes and margins far from
// overflow.
std::optional<int> integer(const storage::Box &box, const QString &key)
{
    const storage::Value value = box.get(key);
    if (const auto *number = std::get_if<std::int64_t>(&value)) {
        if (*number >= -1'000'000 && *number <= 1'000'000)
            return int(*number);
    }
    return std::nullopt;
}

void putIfChanged(storage::Box &box, const QString &key, const storage::Value &value)
{
    // The comparison covers the type too: a stored integer 1 differs from true and is replaced.
    if (box.get(key) != value)
        box.put(key, value);
}

} // namespace

WindowGeometry placeWindow(const std::optional<WindowGeometry> &saved,
                           std::span<const QRect> available, const QMargins &frame)
{
    if (saved && !saved->client.isEmpty()) {
        const QRect outer = saved->outer();
        // One area must hold the whole frame, so a window that straddled two screens is placed
        // anew.
        if (std::any_of(available.begin(), available.end(),
                        [&](const QRect &area) { return area.contains(outer); }))
            return *saved;
    }
    if (available.empty())
        return {QRect(QPoint(0, 0), kPreferredWindowSize), frame, false};

    const QRect &area = available.front();
    // The frame comes off the area first. With an area of 1366x768 at the origin and margins 1,
    // 30, 1, 1 (left, top, right, bottom), the width stays 480 and the height becomes min(800,
    // 737) = 737. The floor of 1 keeps the size from being empty when the frame alone fills the
    // area.
    const int width = std::max(
        1, std::min(kPreferredWindowSize.width(), area.width() - frame.left() - frame.right()));
    const int height = std::max(
        1, std::min(kPreferredWindowSize.height(), area.height() - frame.top() - frame.bottom()));
    const int outerWidth = width + frame.left() + frame.right();
    const int outerHeight = height + frame.top() + frame.bottom();
    // Centres the outer rectangle, then steps inside the frame to reach the client corner. In the
    // example above the outer size is 482x768, giving x = 442 + 1 = 443 and y = 0 + 30 = 30.
    const QPoint topLeft(area.x() + (area.width() - outerWidth) / 2 + frame.left(),
                         area.y() + (area.height() - outerHeight) / 2 + frame.top());
    return {QRect(topLeft, QSize(width, height)), frame, false};
}

std::optional<WindowGeometry> WindowStateBox::read(const storage::Box &box)
{
    // The order matters: the first four feed QRect and the last four QMargins by index below.
    std::array<std::optional<int>, 8> numbers {
        integer(box, xKey),          integer(box, yKey),           integer(box, widthKey),
        integer(box, heightKey),     integer(box, frameLeftKey),   integer(box, frameTopKey),
        integer(box, frameRightKey), integer(box, frameBottomKey),
    };
    // Held in a local because `flag` points into it.
    const storage::Value maximized = box.get(maximizedKey);
    const auto *flag = std::get_if<bool>(&maximized);
    if (!flag || std::any_of(numbers.begin(), numbers.end(), [](auto &n) { return !n; }))
        return std::nullopt;
    return WindowGeometry {QRect(*numbers[0], *numbers[1], *numbers[2], *numbers[3]),
                           QMargins(*numbers[4], *numbers[5], *numbers[6], *numbers[7]), *flag};
}

void WindowStateBox::write(storage::Box &box, const WindowGeometry &geometry)
{
    // Stored as int64, the alternative that integer() looks for on reading.
    const auto number = [](int value) { return storage::Value(std::int64_t(value)); };
    putIfChanged(box, xKey, number(geometry.client.x()));
    putIfChanged(box, yKey, number(geometry.client.y()));
    putIfChanged(box, widthKey, number(geometry.client.width()));
    putIfChanged(box, heightKey, number(geometry.client.height()));
    putIfChanged(box, frameLeftKey, number(geometry.frame.left()));
    putIfChanged(box, frameTopKey, number(geometry.frame.top()));
    putIfChanged(box, frameRightKey, number(geometry.frame.right()));
    putIfChanged(box, frameBottomKey, number(geometry.frame.bottom()));
    putIfChanged(box, maximizedKey, storage::Value(geometry.maximized));
}

} // namespace kestova
