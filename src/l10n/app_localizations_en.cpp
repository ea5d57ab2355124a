// The English texts of the string table.
#include "app_localizations_en.h"

namespace kestova {
namespace {

// The English texts, constant for the life of the program because the table only refers to them.
// Keep the order of KESTOVA_APP_TEXTS; a message left out compiles as an empty text. English has
// only the plurals one and other, and an exact match goes first: in reminderLeadPattern 7 gives "1
// week before", 1 "1 day before" and 3 "3 days before". A plural with only an other branch, as in
// turnsPattern, is there for its #, which prints the number. In "{{name}" the first brace opens
// the branch, the second the argument. Patterns write ’ since ICU can take the ASCII apostrophe as
// a quote.
constexpr AppLocalizations::Texts kEnglish {
    .localeName = u"en",
    .homeTitle = u"Age Calculator",
    .aboutTooltip = u"About",
    .settingsTooltip = u"Settings",
    .totalAgeTitle = u"TOTAL AGE",
    .nextBirthdayTitle = u"NEXT BIRTHDAY",
    .dateOfBirthTitle = u"DATE OF BIRTH",
    .noDateChosen = u"No Date Chosen",
    .pickADateTooltip = u"Pick a Date",
    .dayWhenYouBornTitle = u"DAY WHEN YOU BORN",
    .yearUnit = u"year",
    .monthUnit = u"month",
    .dayUnit = u"day",
    .hourUnit = u"hour",
    .minuteUnit = u"minute",
    .secondUnit = u"second",
    .hijriSuffix = u"Hijri",
    .playLiveTooltip = u"Play Next Birthday Live",
    .pauseLiveTooltip = u"Pause Next Birthday Live",
    .generalSettingsTitle = u"General Settings",
    .resetToDefaultTooltip = u"Reset to default",
    .languageTitle = u"Language",
    .displayArabicLanguage = u"Display Arabic Language",
    .themeModeTitle = u"Theme Mode",
    .displayDarkTheme = u"Display Dark Theme",
    .colorTitle = u"Color",
    .appOverviewTitle = u"App Overview",
    .privacyPolicy = u"Privacy Policy",
    .appOverviewText
    = u"Welcome to Kestova App our Age Calculator app, the ultimate tool to celebrate life's "
      u"milestones and stay connected with your loved ones. Our app goes beyond just calculating "
      u"your age – it brings a unique blend of functionality to make each birthday a cherished "
      u"memory. Discover the day of the week you were born and explore the beauty of your Hijri "
      u"birthdate. Never miss an important date again with our countdown timer to your next "
      u"birthday, ensuring you're ready for another year of joy. But it doesn't stop there – you "
      u"can save and manage the birthdates of your family and friends, and our thoughtful "
      u"notification system will ensure you never forget to send your best wishes. celebrating "
      u"life, capturing moments, and forging stronger bonds with those who matter.",
    .settingNotSavedDiskFull = u"The setting was not saved: the disk is full.",
    .settingNotSavedIoError
    = u"The setting was not saved: the disk reported a read or write error.",
    .settingNotSavedNoAccess = u"The setting was not saved: the settings folder cannot be written.",
    .settingNotSavedOther = u"The setting was not saved: its file could not be written.",
    .birthdayEventSummary = u"%1's birthday",
    .importErrorAtLine = u"Line %1: %2",
    .importContactNotEnded = u"a contact begins here and ends without END:VCARD",
    .importContactInsideContact = u"a contact begins inside another contact",
    .importEndWithoutBegin = u"END:VCARD without a BEGIN:VCARD before it",
    .importTextOutsideContact = u"text outside any contact",
    .importNotAContentLine = u"a line without a colon between name and value",
    .importBadBirthday = u"the birthday \"%1\" is not a date",
    .importCalendarUnreadable = u"the calendar cannot be read (%1)",
    .importCalendarNotEnded = u"the calendar ends without END:VCALENDAR",
    .importUnknownFormat = u"the file is neither a calendar nor a contacts file",
    .importFileUnreadable = u"The file cannot be opened (%1)",
    .importNotAFile = u"This is not an ordinary file but a folder, a device, a pipe or a socket, "
                      u"so it cannot be imported.",
    .importFileTooLarge = u"The file is larger than %1 MB, more than any calendar or contacts "
                          u"file needs, so it was not read.",
    .importReadingFile = u"Reading the file…",
    .importFoundNoOne = u"The file holds no one with a birth date to import.",
    .skippedNotYearlyAllDay = u"Events that are not yearly all-day events: %1",
    .skippedNoBirthday = u"Contacts without a birthday: %1",
    .skippedNoBirthYear = u"Birthdays without a year: %1",
    .skippedOutOfRange = u"Birth dates before 1900 or in the future: %1",
    .skippedUnnamed = u"Entries without a name: %1",
    .peopleLoadError = u"Your saved people could not be loaded.",
    .personNotSaved = u"The change could not be saved.",
    .personNameRequired = u"Enter a name",
    .personNameTooLong = u"Use at most 100 characters",
    .personDateRequired = u"Choose a birth date",
    .personDateTooEarly = u"Choose a date from 1 January 1900 on",
    .personDateInFuture = u"Choose a date that is not in the future",
    .personRemovedPattern = u"Removed {name}",
    .peopleExportedPattern = u"{count, plural, one {Exported # person} other {Exported # people}}",
    .peopleImportedPattern = u"{count, plural, one {Imported # person} other {Imported # people}}",
    .exportFailed = u"The file could not be written (%1)",
    .exportDiskFull = u"The file was not written: the disk is full.",
    .exportNoAccess = u"The file was not written: its folder cannot be written.",
    .exportDialogTitle = u"Export people",
    .importDialogTitle = u"Import people",
    .calendarFileFilter = u"Calendar files (*.ics)",
    .importFileFilter = u"Calendar and contacts files (*.ics *.vcf)",
    .fileNameLabel = u"File name",
    .fileNameRequired = u"Enter a file name",
    .fileNameInvalid = u"A file name cannot contain “/” or be “.” or “..”",
    .fileNameIsFolder = u"A folder has this name",
    .fileWillBeReplaced = u"A file with this name exists: saving replaces it",
    .parentFolderTooltip = u"Parent folder",
    .folderUnreadable = u"This folder cannot be read",
    .folderEmpty = u"Nothing to show in this folder",
    .folderKind = u"Folder",
    .openButton = u"Open",
    .importAction = u"Import",
    .exportMenuItem = u"Export to a calendar file…",
    .importMenuItem = u"Import from a file…",
    .alreadySavedMarker = u"Already saved",
    .alreadyListedMarker = u"Already listed",
    .importTextOutsideCalendar = u"text outside any calendar component",
    .turnsPattern = u"{years, plural, other {Turns #}}",
    .birthdayTodayPattern = u"{turns} today",
    .birthdayInPattern = u"{turns} in {span}",
    .monthsPattern = u"{count, plural, one {# month} other {# months}}",
    .daysPattern = u"{count, plural, one {# day} other {# days}}",
    .monthsAndDaysPattern = u"{months}, {days}",
    .peopleTitle = u"People",
    .addPersonLabel = u"Add person",
    .editPersonTitle = u"Edit person",
    .nameLabel = u"Name",
    .saveButton = u"Save",
    .editAction = u"Edit",
    .deleteAction = u"Delete",
    .undoAction = u"Undo",
    .noPeopleYet = u"No one saved yet",
    .noPeopleHint = u"Save the birthdays of your family and friends to see who is next.",
    .filterPeopleLabel = u"Search people",
    .noPeopleMatch = u"No one matches the search",
    .moreOptionsTooltip = u"More options",
    .reminderTodayPattern = u"{name}’s birthday is today",
    .reminderAheadPattern = u"{days, plural, one {{name}’s birthday is tomorrow} "
                            u"other {{name}’s birthday is in # days}}",
    .hijriReminderTodayPattern = u"{name}’s Hijri birthday is today",
    .hijriReminderAheadPattern = u"{days, plural, one {{name}’s Hijri birthday is tomorrow} "
                                 u"other {{name}’s Hijri birthday is in # days}}",
    .reminderTurnsPattern = u"{years, plural, other {{name} turns #.}}",
    .hijriReminderTurnsPattern = u"{years, plural, other {{name} turns # in Hijri years.}}",
    .reminderOpenAction = u"Open",
    .reminderAutostartName = u"Kestova birthday reminders",
    .hijriReminderBornTooEarlyPattern = u"Hijri birthdays are known from {date} on",
    .hijriReminderTableEndedPattern = u"Hijri birthdays are known until {date}",
    .remindersTitle = u"Reminders",
    .remindersSubtitle = u"Notify me of the saved people’s birthdays",
    .reminderTimeTitle = u"Reminder time",
    .reminderTimeEarlier = u"Earlier",
    .reminderTimeLater = u"Later",
    .reminderLeadsTitle = u"Remind me",
    .reminderLeadPattern = u"{days, plural, =0 {On the day} =7 {1 week before} "
                           u"=14 {2 weeks before} one {# day before} other {# days before}}",
    .personRemindersTitle = u"Reminders for this person",
    .personRemindersDefault = u"Use the default",
    .personRemindersOwn = u"Choose for this person",
    .personRemindersNone = u"No reminders",
    .remindWhenClosedTitle = u"Remind me when Kestova is closed",
    .remindWhenClosedSubtitle = u"Birthdays are checked each time you log in",
    .hijriReminderSwitch = u"Also remind on the Hijri birthday",
    .hijriBirthdayRowPattern = u"{days, plural, =0 {Hijri birthday today} "
                               u"one {Hijri birthday tomorrow} other {Hijri birthday in # days}}",
    .commandLineUsage = u"Usage:",
    .commandLineOptionsPlaceholder = u"[options]",
    .commandLineOptionsTitle = u"Options:",
    .commandLineWindowSummary = u"Kestova, the age calculator: opens its window.",
    .commandLineRemindersSummary
    = u"Kestova's birthday reminders for this session: notifies of the saved people's "
      u"birthdays while the window is closed.",
    .commandLineHelpOption = u"Shows this help and exits.",
    .commandLineVersionOption = u"Shows the version and exits.",
    .commandLineRemindOption
    = u"Runs the birthday reminders instead of the window (kept for the login entries of "
      u"older versions).",
    .commandLinePersonOption = u"Opens the window on the saved person with this id.",
    .commandLinePersonValue = u"id",
    .moreAboutTitle = u"More about this date",
    .hijriAgeLabel = u"Age in Hijri years",
    .totalsLabel = u"In all",
    .milestonesLabel = u"Next milestones",
    .yearsPattern = u"{count, plural, one {# year} other {# years}}",
    .weeksPattern = u"{count, plural, one {# week} other {# weeks}}",
    .hoursPattern = u"{count, plural, one {# hour} other {# hours}}",
    .agePattern = u"{years}, {months}, {days}",
    .milestoneDaysPattern = u"{count, plural, one {# day} other {# days}} on {date}",
    .milestoneMonthsPattern = u"{count, plural, one {# month} other {# months}} on {date}",
    .milestoneSecondsPattern = u"{billions, plural, one {# billion seconds} "
                               u"other {# billion seconds}} on {date}",
    .milestoneHijriYearsPattern = u"{count, plural, one {# Hijri year} "
                                  u"other {# Hijri years}} on {date}",
    .ageOnDateButton = u"Age on a date…",
    .ageOnDatePattern = u"On {date}: {age}",
    .daysFromBirthPattern = u"{count, plural, one {# day} other {# days}} after the birth date",
    .ageTodayButton = u"Back to today",
    .milestoneRemindersSwitch = u"Also remind of milestones",
    .milestoneReminderDaysPattern = u"{name} is {count, plural, other {# days}} old today",
    .milestoneReminderMonthsPattern = u"{name} is {count, plural, other {# months}} old today",
    .milestoneReminderSecondsPattern = u"{name} is {billions, plural, "
                                       u"other {# billion seconds}} old today",
};

} // namespace

// Only ties the table to its constant: the language is settled by which Texts the base is given,
// and localeName() then answers "en" from the same constant. The base keeps a reference, so
// whatever is passed here needs static storage, as kEnglish has. There is no setter for the texts,
// and the properties are declared CONSTANT without a change signal, so QML bindings do not notice
// a text that changes; another language therefore means another table object, not new texts in
// this one.
AppLocalizationsEn::AppLocalizationsEn(QObject *parent)
    : AppLocalizations(kEnglish, parent)
{
}

} // namespace kestova

#include "moc_app_localizations_en.cpp"
