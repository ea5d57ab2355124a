// The live countdown as the views make it: the clock of the engine it lives in and the
// event loop's precise timer.
#pragma once

#include "time/live_countdown.h"

#include <QQmlParserStatus>
#include <QtQml/qqml.h>

namespace kestova {

// The base is named in full: the type registrar looks the prototype up by that name.
class ViewLiveCountdown : public kestova::LiveCountdown, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(LiveCountdown)

public:
    explicit ViewLiveCountdown(QObject *parent = nullptr);

    // Takes the engine's clock; an engine without one stops the program (ViewClock::of).
    void classBegin() override;
    void componentComplete() override { }
};

} // namespace kestova
