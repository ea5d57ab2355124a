// The live countdown's timing, seen from QML as a plain creatable type.
#pragma once

#include "time/live_countdown.h"

#include <QtQml/qqml.h>

namespace kestova {

struct LiveCountdownForeign {
    Q_GADGET
    QML_FOREIGN(kestova::LiveCountdown)
    QML_NAMED_ELEMENT(LiveCountdown)
};

} // namespace kestova
