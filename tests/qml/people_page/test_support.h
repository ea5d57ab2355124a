// The QML module KestovaTest of the People page's tests: the views' clock pinned to a
// day, and the book emptied between tests.
#pragma once

#include "models/people.h"
#include "qml/qml_provided.h"
#include "time/app_clock.h"

#include <QQmlEngine>
#include <QStringList>
#include <QtQml/qqml.h>

namespace kestova::testing {

// What the QML tests drive besides the page: the views' clock and the book.
class TestSupport : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit TestSupport(People &people)
        : people_(people)
    {
    }

    static TestSupport *create(QQmlEngine *, QJSEngine *engine)
    {
        return providedToQml<TestSupport>(engine, "TestSupport");
    }

    // From now on every reading of the views' clock is this local noon.
    Q_INVOKABLE void pinDay(int year, int month, int day)
    {
        clock_.set(Clock::fixed(LocalDateTime::fromFields(year, month, day, 12, 0, 0)));
        people_.refresh();
    }

    // Everyone removed for good, and no search: each test starts from an empty book.
    Q_INVOKABLE void clearPeople()
    {
        people_.setFilter(QString());
        QStringList ids;
        for (const BirthdayRow &row : people_.model()->rows())
            ids.append(row.person.id);
        for (const QString &id : ids)
            people_.remove(id);
        people_.dismissRemoved();
    }

private:
    People &people_;
    AppClockOverride clock_ {Clock()};
};

} // namespace kestova::testing
