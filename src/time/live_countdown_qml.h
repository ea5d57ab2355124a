// The live countdown's timing as QML sees it: the base of the LiveCountdown the views
// make (time/view_live_countdown.h), with its `live`, toggle() and refreshDue.
#pragma once

#include "time/live_countdown.h"

#include <QtQml/qqml.h>

namespace kestova {

struct LiveCountdownForeign {
    Q_GADGET
    QML_FOREIGN(kestova::LiveCountdown)
    QML_ANONYMOUS
};

} // namespace kestova
