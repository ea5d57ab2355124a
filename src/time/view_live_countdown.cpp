// The views' live countdown.
#include "time/view_live_countdown.h"

#include "time/view_clock.h"
#include "time/wake_timer.h"

#include <memory>

namespace kestova {

// The clock given here only fills the slot until classBegin() sets the engine's, which a
// constructor cannot reach yet.
ViewLiveCountdown::ViewLiveCountdown(QObject *parent)
    : LiveCountdown(Clock(), std::make_shared<PreciseWakeTimer>(), parent)
{
}

void ViewLiveCountdown::classBegin()
{
    setClock(ViewClock::of(*this));
}

} // namespace kestova
