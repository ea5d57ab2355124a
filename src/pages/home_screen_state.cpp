// The home page's state object: the birth date, the Person, and the figures as texts.
#include "pages/home_screen_state.h"

#include "l10n/l10n.h"
#include "l10n/l10n_qml.h"
#include "models/person.h"
#include "qml/qml_provided.h"
#include "time/view_clock.h"

#include <optional>

namespace kestova {
namespace {

// Lets a QML page hand in a birth date and read back its figures as strings. addBirthDate() stores
// the date and makes a new Person from it, and the getters pass each read on to that Person.
// classBegin() has to come before a date's texts are read, because it supplies the context they
// need.
QString number(std::int64_t value)
{
    // QString::number ignores the locale: Western digits and "-" in every language.
    return QString::number(value);
}

} // namespace

struct HomeScreenState::State {
    const LocalizationContext *context = nullptr;
    Clock clock;
    std::optional<LocalDateTime> _birthDate;
    Person _person;

    // The Person reads the engine's clock at every figure, so a test clock pinned later
    // still counts.
    Person makePerson(std::optional<LocalDateTime> birthDate) const
    {
        return Person(birthDate, context, clock);
    }
};

HomeScreenState::HomeScreenState(QObject *parent)
    : QObject(parent)
    , state_(std::make_unique<State>())
{
}

HomeScreenState::~HomeScreenState() = default;

void HomeScreenState::classBegin()
{
    const LocalizationContext &context
        = providedToEngineOf<L10nSingleton>(*this, "L10n").localization();
    state_->context = &context;
    state_->clock = ViewClock::of(*this);
    // A Person keeps its own context pointer and clock, so the one made earlier with neither has
    // to be replaced.
    state_->_person = state_->makePerson(state_->_birthDate);
    connect(&context, &LocalizationContext::localeChanged, this, &HomeScreenState::changed);
}

void HomeScreenState::addBirthDate(QDate day)
{
    std::optional<LocalDateTime> birthDate;
    // An invalid day leaves the optional empty, which the getters turn into zeros and empty texts.
    if (day.isValid())
        birthDate = LocalDateTime::fromFields(day.year(), day.month(), day.day());
    state_->_birthDate = birthDate;
    state_->_person = state_->makePerson(birthDate);
    // Emitted last, since bindings may call the getters during the emit.
    emit changed();
}

void HomeScreenState::rebuild()
{
    emit changed();
}

QDate HomeScreenState::birthDate() const
{
    if (!state_->_birthDate)
        return {};
    const LocalDateTime &born = *state_->_birthDate;
    return {static_cast<int>(born.year()), born.month(), born.day()};
}

QStringList HomeScreenState::totalAge() const
{
    // One Age supplies all three numbers, so they share a clock reading. Born 31 January 2000 and
    // read on 1 February 2001, the days are 1 + 28 - 31, giving "1", "0", "-2".
    const Age age = state_->_person.totalAge();
    return {number(age.years()), number(age.months()), number(age.days())};
}

QStringList HomeScreenState::remainingTime() const
{
    const RemainingTime left = state_->_person.remainingTimeToNextBirthDay();
    return {number(left.months()), number(left.days()), number(left.hours()),
            number(left.minutes()), number(left.seconds())};
}

QString HomeScreenState::dayOfBorn() const
{
    return state_->_person.dayOfBorn();
}

QString HomeScreenState::hijriDate() const
{
    return state_->_person.hijriDate();
}

} // namespace kestova
