// The QML module KestovaTest of the home page's tests: the views' clock, pinned or run
// from a chosen moment.
#pragma once

#include "qml/qml_provided.h"
#include "time/app_clock.h"

#include <QElapsedTimer>
#include <QQmlEngine>
#include <QtQml/qqml.h>

#include <cstdint>
#include <memory>

namespace kestova::testing {

// What the QML tests drive besides the views: the clock.
class TestClock : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static TestClock *create(QQmlEngine *, QJSEngine *engine)
    {
        return kestova::providedToQml<TestClock>(engine, "TestClock");
    }

    // From now on every reading is this local date-time (month 1..12).
    Q_INVOKABLE void pin(int year, int month, int day, int hour, int minute, int second)
    {
        clock_.set(kestova::Clock::fixed(
            kestova::LocalDateTime::fromFields(year, month, day, hour, minute, second)));
    }

    // From now on the clock starts at this local date-time and runs with real time.
    Q_INVOKABLE void run(int year, int month, int day, int hour, int minute, int second)
    {
        const std::int64_t start
            = kestova::LocalDateTime::fromFields(year, month, day, hour, minute, second)
                  .microsecondsSinceEpoch();
        auto elapsed = std::make_shared<QElapsedTimer>();
        elapsed->start();
        clock_.set(kestova::Clock([start, elapsed] {
            return kestova::LocalDateTime::fromMicrosecondsSinceEpoch(
                start + elapsed->nsecsElapsed() / 1000);
        }));
    }

private:
    // The views' clock while the tests run; the system's until a test pins it.
    kestova::AppClockOverride clock_ {kestova::Clock()};
};

} // namespace kestova::testing
