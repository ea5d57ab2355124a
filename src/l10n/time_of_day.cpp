// Times of day through ICU's short time format, one formatter per language and thread.
#include "l10n/time_of_day.h"

#include "l10n/icu_locale.h"

#include <unicode/datefmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <QHash>

#include <memory>
#include <stdexcept>
#include <string>

namespace kestova {

namespace {

constexpr int kMinutesPerDay = 24 * 60;

std::shared_ptr<icu::DateFormat> makeFormat(QStringView languageCode)
{
    const icu::Locale locale = icuLocale(languageCode);
    std::shared_ptr<icu::DateFormat> format(
        icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale));
    if (!format)
        throw std::invalid_argument(std::string("ICU has no time format for ") + locale.getName());
    // The minutes are handed in as an instant of 1 January 1970 in UTC, so that the
    // formatter names the fields as they are, whatever the local zone does that day.
    format->adoptTimeZone(icu::TimeZone::getGMT()->clone());
    return format;
}

} // namespace

QString timeOfDayText(int minuteOfDay, QStringView languageCode)
{
    thread_local QHash<QString, std::shared_ptr<icu::DateFormat>> formats;
    const QString language = languageCode.toString();
    auto found = formats.constFind(language);
    if (found == formats.cend())
        found = formats.insert(language, makeFormat(language));
    const int minute = (minuteOfDay % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay;
    icu::UnicodeString text;
    (*found)->format(static_cast<UDate>(minute) * 60'000.0, text);
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

} // namespace kestova
