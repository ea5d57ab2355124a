// The event loop's precise single-shot timer behind the WakeTimer interface.
#include "wake_timer.h"

#include <QTimer>

#include <utility>

namespace kestova {

void PreciseWakeTimer::wakeAfter(std::chrono::milliseconds delay, QObject *owner,
                                 std::function<void()> wake)
{
    // The timer is a child of `owner` in all but name: Qt drops it with its context.
    QTimer::singleShot(delay, Qt::PreciseTimer, owner, std::move(wake));
}

} // namespace kestova
