// The application's string table: one read-only text per message. The messages named
// *Pattern are ICU MessageFormat patterns with named arguments, filled in by
// formatMessage() (plural_text.h); QML never reads them directly. Each language is one subclass
// that hands its constant Texts to this base, whose getters read them; QML reads the texts as
// properties of the current table, so the table is a QObject whose properties never change (a
// change of language replaces the whole table).
#pragma once

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringView>

#include <memory>
#include <stdexcept>

// Every message of the table, by the name QML reads it under. This one list makes each
// message's property, its getter and its field in Texts, so a language cannot lack a
// getter and a getter cannot lack its property.
// clang-format off
#define KESTOVA_APP_TEXTS(X) \
    X(homeTitle) \
    X(aboutTooltip) \
    X(settingsTooltip) \
    X(totalAgeTitle) \
    X(nextBirthdayTitle) \
    X(dateOfBirthTitle) \
    X(noDateChosen) \
    X(pickADateTooltip) \
    X(dayWhenYouBornTitle) \
    X(yearUnit) \
    X(monthUnit) \
    X(dayUnit) \
    X(hourUnit) \
    X(minuteUnit) \
    X(secondUnit) \
    X(hijriSuffix) \
    X(playLiveTooltip) \
    X(pauseLiveTooltip) \
    X(generalSettingsTitle) \
    X(resetToDefaultTooltip) \
    X(languageTitle) \
    X(displayArabicLanguage) \
    X(themeModeTitle) \
    X(displayDarkTheme) \
    X(colorTitle) \
    X(appOverviewTitle) \
    X(privacyPolicy) \
    X(appOverviewText) \
    X(settingNotSavedDiskFull) \
    X(settingNotSavedIoError) \
    X(settingNotSavedNoAccess) \
    X(settingNotSavedOther) \
    X(birthdayEventSummary) \
    X(importErrorAtLine) \
    X(importContactNotEnded) \
    X(importContactInsideContact) \
    X(importEndWithoutBegin) \
    X(importTextOutsideContact) \
    X(importNotAContentLine) \
    X(importBadBirthday) \
    X(importCalendarUnreadable) \
    X(importCalendarNotEnded) \
    X(importUnknownFormat) \
    X(importFileUnreadable) \
    X(importNotAFile) \
    X(importFileTooLarge) \
    X(importReadingFile) \
    X(importFoundNoOne) \
    X(skippedNotYearlyAllDay) \
    X(skippedNoBirthday) \
    X(skippedNoBirthYear) \
    X(skippedOutOfRange) \
    X(skippedUnnamed) \
    X(peopleLoadError) \
    X(personNotSaved) \
    X(personNameRequired) \
    X(personNameTooLong) \
    X(personDateRequired) \
    X(personDateTooEarly) \
    X(personDateInFuture) \
    X(personRemovedPattern) \
    X(peopleExportedPattern) \
    X(peopleImportedPattern) \
    X(exportFailed) \
    X(exportDiskFull) \
    X(exportNoAccess) \
    X(exportDialogTitle) \
    X(importDialogTitle) \
    X(calendarFileFilter) \
    X(importFileFilter) \
    X(fileNameLabel) \
    X(fileNameRequired) \
    X(fileNameInvalid) \
    X(fileNameIsFolder) \
    X(fileWillBeReplaced) \
    X(parentFolderTooltip) \
    X(folderUnreadable) \
    X(folderEmpty) \
    X(folderKind) \
    X(openButton) \
    X(importAction) \
    X(exportMenuItem) \
    X(importMenuItem) \
    X(alreadySavedMarker) \
    X(alreadyListedMarker) \
    X(importTextOutsideCalendar) \
    X(turnsPattern) \
    X(birthdayTodayPattern) \
    X(birthdayInPattern) \
    X(monthsPattern) \
    X(daysPattern) \
    X(monthsAndDaysPattern) \
    X(peopleTitle) \
    X(addPersonLabel) \
    X(editPersonTitle) \
    X(nameLabel) \
    X(saveButton) \
    X(editAction) \
    X(deleteAction) \
    X(undoAction) \
    X(noPeopleYet) \
    X(noPeopleHint) \
    X(filterPeopleLabel) \
    X(noPeopleMatch) \
    X(moreOptionsTooltip) \
    X(reminderTodayPattern) \
    X(reminderAheadPattern) \
    X(hijriReminderTodayPattern) \
    X(hijriReminderAheadPattern) \
    X(reminderTurnsPattern) \
    X(hijriReminderTurnsPattern) \
    X(reminderOpenAction) \
    X(reminderAutostartName) \
    X(hijriReminderBornTooEarlyPattern) \
    X(hijriReminderTableEndedPattern) \
    X(remindersTitle) \
    X(remindersSubtitle) \
    X(reminderTimeTitle) \
    X(reminderTimeEarlier) \
    X(reminderTimeLater) \
    X(reminderLeadsTitle) \
    X(reminderLeadPattern) \
    X(personRemindersTitle) \
    X(personRemindersDefault) \
    X(personRemindersOwn) \
    X(personRemindersNone) \
    X(remindWhenClosedTitle) \
    X(remindWhenClosedSubtitle) \
    X(hijriReminderSwitch) \
    X(hijriBirthdayRowPattern) \
    X(commandLineUsage) \
    X(commandLineOptionsPlaceholder) \
    X(commandLineOptionsTitle) \
    X(commandLineWindowSummary) \
    X(commandLineRemindersSummary) \
    X(commandLineHelpOption) \
    X(commandLineVersionOption) \
    X(commandLineRemindOption) \
    X(commandLinePersonOption) \
    X(commandLinePersonValue) \
    X(moreAboutTitle) \
    X(hijriAgeLabel) \
    X(totalsLabel) \
    X(milestonesLabel) \
    X(yearsPattern) \
    X(weeksPattern) \
    X(hoursPattern) \
    X(agePattern) \
    X(milestoneDaysPattern) \
    X(milestoneMonthsPattern) \
    X(milestoneSecondsPattern) \
    X(milestoneHijriYearsPattern) \
    X(ageOnDateButton) \
    X(ageOnDatePattern) \
    X(daysFromBirthPattern) \
    X(ageTodayButton) \
    X(milestoneRemindersSwitch) \
    X(milestoneReminderDaysPattern) \
    X(milestoneReminderMonthsPattern) \
    X(milestoneReminderSecondsPattern)

// The three pieces a text of a string table is made of; ToolkitLocalizations uses them
// too. moc expands the property macro like any other.
#define KESTOVA_TEXT_PROPERTY(name) Q_PROPERTY(QString name READ name CONSTANT)
#define KESTOVA_TEXT_GETTER(name) QString name() const { return staticText(texts_.name); }
#define KESTOVA_TEXT_FIELD(name) QStringView name;
// clang-format on

namespace kestova {

// A QString over a text with static storage, without copying it (as QStringLiteral).
QString staticText(QStringView text);

class LocalizationContext;
class LocalizationsDelegate;
class _AppLocalizationsDelegate;

class AppLocalizations : public QObject {
    Q_OBJECT
    KESTOVA_APP_TEXTS(KESTOVA_TEXT_PROPERTY)

public:
    ~AppLocalizations() override;

    // One language's texts. Each language defines one constant with designated
    // initializers, so a text sits beside the name of its message.
    struct Texts {
        // The language the table speaks, "ar" or "en".
        QStringView localeName;
        KESTOVA_APP_TEXTS(KESTOVA_TEXT_FIELD)
    };

    QString localeName() const { return staticText(texts_.localeName); }
    KESTOVA_APP_TEXTS(KESTOVA_TEXT_GETTER)

    // The table of the context's current language, or null without a context.
    static AppLocalizations *of(const LocalizationContext *context);

    // The supported locales, Arabic first: it is also the fallback when nothing matches.
    static const QList<QLocale> &locales();

    static const _AppLocalizationsDelegate &delegate();

    // Every delegate the application root loads tables through: ours, then the
    // toolkit's texts and reading direction (ToolkitLocalizations).
    static const QList<const LocalizationsDelegate *> &delegates();

protected:
    // `texts` must outlive the table; the languages pass constants.
    explicit AppLocalizations(const Texts &texts, QObject *parent = nullptr);

private:
    const Texts &texts_;
};

// A programming fault: a table was asked for a language the application does not ship.
class UnsupportedLocaleError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A new table for the language of `locale` (country and script play no part). Throws
// UnsupportedLocaleError for any language but Arabic and English.
std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QLocale &locale);

// Loads one kind of table for a locale; the application root asks every delegate in
// AppLocalizations::delegates() when its locale changes.
class LocalizationsDelegate {
public:
    virtual ~LocalizationsDelegate() = default;
    virtual bool isSupported(const QLocale &locale) const = 0;
    // Finishes before it returns, so the new table is there for the very next build.
    virtual std::unique_ptr<QObject> load(const QLocale &locale) const = 0;
    // Whether a rebuilt root with this delegate must load again although its locale
    // did not change.
    virtual bool shouldReload(const LocalizationsDelegate &old) const = 0;
};

class _AppLocalizationsDelegate final : public LocalizationsDelegate {
public:
    // True exactly for the languages "ar" and "en".
    bool isSupported(const QLocale &locale) const override;
    std::unique_ptr<QObject> load(const QLocale &locale) const override;
    // The tables are constants: a table is loaded again only for a new locale.
    bool shouldReload(const LocalizationsDelegate &) const override { return false; }

    // The same as load(), typed.
    std::unique_ptr<AppLocalizations> loadTable(const QLocale &locale) const
    {
        return lookupAppLocalizations(locale);
    }
};

} // namespace kestova
