// iCalendar export and import of birthdays over libical.
#include "birthday_calendar.h"

#include "peoplefiles/content_lines.h"

#include <libical/ical.h>

#include <memory>
#include <optional>

namespace kestova {
namespace {

constexpr int kLeapDayOfYear = 60;

struct ComponentFree {
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

struct ParserFree {
    void operator()(icalparser *parser) const { icalparser_free(parser); }
};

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
    icalrecurrencetype_clear(&yearly);
    yearly.freq = ICAL_YEARLY_RECURRENCE;
    if (person.birth.month() == 2 && person.birth.day() == 29) {
        yearly.by_year_day[0] = kLeapDayOfYear;
        yearly.by_year_day[1] = ICAL_RECURRENCE_ARRAY_MAX;
    }
    const QByteArray uid = (person.id + QLatin1String("@kestova")).toUtf8();
    const QByteArray summary
        = QString(summaryPattern).replace(QLatin1String("%1"), person.name).toUtf8();
    return icalcomponent_vanew(
        ICAL_VEVENT_COMPONENT, icalproperty_new_uid(uid.constData()),
        icalproperty_new_dtstamp(stamp), icalproperty_new_dtstart(dateOf(person.birth)),
        icalproperty_new_rrule(yearly), icalproperty_new_summary(summary.constData()),
        icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT), nullptr);
}

// The name of a content line as libical reads it: what comes before the first ";" or
// ":", without the white space before that separator. Only BEGIN and END matter here,
// and a quote inside the name makes it neither, for libical as for this.
QByteArrayView nameOf(QByteArrayView text)
{
    qsizetype end = 0;
    while (end < text.size() && text[end] != ';' && text[end] != ':')
        ++end;
    if (end == text.size())
        return {};
    QByteArrayView name = text.first(end);
    while (!name.isEmpty() && isBlank(name.last(1)))
        name.chop(1);
    return name;
}

// One content line at a time through libical, inside a calendar of its own that is
// freed at once: libical's verdict on the line and what it made of it, without a tree
// of the whole file. That tree costs many times the file (a yearly rule alone is a
// few kilobytes), and libical frees and prints it recursively, one stack frame per
// level of nesting a file chooses.
class LineParser {
public:
    LineParser()
        : parser_(icalparser_new())
    {
    }

    // The line as a property of an otherwise empty calendar, or its fault.
    struct Parsed {
        Component calendar; // holds the properties the line made
        bool failed = false;
        QString reason; // libical's complaint, when failed
    };

    Parsed property(QByteArray &text)
    {
        char begin[] = "BEGIN:VCALENDAR";
        icalparser_add_line(parser_.get(), begin);
        icalparser_add_line(parser_.get(), text.data());
        Parsed parsed;
        parsed.failed = icalparser_get_state(parser_.get()) == ICALPARSER_ERROR;
        char end[] = "END:VCALENDAR";
        parsed.calendar.reset(icalparser_add_line(parser_.get(), end));
        if (parsed.failed && parsed.calendar) {
            if (icalproperty *error
                = icalcomponent_get_first_property(parsed.calendar.get(), ICAL_XLICERROR_PROPERTY))
                parsed.reason = QString::fromUtf8(icalproperty_get_xlicerror(error));
        }
        return parsed;
    }

    // The kind of component a BEGIN line starts, as libical names it.
    icalcomponent_kind beginning(QByteArray &text)
    {
        icalparser_add_line(parser_.get(), text.data());
        char end[] = "END:X";
        const Component component(icalparser_add_line(parser_.get(), end));
        return component ? icalcomponent_isa(component.get()) : ICAL_NO_COMPONENT;
    }

private:
    std::unique_ptr<icalparser, ParserFree> parser_;
};

// The properties of an event a birthday is read from, the first of each kind.
struct EventFields {
    struct Rule {
        icalrecurrencetype_frequency freq;
        short interval;
    };
    std::optional<icaltimetype> start;
    std::optional<Rule> rule;
    bool recurrenceId = false;
    std::optional<QString> summary;

    void take(icalcomponent *calendar)
    {
        for (icalproperty *property = icalcomponent_get_first_property(calendar, ICAL_ANY_PROPERTY);
             property; property = icalcomponent_get_next_property(calendar, ICAL_ANY_PROPERTY)) {
            switch (icalproperty_isa(property)) {
            case ICAL_DTSTART_PROPERTY:
                if (!start)
                    start = icalproperty_get_dtstart(property);
                break;
            case ICAL_RRULE_PROPERTY:
                if (!rule) {
                    const icalrecurrencetype recurrence = icalproperty_get_rrule(property);
                    rule = Rule {recurrence.freq, recurrence.interval};
                }
                break;
            case ICAL_RECURRENCEID_PROPERTY:
                recurrenceId = true;
                break;
            case ICAL_SUMMARY_PROPERTY:
                if (!summary)
                    summary = QString::fromUtf8(icalproperty_get_summary(property));
                break;
            default:
                break;
            }
        }
    }

    bool yearlyAllDay() const
    {
        return start && rule && !recurrenceId && start->is_date
            && rule->freq == ICAL_YEARLY_RECURRENCE && rule->interval == 1;
    }
};

ImportResult failure(ImportError::Kind kind, qsizetype line, QString detail = {})
{
    ImportResult result;
    result.error = ImportError {kind, line, std::move(detail)};
    return result;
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

    char *text = icalcomponent_as_ical_string_r(calendar.get());
    QByteArray file(text);
    icalmemory_free_buffer(text);
    return file;
}

ImportResult importBirthdayCalendar(QByteArrayView data, QDate today)
{
    LineParser parser;
    ImportResult result;
    // How deep the line is: components begun and not yet ended, as libical counts them.
    // A count, not a stack, so any depth costs the same.
    qsizetype depth = 0;
    // The depth inside the event being read, 0 outside any: an event's own properties
    // make its birthday, those of the components inside it (its alarms) do not, and an
    // event inside an event is not read.
    qsizetype eventDepth = 0;
    EventFields event;

    ContentLineReader reader(data, SoftBreaks::None);
    ContentLine line;
    qsizetype lastLine = 1;
    while (reader.next(line)) {
        lastLine = line.line;
        if (isBlank(line.text))
            continue;
        const QByteArrayView name = nameOf(line.text);
        if (name.compare("BEGIN", Qt::CaseInsensitive) == 0) {
            ++depth;
            if (eventDepth == 0 && parser.beginning(line.text) == ICAL_VEVENT_COMPONENT) {
                eventDepth = depth;
                event = {};
            }
            continue;
        }
        // Outside every component libical refuses any line, an END included, and has
        // nothing to say why.
        if (depth == 0)
            return failure(ImportError::Kind::TextOutsideCalendar, line.line);
        if (name.compare("END", Qt::CaseInsensitive) == 0) {
            if (depth == eventDepth) {
                eventDepth = 0;
                if (!event.yearlyAllDay()) {
                    ++result.skipped.notYearlyAllDay;
                } else {
                    importing::addFound(
                        result, importing::nameFromSummary(event.summary.value_or(QString())),
                        QDate(event.start->year, event.start->month, event.start->day), today);
                }
            }
            --depth;
            continue;
        }
        LineParser::Parsed parsed = parser.property(line.text);
        if (parsed.failed)
            return failure(ImportError::Kind::CalendarUnreadable, line.line,
                           importing::excerpt(parsed.reason));
        if (depth == eventDepth && parsed.calendar)
            event.take(parsed.calendar.get());
    }
    if (depth > 0)
        return failure(ImportError::Kind::CalendarNotEnded, lastLine);
    return result;
}

} // namespace kestova
