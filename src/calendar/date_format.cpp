// Dates as text through ICU and its CLDR patterns, in a Gregorian calendar without a Julian past.
#include "date_format.h"

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <chrono>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kestova {
namespace {

std::unique_ptr<icu::SimpleDateFormat> makeFormatter(QStringView pattern, QStringView language)
{
    // The Gregorian calendar explicitly: some Arabic locales default to a Hijri one.
    const std::string localeId = language.toString().toStdString() + "@calendar=gregorian";
    const icu::Locale locale(localeId.c_str());
    if (locale.isBogus())
        throw std::invalid_argument("no ICU locale for language " + localeId);

    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString icuPattern(false, pattern.utf16(),
                                        static_cast<int32_t>(pattern.size()));
    auto formatter = std::make_unique<icu::SimpleDateFormat>(icuPattern, locale, status);
    if (U_FAILURE(status))
        throw std::invalid_argument("ICU refused the date pattern \""
                                    + pattern.toString().toStdString() + "\" for " + localeId + ": "
                                    + u_errorName(status));

    // Dates are handed in as UTC instants of their local fields, so the formatter
    // works in UTC, in a Gregorian calendar that also runs back before 1582.
    auto calendar = std::make_unique<icu::GregorianCalendar>(icu::TimeZone::getGMT()->clone(),
                                                             locale, status);
    if (U_FAILURE(status))
        throw std::invalid_argument(std::string("ICU calendar: ") + u_errorName(status));
    calendar->setGregorianChange(-std::numeric_limits<double>::max(), status);
    if (U_FAILURE(status)) {
        // Left as it was, the calendar would switch to Julian dates before 1582.
        throw std::invalid_argument(std::string("ICU Gregorian change: ") + u_errorName(status));
    }
    formatter->adoptCalendar(calendar.release());
    return formatter;
}

// Milliseconds since the epoch of `dateTime`'s fields read as UTC.
UDate fieldsAsUtc(const LocalDateTime &dateTime)
{
    using namespace std::chrono;
    const sys_days day = std::chrono::year {static_cast<int>(dateTime.year())}
        / std::chrono::month {static_cast<unsigned>(dateTime.month())}
        / std::chrono::day {static_cast<unsigned>(dateTime.day())};
    const auto millis = duration_cast<milliseconds>(day.time_since_epoch())
        + hours {dateTime.hour()} + minutes {dateTime.minute()} + seconds {dateTime.second()}
        + milliseconds {dateTime.millisecond()};
    return static_cast<UDate>(millis.count());
}

class FormatterCache {
public:
    QString format(const LocalDateTime &dateTime, QStringView pattern, QStringView language)
    {
        // ICU formatters are not safe to share between threads; the lock also guards
        // the map. Formatting happens on the UI thread, so the lock is uncontended.
        const std::lock_guard lock(mutex_);
        icu::UnicodeString text;
        formatterFor(pattern, language).format(fieldsAsUtc(dateTime), text);
        return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
    }

private:
    struct Entry {
        QString pattern;
        QString language;
        std::unique_ptr<icu::SimpleDateFormat> formatter;
    };

    // A handful of entries at most (two patterns, two languages): a linear search
    // without allocation beats a map here.
    icu::SimpleDateFormat &formatterFor(QStringView pattern, QStringView language)
    {
        for (Entry &entry : entries_) {
            if (entry.pattern == pattern && entry.language == language)
                return *entry.formatter;
        }
        auto formatter = makeFormatter(pattern, language);
        entries_.push_back({pattern.toString(), language.toString(), std::move(formatter)});
        return *entries_.back().formatter;
    }

    std::mutex mutex_;
    std::vector<Entry> entries_;
};

FormatterCache &cache()
{
    static FormatterCache instance;
    return instance;
}

} // namespace

QString DateFormat::format(const LocalDateTime &dateTime, QStringView pattern,
                           QStringView languageCode)
{
    return cache().format(dateTime, pattern, languageCode);
}

} // namespace kestova
