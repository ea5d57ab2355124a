// The "More about this date" card's state object.
#include "widgets/age_details_state.h"

#include "datepicker/date_picker_dialog_state.h"
#include "l10n/l10n.h"
#include "l10n/l10n_qml.h"
#include "models/age_details.h"
#include "models/age_details_texts.h"
#include "qml/qml_provided.h"
#include "time/view_clock.h"

namespace kestova {

AgeDetailsState::AgeDetailsState(QObject *parent)
    : QObject(parent)
{
}

void AgeDetailsState::classBegin()
{
    // Null until this point. The text getters reach it only past their birth-date check, so show()
    // must come after classBegin().
    context_ = &providedToEngineOf<L10nSingleton>(*this, "L10n").localization();
    clock_ = ViewClock::of(*this);
    connect(context_, &LocalizationContext::localeChanged, this, &AgeDetailsState::changed);
}

void AgeDetailsState::show(QDate day)
{
    std::optional<LocalDateTime> birth;
    if (day.isValid())
        birth = LocalDateTime::fromFields(day.year(), day.month(), day.day());
    // Compared before birth_ is overwritten below, since it still holds the previous birth. With 5
    // March 1990 shown and 1 January 2030 chosen, showing 5 March again keeps the choice; 6 March
    // or an invalid day drops it.
    if (!birth || !birth_ || birth->date() != birth_->date())
        chosenDay_ = QDate();
    birth_ = birth;
    emit changed();
}

void AgeDetailsState::prepareDialog(DatePickerDialogState *dialog)
{
    if (dialog == nullptr || !birth_)
        return;
    // One reading serves both the opening day and the marked day, so a midnight passing in between
    // cannot set them apart.
    const QDate today = this->today();
    dialog->reset(chosenDay_.isValid() ? chosenDay_ : today, birth_->date(), lastAgeOnDateDay(),
                  today);
}

void AgeDetailsState::takePick(const DatePickerDialogState *dialog)
{
    // A dialog left without a selection keeps the earlier choice and emits nothing.
    if (dialog == nullptr || !dialog->hasSelection() || !birth_)
        return;
    chosenDay_ = dialog->selectedDate();
    emit changed();
}

void AgeDetailsState::backToToday()
{
    // An invalid date stands for "none chosen": hasChosenDay() turns false while birth_ stays.
    chosenDay_ = QDate();
    emit changed();
}

QDate AgeDetailsState::today() const
{
    return clock_.now().date();
}

QString AgeDetailsState::hijriAge() const
{
    if (!birth_)
        return {};
    // Qualified because the member of the same name hides the free function.
    const std::optional<HijriAge> age = kestova::hijriAge(birth_->date(), today());
    if (!age)
        return {};
    return hijriAgeText(*age, Strings::of(context_), context_->languageCode());
}

QStringList AgeDetailsState::totals() const
{
    if (!birth_)
        return {};
    // Takes the full moment, not today(), because the hours lived grow within a day.
    return totalsLines(ageTotals(*birth_, clock_.now()), Strings::of(context_),
                       context_->languageCode());
}

QStringList AgeDetailsState::milestones() const
{
    if (!birth_)
        return {};
    const AppLocalizations &table = Strings::of(context_);
    const QString language = context_->languageCode();
    QStringList lines;
    for (const Milestone &milestone : nextMilestones(*birth_, today()))
        lines.append(milestoneText(milestone, table, language));
    return lines;
}

QString AgeDetailsState::ageOnChosenDay() const
{
    if (!hasChosenDay())
        return {};
    // hasChosenDay() has checked birth_ too, so it can be dereferenced. The clock plays no part in
    // this line.
    return ageOnDayText(chosenDay_, ageOnDay(*birth_, chosenDay_).age, Strings::of(context_),
                        context_->languageCode());
}

QString AgeDetailsState::daysToChosenDay() const
{
    if (!hasChosenDay())
        return {};
    return daysFromBirthText(ageOnDay(*birth_, chosenDay_).days, Strings::of(context_),
                             context_->languageCode());
}

} // namespace kestova
