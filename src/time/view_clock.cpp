// The clock of one engine's views.
#include "time/view_clock.h"

#include "qml/qml_provided.h"

#include <utility>

namespace kestova {

ViewClock::ViewClock(Clock clock, QObject *parent)
    : QObject(parent)
    , clock_(std::move(clock))
{
}

Clock ViewClock::of(const QObject &object)
{
    return providedToEngineOf<ViewClock>(object, "ViewClock").clock();
}

} // namespace kestova
