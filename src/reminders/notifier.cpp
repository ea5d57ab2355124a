// A reminder's texts from the string table's patterns and the language's date names.
#include "reminders/notifier.h"

#include "calendar/date_format.h"
#include "l10n/app_localizations.h"
#include "l10n/plural_text.h"
#include "models/age_details_texts.h"

#include <QLocale>

#include <memory>

namespace kestova {

namespace {

// The birthday's weekday, day and month ("Thursday, March 5"): CLDR's pattern for the
// skeleton EEEEdMMMM, fixed here for the two languages of the tables, since making ICU's
// pattern generator loads a language's whole date data, the larger part of what the
// reminder run at login spends on its texts. A test holds both to ICU's own answer.
QString dayPattern(QStringView languageCode)
{
    if (languageCode == u"en")
        return QStringLiteral("EEEE, MMMM d");
    if (languageCode == u"ar")
        return QStringLiteral("EEEE، d MMMM");
    return DateFormat::bestPattern(kReminderDaySkeleton, languageCode);
}

} // namespace

QString notificationMarkupEscaped(QStringView text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'&')
            escaped += QStringLiteral("&amp;");
        else if (c == u'<')
            escaped += QStringLiteral("&lt;");
        else if (c == u'>')
            escaped += QStringLiteral("&gt;");
        else
            escaped += c;
    }
    return escaped;
}

ReminderNotification reminderNotification(const Occasion &occasion, QDate today,
                                          QStringView languageCode)
{
    const std::unique_ptr<AppLocalizations> table
        = lookupAppLocalizations(QLocale(languageCode.toString()));
    if (occasion.milestone) {
        // "Sara is 10,000 days old today", and the day as the body, as a birthday's ends.
        const QDate day = occasion.milestone->date;
        return {.personId = occasion.key.personId,
                .title
                = milestoneReminderText(*occasion.milestone, occasion.name, *table, languageCode),
                .body = DateFormat::format(day.year(), day.month(), day.day(),
                                           dayPattern(languageCode), languageCode),
                .openAction = table->reminderOpenAction()};
    }
    const bool hijri = occasion.key.kind == OccasionKind::HijriBirthday;
    const std::int64_t days = std::max<std::int64_t>(0, today.daysTo(occasion.birthday));
    const QString title = days == 0
        ? formatMessage(hijri ? table->hijriReminderTodayPattern() : table->reminderTodayPattern(),
                        languageCode, {{u"name", occasion.name}})
        : formatMessage(hijri ? table->hijriReminderAheadPattern() : table->reminderAheadPattern(),
                        languageCode, {{u"name", occasion.name}, {u"days", days}});
    const QString turns
        = formatMessage(hijri ? table->hijriReminderTurnsPattern() : table->reminderTurnsPattern(),
                        languageCode, {{u"name", occasion.name}, {u"years", occasion.turns}});
    const QDate day = occasion.birthday;
    const QString weekday = DateFormat::format(day.year(), day.month(), day.day(),
                                               dayPattern(languageCode), languageCode);
    return {.personId = occasion.key.personId,
            .title = title,
            .body = turns + u'\n' + weekday,
            .openAction = table->reminderOpenAction()};
}

} // namespace kestova

#include "moc_notifier.cpp"
