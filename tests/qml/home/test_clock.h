// The QML module KestovaTest of the home page's tests: the views' clock, pinned or run
// from a chosen moment.
#pragma once

#include "qml/qml_provided.h"
#include "time/clock.h"

#include <QElapsedTimer>
#include <QQmlEngine>
#include <QtQml/qqml.h>

#include <cstdint>
#include <memory>
#include <utility>

namespace kestova::testing {

// What the QML tests drive besides the views: the clock.
class TestClock : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Not default-constructible, so that QML takes the provided one through create().
    explicit TestClock(kestova::Clock start)
        : clock_(std::move(start))
    {
    }

    static TestClock *create(QQmlEngine *, QJSEngine *engine)
    {
        return kestova::providedToQml<TestClock>(engine, "TestClock");
    }

    // What the engine's views read: this clock as it is at each reading.
    kestova::Clock viewClock() const
    {
        return kestova::Clock([this] { return clock_.now(); });
    }

    // From now on every reading is this local date-time (month 1..12).
    Q_INVOKABLE void pin(int year, int month, int day, int hour, int minute, int second)
    {
        clock_ = kestova::Clock::fixed(
            kestova::LocalDateTime::fromFields(year, month, day, hour, minute, second));
    }

    // From now on the clock starts at this local date-time and runs with real time.
    Q_INVOKABLE void run(int year, int month, int day, int hour, int minute, int second)
    {
        const std::int64_t start
            = kestova::LocalDateTime::fromFields(year, month, day, hour, minute, second)
                  .microsecondsSinceEpoch();
        auto elapsed = std::make_shared<QElapsedTimer>();
        elapsed->start();
        clock_ = kestova::Clock([start, elapsed] {
            return kestova::LocalDateTime::fromMicrosecondsSinceEpoch(
                start + elapsed->nsecsElapsed() / 1000);
        });
    }

private:
    // The views' clock while the tests run.
    kestova::Clock clock_;
};

} // namespace kestova::testing
