// View tests of the controls and the date-picker dialog: Qt Quick Test over the
// Kestova QML module, with the embedded fonts and a day filter the tests can set.
#include "calendar/day_filter.h"
#include "support/view_test_setup.h"
#include "time/app_clock.h"

#include <QDate>
#include <QQmlEngine>
#include <QStringList>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(KestovaPlugin)

namespace {

// Refuses the days listed as ISO dates ("2024-03-06").
class RefusedDays : public kestova::DayFilter {
    Q_OBJECT
    Q_PROPERTY(QStringList days READ days WRITE setDays NOTIFY changed)

public:
    using DayFilter::DayFilter;

    QStringList days() const { return days_; }
    void setDays(const QStringList &days)
    {
        if (days == days_)
            return;
        days_ = days;
        emit changed();
    }
    bool isEnabled(QDate day) const override { return !days_.contains(day.toString(Qt::ISODate)); }

private:
    QStringList days_;
};

class Setup : public QObject {
    Q_OBJECT

    // Today's mark in the date picker comes from the app clock.
    kestova::AppClockOverride today_ {
        kestova::Clock::fixed(kestova::LocalDateTime::fromFields(2024, 3, 15, 10, 30, 0))};

public slots:
    void applicationAvailable() { kestova::testing::prepareViewTest(); }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        kestova::testing::prepareEngine(engine);
        qmlRegisterType<RefusedDays>("KestovaTest", 1, 0, "RefusedDays");
    }
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(controls, Setup)

#include "main.moc"
