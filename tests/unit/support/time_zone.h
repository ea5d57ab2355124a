// Pins the process's local time zone for the life of the object.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace kestova::testing {

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::string &zone)
    {
        if (const char *old = std::getenv("TZ"))
            previous_ = old;
        ::setenv("TZ", zone.c_str(), 1);
        ::tzset();
    }
    ~ScopedTimeZone()
    {
        if (previous_)
            ::setenv("TZ", previous_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone &) = delete;
    ScopedTimeZone &operator=(const ScopedTimeZone &) = delete;

private:
    std::optional<std::string> previous_;
};

// What the conversion before left in glibc's mktime: it starts its search from the
// offset of its last answer, so its answer for a skipped or repeated time depended on
// the call before. kFresh leaves it as a new process has it (no offset yet); the others
// make it lean to the offset in force two days before or after the given date.
enum class LastConversion { kFresh, kTwoDaysBefore, kTwoDaysAfter };

inline constexpr LastConversion kLastConversions[]
    = {LastConversion::kFresh, LastConversion::kTwoDaysBefore, LastConversion::kTwoDaysAfter};

inline const char *describe(LastConversion last)
{
    switch (last) {
    case LastConversion::kFresh:
        return "as in a fresh process";
    case LastConversion::kTwoDaysBefore:
        return "after a conversion two days before";
    case LastConversion::kTwoDaysAfter:
        return "after a conversion two days after";
    }
    return "";
}

// One conversion by mktime with tm_isdst = -1, as `last` says, near year-month-day.
inline void convertWithMktime(LastConversion last, int year, int month, int day)
{
    std::tm fields {};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day + (last == LastConversion::kTwoDaysBefore ? -2 : 2);
    fields.tm_hour = 12;
    fields.tm_isdst = -1;
    if (last == LastConversion::kFresh) {
        ScopedTimeZone utc("UTC");
        std::mktime(&fields);
    } else {
        std::mktime(&fields);
    }
}

// A zone of POSIX rules that turns its clocks back two hours at 01:00 on the last
// Sunday of October (UTC+3 to UTC+1): the last hour of Saturday and the first of
// Sunday are shown twice, so Sunday's midnight comes round again after it has passed.
inline const char *const kClocksBackAcrossMidnight = "XST-1XDT-3,M3.5.0/2,M10.5.0/1";

// Zones that the age tables run under: no offset, summer time in either hemisphere,
// and the two extremes of the offset range.
inline const char *const kZones[] = {
    "UTC",         "Europe/Berlin",      "America/New_York",  "Australia/Sydney",
    "Asia/Riyadh", "Pacific/Kiritimati", "Pacific/Pago_Pago",
};

} // namespace kestova::testing
