// The home page's state object: the birth date, the Person, and the figures as texts.
#include "pages/home_screen_state.h"

#include "calendar/hijri_calendar.h"
#include "l10n/l10n.h"
#include "models/person.h"
#include "time/app_clock.h"

#include <optional>

namespace kestova {
namespace {

QString number(std::int64_t value)
{
    // QString::number ignores the locale: Western digits and "-" in every language.
    return QString::number(value);
}

// The Person reads the view clock at every figure, so a clock pinned later still counts.
Person makePerson(std::optional<LocalDateTime> birthDate)
{
    return Person(birthDate, &context(), Clock([] { return appNow(); }));
}

} // namespace

struct HomeScreenState::State {
    std::optional<LocalDateTime> _birthDate;
    Person _person = makePerson(std::nullopt);
};

HomeScreenState::HomeScreenState(QObject *parent)
    : QObject(parent)
    , state_(std::make_unique<State>())
{
    connect(&context(), &LocalizationContext::localeChanged, this, &HomeScreenState::changed);
}

HomeScreenState::~HomeScreenState() = default;

void HomeScreenState::addBirthDate(QDate day)
{
    std::optional<LocalDateTime> birthDate;
    if (day.isValid())
        birthDate = LocalDateTime::fromFields(day.year(), day.month(), day.day());
    state_->_birthDate = birthDate;
    state_->_person = makePerson(birthDate);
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
    // The converter's language is process-wide: set it from the page's language before
    // every rendering, so the date follows a switch of language at once.
    HijriCalendar::setLanguage(context().languageCode());
    return state_->_person.hijriDate();
}

} // namespace kestova
