// The home page's state: the birth date last handed in and the Person made from it.
// Every figure the cards show is a property whose getter asks the Person, and so the
// clock, at the moment it is read; nothing computed is kept. The one change signal
// fires when a date is handed in (also the same date again, as the live countdown does
// once a second), when the language changes and when the page is rebuilt for another
// reason (a new theme, a new window size), so every binding re-reads at once and all
// cards show one reading of the clock in the same frame. The language and the clock are
// its engine's (the L10n singleton's context and the ViewClock start-up or the test
// provided), taken once as QML makes it.
#pragma once

#include <QDate>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QtQml/qqml.h>

#include <memory>

namespace kestova {

class HomeScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    // The last day handed to addBirthDate, or an invalid date before the first. The
    // live countdown hands it back unchanged.
    Q_PROPERTY(QDate birthDate READ birthDate NOTIFY changed)
    // Years, months, days; and months, days, hours, minutes, seconds: each a number in
    // ASCII digits with a leading "-" when negative, in every language.
    Q_PROPERTY(QStringList totalAge READ totalAge NOTIFY changed)
    Q_PROPERTY(QStringList remainingTime READ remainingTime NOTIFY changed)
    // The weekday and the Hijri date of birth in the current language, or "".
    Q_PROPERTY(QString dayOfBorn READ dayOfBorn NOTIFY changed)
    Q_PROPERTY(QString hijriDate READ hijriDate NOTIFY changed)

public:
    explicit HomeScreenState(QObject *parent = nullptr);
    ~HomeScreenState() override;

    // Takes the engine's language and clock; an engine without them stops the program
    // with a line that names the missing one.
    void classBegin() override;
    void componentComplete() override { }

    // Replaces the birth date (born at local midnight of `day`) and the Person; an
    // invalid day clears them. Emits changed().
    Q_INVOKABLE void addBirthDate(QDate day);
    // The page is rebuilt for a reason of its own (theme, window size): the figures are
    // read again from the clock. Emits changed().
    Q_INVOKABLE void rebuild();

    QDate birthDate() const;
    QStringList totalAge() const;
    QStringList remainingTime() const;
    QString dayOfBorn() const;
    QString hijriDate() const;

signals:
    void changed();

private:
    // The context, the clock, `_birthDate` and `_person`, kept out of this header so
    // that moc never meets the standard library headers of the model.
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace kestova
