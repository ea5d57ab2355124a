// iCalendar export and import of birthdays over libical.
#include "birthday_calendar.h"

#include "calendar/content_lines.h"

#include <libical/ical.h>

#include <memory>

namespace kestova {
namespace {

// Translates between saved people and libical component trees. Export builds one calendar, hangs
// an event per person in it and serialises the tree. Import feeds unfolded lines to the parser,
// keeps the finished trees, and gathers people from them only after the whole input has parsed and
// no counted BEGIN is left open, so a failed file yields an error and no people. Component owns
// the outermost trees, and freeing one frees its children.
constexpr int kLeapDayOfYear = 60;

struct ComponentFree {
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

struct ParserFree {
    void operator()(icalparser *parser) const { icalparser_free(parser); }
};

// Starting from the null date marks the value as date-only, which makes DTSTART an all-day start
// with no time or zone.
icaltimetype dateOf(QDate date)
{
    icaltimetype time = icaltime_null_date();
    time.year = date.year();
    time.month = date.month();
    time.day = date.day();
    return time;
}

icalcomponent *birthdayEvent(const SavedPerson &person, const QString &summaryPattern,
                             const icaltimetype &stamp)
{
    icalrecurrencetype yearly;
    // Clearing sets the interval to 1 and marks the BY lists empty; without it the struct would
    // hold indeterminate values.
    icalrecurrencetype_clear(&yearly);
    yearly.freq = ICAL_YEARLY_RECURRENCE;
    if (person.birth.month() == 2 && person.birth.day() == 29) {
        // January's 31 days plus 29 make 60 in a leap year; in a common year 31 + 28 = 59, so day
        // 60 is 1 March.
        yearly.by_year_day[0] = kLeapDayOfYear;
        yearly.by_year_day[1] = ICAL_RECURRENCE_ARRAY_MAX;
    }
    const QByteArray uid = (person.id + QLatin1String("@kestova")).toUtf8();
    // Works on a copy because replace edits in place and the same pattern serves the next person:
    // "%1: birthday" with Ada becomes "Ada: birthday".
    const QByteArray summary
        = QString(summaryPattern).replace(QLatin1String("%1"), person.name).toUtf8();
    return icalcomponent_vanew(
        ICAL_VEVENT_COMPONENT, icalproperty_new_uid(uid.constData()),
        icalproperty_new_dtstamp(stamp), icalproperty_new_dtstart(dateOf(person.birth)),
        icalproperty_new_rrule(yearly), icalproperty_new_summary(summary.constData()),
        icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT), nullptr);
}

// The first complaint libical wrote into the components it made, depth first.
QString firstParseError(icalcomponent *component)
{
    if (icalproperty *error = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY))
        return QString::fromUtf8(icalproperty_get_xlicerror(error));
    // libical keeps the iteration position inside each component, so recursing into a child does
    // not disturb this loop.
    for (icalcomponent *child = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT);
         child; child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
        const QString found = firstParseError(child);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

bool isYearlyAllDay(icalcomponent *event)
{
    icalproperty *start = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    icalproperty *rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
    // RECURRENCE-ID marks a changed single occurrence of a series, so such an event is turned away
    // along with those lacking a start or a rule.
    if (!start || !rule || icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY))
        return false;
    const icalrecurrencetype recurrence = icalproperty_get_rrule(rule);
    return icalproperty_get_dtstart(start).is_date && recurrence.freq == ICAL_YEARLY_RECURRENCE
        && recurrence.interval == 1;
}

void collectBirthdays(icalcomponent *component, QDate today, ImportResult &result)
{
    if (icalcomponent_isa(component) == ICAL_VEVENT_COMPONENT) {
        if (!isYearlyAllDay(component)) {
            ++result.skipped.notYearlyAllDay;
            return;
        }
        const icaltimetype start = icalcomponent_get_dtstart(component);
        // Null when the event has no SUMMARY; fromUtf8 turns that into an empty string.
        const char *summary = icalcomponent_get_summary(component);
        importing::addFound(result, importing::nameFromSummary(QString::fromUtf8(summary)),
                            QDate(start.year, start.month, start.day), today);
        return;
    }
    for (icalcomponent *child = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT);
         child; child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
        collectBirthdays(child, today, result);
}

} // namespace

QByteArray exportBirthdayCalendar(const QList<SavedPerson> &people, const QString &summaryPattern,
                                  const QDateTime &stamp)
{
    const icaltimetype utcStamp = icaltime_from_timet_with_zone(
        static_cast<time_t>(stamp.toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone());
    const Component calendar(
        icalcomponent_vanew(ICAL_VCALENDAR_COMPONENT, icalproperty_new_version("2.0"),
                            icalproperty_new_prodid("-//Kestova//Saved people//EN"),
                            icalproperty_new_calscale("GREGORIAN"), nullptr));
    for (const SavedPerson &person : people)
        icalcomponent_add_component(calendar.get(),
                                    birthdayEvent(person, summaryPattern, utcStamp));

    // The _r variant hands over a buffer the caller must free; QByteArray copies the text first.
    char *text = icalcomponent_as_ical_string_r(calendar.get());
    QByteArray file(text);
    icalmemory_free_buffer(text);
    return file;
}

ImportResult importBirthdayCalendar(QByteArrayView data, QDate today)
{
    const std::unique_ptr<icalparser, ParserFree> parser(icalparser_new());
    std::vector<Component> calendars;
    // 0 means no failure, since line numbers start at 1.
    int failedLine = 0;
    int lastLine = 1;
    // Components begun and not yet ended. libical keeps its own, but handing them out
    // (icalparser_clean) leaves them owned twice in libical 3.0.
    int open = 0;
    for (const ContentLine &line : unfoldContentLines(data, SoftBreaks::None)) {
        lastLine = line.line;
        if (line.text.trimmed().isEmpty())
            continue;
        // Upper-casing lets "begin:vevent" count too. An END with nothing open is ignored:
        // otherwise END followed by BEGIN would total 0 and hide the unclosed component.
        const QByteArray head = line.text.left(line.text.indexOf(':')).trimmed().toUpper();
        if (head == "BEGIN")
            ++open;
        else if (head == "END" && open > 0)
            --open;
        // libical keeps no pointer to the line once it returns; the copy is writable.
        QByteArray text = line.text;
        // Null until the END of an outermost component arrives; then ownership passes here, so one
        // file may yield several calendars.
        if (icalcomponent *done = icalparser_add_line(parser.get(), text.data()))
            calendars.emplace_back(done);
        // Only the first failing line is kept, yet reading goes on, because firstParseError can
        // find the reason only in finished calendars.
        if (!failedLine && icalparser_get_state(parser.get()) == ICALPARSER_ERROR)
            failedLine = line.line;
    }

    ImportResult result;
    if (failedLine) {
        QString reason;
        for (const Component &calendar : calendars) {
            reason = firstParseError(calendar.get());
            if (!reason.isEmpty())
                break;
        }
        result.error = ImportError {ImportError::Kind::CalendarUnreadable, failedLine, reason};
        return result;
    }
    if (open > 0) {
        result.error = ImportError {ImportError::Kind::CalendarNotEnded, lastLine, {}};
        return result;
    }
    for (const Component &calendar : calendars)
        collectBirthdays(calendar.get(), today, result);
    return result;
}

} // namespace kestova
