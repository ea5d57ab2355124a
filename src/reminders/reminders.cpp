// The reminders service: the box's open, the choices and the autostart entry.
#include "reminders/reminders.h"

#include "calendar/hijri_calendar.h"
#include "l10n/app_localizations.h"
#include "l10n/plural_text.h"
#include "l10n/time_of_day.h"
#include "models/birthday_row.h"
#include "providers/storage/store.h"
#include "reminders/reminders_log.h"

#include <QFutureWatcher>

#include <exception>

namespace kestova {

// Opens the reminders' box in the background, then offers the window the choices in it, their
// texts and the setters. Until the book exists, the getters answer with the defaults of
// ReminderChoices and the setters do nothing. A setter writes only a real change, and most then
// pass through changed(), which announces it and has the scheduler look again. Switching the
// service on for the closed app also involves the login entry and, once both switches are on,
// starting the service.
Q_LOGGING_CATEGORY(lcReminders, "kestova.reminders")

Reminders::Reminders(storage::Store &store, Parts parts, QObject *parent)
    : QObject(parent)
    , store_(store)
    , parts_(std::move(parts))
{
    if (parts_.notifier != nullptr)
        connect(parts_.notifier, &Notifier::openRequested, this, &Reminders::openPersonRequested);
}

Reminders::~Reminders() = default;

void Reminders::open()
{
    // A call while the box is opening, or once it is open, does nothing. After a failed opening
    // both are unset, so a later call tries again.
    if (opening_ || book_)
        return;
    opening_ = true;
    auto *watcher = new QFutureWatcher<storage::Box *>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        // Cleared before the result is read, because result() throws when the opening failed and a
        // new open() must still be possible then.
        opening_ = false;
        try {
            opened(*watcher->future().result());
        } catch (const std::exception &error) {
            qCWarning(lcReminders).noquote()
                << QStringLiteral("Kestova cannot read its reminders: %1").arg(error.what());
        }
    });
    watcher->setFuture(store_.openBox(ReminderBook::boxName, storage::Store::Opening::Background));
}

void Reminders::opened(storage::Box &box)
{
    book_ = std::make_unique<ReminderBook>(box);
    // The entry follows the stored switch: a home restored from a backup, an entry
    // removed by hand, or one an earlier version or another place of the executable
    // wrote, is brought back in line.
    const bool wanted = book_->choices().whenClosed;
    // When wanted, an entry that is missing or out of date is written anew; when not wanted, only
    // an existing one is removed. An entry already in line is not touched.
    if (wanted ? !parts_.autostart.isCurrent() : parts_.autostart.exists()) {
        QString error;
        if (!parts_.autostart.set(wanted, &error))
            qCWarning(lcReminders).noquote()
                << QStringLiteral("Kestova cannot update its login entry %1: %2")
                       .arg(parts_.autostart.path(), error);
    }
    // Started although the window is running: the service's pass finds the general settings held
    // and waits for them to be let go.
    if (serviceWanted() && parts_.startService)
        parts_.startService();
    // Without a notifier or a timer there is no scheduler, yet the choices can still be read and
    // changed; this is why changed() and peopleChanged() test for it.
    if (parts_.notifier != nullptr && parts_.timer != nullptr) {
        scheduler_ = std::make_unique<ReminderScheduler>(*book_, parts_.people, *parts_.notifier,
                                                         *parts_.timer, parts_.language,
                                                         parts_.environment);
        scheduler_->start();
    }
    // Emitted last, so that a slot reading back finds the book open and the scheduler started.
    emit readyChanged();
    emit choicesChanged();
}

bool Reminders::enabled() const
{
    return book_ ? book_->choices().enabled : ReminderChoices {}.enabled;
}

int Reminders::reminderTime() const
{
    return book_ ? book_->choices().minuteOfDay : ReminderChoices {}.minuteOfDay;
}

QString Reminders::timeText(int minutes) const
{
    try {
        return timeOfDayText(minutes, language());
    } catch (const std::exception &error) {
        qCWarning(lcReminders).noquote()
            << QStringLiteral("Kestova cannot write a time of day: %1").arg(error.what());
        return {};
    }
}

QList<int> Reminders::leadDayChoices() const
{
    return QList<int>(std::begin(kLeadDayChoices), std::end(kLeadDayChoices));
}

QStringList Reminders::leadDayTexts() const
{
    const QString language = this->language();
    const std::unique_ptr<AppLocalizations> table = lookupAppLocalizations(QLocale(language));
    QStringList texts;
    // Same array and order as leadDayChoices(), so the text at an index belongs to the number at
    // that index.
    for (const int days : kLeadDayChoices)
        texts.append(
            formatMessage(table->reminderLeadPattern(), language, {{u"days", std::int64_t(days)}}));
    return texts;
}

QList<int> Reminders::leads() const
{
    return (book_ ? book_->choices().leads : ReminderChoices {}.leads).days();
}

void Reminders::setLeads(const QList<int> &days)
{
    const LeadSet leads = LeadSet::fromDays(days);
    if (!book_ || leads == book_->choices().leads)
        return;
    // The new value is in memory when the call returns, so changed() need not wait for the file.
    book_->setLeads(leads);
    changed();
}

bool Reminders::usesDefaultLeads(const QString &personId) const
{
    return !book_ || !book_->ownLeads(personId);
}

QList<int> Reminders::personLeads(const QString &personId) const
{
    if (!book_)
        return ReminderChoices {}.leads.days();
    // Only a missing set falls back to the default. A person's own empty set stays empty, which
    // means they are never reminded.
    return book_->ownLeads(personId).value_or(book_->choices().leads).days();
}

void Reminders::setPersonLeads(const QString &personId, const QList<int> &days)
{
    const LeadSet leads = LeadSet::fromDays(days);
    // A person without a set of their own differs from every set, even one equal to the default.
    // Choosing the default's days therefore stores them as the person's own, and later changes of
    // the default no longer reach that person.
    if (!book_ || book_->ownLeads(personId) == leads)
        return;
    book_->setOwnLeads(personId, leads);
    changed();
}

void Reminders::useDefaultLeads(const QString &personId)
{
    if (!book_ || !book_->ownLeads(personId))
        return;
    book_->setOwnLeads(personId, std::nullopt);
    changed();
}

bool Reminders::whenClosed() const
{
    return book_ ? book_->choices().whenClosed : ReminderChoices {}.whenClosed;
}

void Reminders::setEnabled(bool enabled)
{
    if (!book_ || enabled == this->enabled())
        return;
    // Taken before the write, since afterwards the earlier state can no longer be told from the
    // book.
    const bool wanted = serviceWanted();
    book_->setEnabled(enabled);
    changed();
    startServiceIfNewlyWanted(wanted);
}

void Reminders::setReminderTime(int minutes)
{
    // The remainder of a negative number is negative in C++, hence the addition and the second
    // remainder: -30 becomes 1410, which is 23:30, and 1500 becomes 60, which is 01:00.
    const int minute = (minutes % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay;
    if (!book_ || minute == reminderTime())
        return;
    book_->setMinuteOfDay(minute);
    changed();
}

void Reminders::setWhenClosed(bool whenClosed)
{
    if (!book_ || whenClosed == this->whenClosed())
        return;
    QString error;
    // The login entry is changed before the choice is stored, so when it fails the stored choice
    // stays as it was, and the signal makes the switch read it again.
    if (!parts_.autostart.set(whenClosed, &error)) {
        qCWarning(lcReminders).noquote()
            << QStringLiteral("Kestova cannot update its login entry %1: %2")
                   .arg(parts_.autostart.path(), error);
        // The switch shows what is really there.
        emit choicesChanged();
        return;
    }
    const bool wanted = serviceWanted();
    book_->setWhenClosed(whenClosed);
    // Emitted directly and not through changed(): the choice concerns the closed app, so the
    // scheduler keeps its aim.
    emit choicesChanged();
    startServiceIfNewlyWanted(wanted);
}

bool Reminders::milestones() const
{
    return book_ ? book_->choices().milestones : ReminderChoices {}.milestones;
}

void Reminders::setMilestones(bool milestones)
{
    if (!book_ || milestones == this->milestones())
        return;
    book_->setMilestones(milestones);
    changed();
}

bool Reminders::hijriChosen(const QString &personId) const
{
    return book_ && book_->hijriChosen(personId);
}

void Reminders::setHijri(const QString &personId, bool chosen)
{
    if (!book_ || chosen == hijriChosen(personId))
        return;
    book_->setHijri(personId, chosen);
    changed();
}

bool Reminders::hijriAvailable(QDate birth) const
{
    return hijriUnavailableText(birth).isEmpty();
}

QString Reminders::hijriUnavailableText(QDate birth) const
{
    // An invalid date gives no text, so hijriAvailable() answers true for it.
    if (!birth.isValid())
        return {};
    const LocalDateTime now = parts_.environment.clock.now();
    const HijriReminderAvailability availability
        = hijriReminderAvailability(birth, QDate(int(now.year()), now.month(), now.day()));
    if (availability == HijriReminderAvailability::Available)
        return {};
    const QString language = this->language();
    const std::unique_ptr<AppLocalizations> table = lookupAppLocalizations(QLocale(language));
    const bool early = availability == HijriReminderAvailability::BornBeforeTable;
    // The date named in the text is the edge of the table that was missed: its first covered day
    // for a birth before it, otherwise its last.
    const QDate edge = early ? HijriCalendar::firstCoveredDay() : HijriCalendar::lastCoveredDay();
    return formatMessage(early ? table->hijriReminderBornTooEarlyPattern()
                               : table->hijriReminderTableEndedPattern(),
                         language, {{u"date", birthDateText(edge, language)}});
}

QSet<QString> Reminders::hijriPeople() const
{
    return book_ ? book_->choices().hijriPeople : QSet<QString>();
}

void Reminders::languageChanged()
{
    // The scheduler needs no word of this, as it asks for the language each time it sends.
    emit textsChanged();
}

void Reminders::peopleChanged()
{
    // A change before the scheduler exists is not lost, because its start() reads the people
    // afresh.
    if (scheduler_)
        scheduler_->update();
}

QString Reminders::language() const
{
    return parts_.language ? parts_.language() : QStringLiteral("en");
}

bool Reminders::serviceWanted() const
{
    if (!book_)
        return false;
    const ReminderChoices choices = book_->choices();
    return choices.enabled && choices.whenClosed;
}

void Reminders::startServiceIfNewlyWanted(bool wantedBefore)
{
    // Acts only when the service goes from unwanted to wanted: with reminders on, switching
    // whenClosed on starts it, while switching reminders on with whenClosed off does not. Nothing
    // is stopped here; the service leaves by itself when a pass finds either switch off.
    if (!wantedBefore && serviceWanted() && parts_.startService)
        parts_.startService();
}

void Reminders::changed()
{
    // Announced first, then the scheduler sends what the new choices make due and aims again.
    emit choicesChanged();
    if (scheduler_)
        scheduler_->update();
}

} // namespace kestova

#include "moc_reminders.cpp"
