// CLDR date texts through ICU: cached SimpleDateFormat formatters and pattern generators.
#include "date_format.h"

#include "l10n/icu_locale.h"

#include <unicode/calendar.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <chrono>
#include <cstdint>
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
    const icu::Locale locale = icuLocale(language);
    const std::string localeId = locale.getName();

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

// Milliseconds since the epoch of a calendar day's midnight read as UTC.
std::chrono::milliseconds dayAsUtc(std::int64_t year, int month, int day)
{
    using namespace std::chrono;
    const sys_days date = std::chrono::year {static_cast<int>(year)}
        / std::chrono::month {static_cast<unsigned>(month)}
        / std::chrono::day {static_cast<unsigned>(day)};
    return duration_cast<milliseconds>(date.time_since_epoch());
}

// Milliseconds since the epoch of `dateTime`'s fields read as UTC.
UDate fieldsAsUtc(const LocalDateTime &dateTime)
{
    using namespace std::chrono;
    const auto millis = dayAsUtc(dateTime.year(), dateTime.month(), dateTime.day())
        + hours {dateTime.hour()} + minutes {dateTime.minute()} + seconds {dateTime.second()}
        + milliseconds {dateTime.millisecond()};
    return static_cast<UDate>(millis.count());
}

class FormatterCache {
public:
    QString format(UDate fields, QStringView pattern, QStringView language)
    {
        // ICU formatters are not safe to share between threads; the lock also guards
        // the map. Formatting happens on the UI thread, so the lock is uncontended.
        const std::lock_guard lock(mutex_);
        icu::UnicodeString text;
        formatterFor(pattern, language).format(fields, text);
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

// One pattern generator per language: making one loads the language's whole CLDR
// date data, looking a skeleton up is cheap.
class PatternGenerators {
public:
    QString bestPattern(QStringView skeleton, QStringView language)
    {
        const std::lock_guard lock(mutex_);
        icu::DateTimePatternGenerator &generator = generatorFor(language);
        UErrorCode status = U_ZERO_ERROR;
        const icu::UnicodeString pattern = generator.getBestPattern(
            icu::UnicodeString(false, skeleton.utf16(), static_cast<int32_t>(skeleton.size())),
            status);
        if (U_FAILURE(status))
            throw std::invalid_argument("ICU has no pattern for the skeleton \""
                                        + skeleton.toString().toStdString()
                                        + "\": " + u_errorName(status));
        return QString(reinterpret_cast<const QChar *>(pattern.getBuffer()), pattern.length());
    }

private:
    icu::DateTimePatternGenerator &generatorFor(QStringView language)
    {
        for (auto &[code, generator] : generators_) {
            if (code == language)
                return *generator;
        }
        const icu::Locale locale = icuLocale(language);
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::DateTimePatternGenerator> generator(
            icu::DateTimePatternGenerator::createInstance(locale, status));
        if (U_FAILURE(status) || !generator)
            throw std::invalid_argument(std::string("ICU pattern generator for ") + locale.getName()
                                        + ": " + u_errorName(status));
        generators_.emplace_back(language.toString(), std::move(generator));
        return *generators_.back().second;
    }

    std::mutex mutex_;
    std::vector<std::pair<QString, std::unique_ptr<icu::DateTimePatternGenerator>>> generators_;
};

} // namespace

QString DateFormat::format(const LocalDateTime &dateTime, QStringView pattern,
                           QStringView languageCode)
{
    return cache().format(fieldsAsUtc(dateTime), pattern, languageCode);
}

QString DateFormat::format(int year, int month, int day, QStringView pattern,
                           QStringView languageCode)
{
    return cache().format(static_cast<UDate>(dayAsUtc(year, month, day).count()), pattern,
                          languageCode);
}

QString DateFormat::bestPattern(QStringView skeleton, QStringView languageCode)
{
    static PatternGenerators generators;
    return generators.bestPattern(skeleton, languageCode);
}

int DateFormat::firstDayOfWeek(QStringView languageCode)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::Calendar> calendar(
        icu::Calendar::createInstance(icuLocale(languageCode), status));
    const UCalendarDaysOfWeek first = calendar ? calendar->getFirstDayOfWeek(status) : UCAL_SUNDAY;
    if (U_FAILURE(status))
        throw std::invalid_argument(std::string("ICU calendar: ") + u_errorName(status));
    // ICU counts from Sunday = 1.
    return first == UCAL_SUNDAY ? 7 : static_cast<int>(first) - 1;
}

} // namespace kestova
