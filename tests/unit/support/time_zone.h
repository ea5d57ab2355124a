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

// Zones that the age tables run under: no offset, summer time in either hemisphere,
// and the two extremes of the offset range.
inline const char *const kZones[] = {
    "UTC",         "Europe/Berlin",      "America/New_York",  "Australia/Sydney",
    "Asia/Riyadh", "Pacific/Kiritimati", "Pacific/Pago_Pago",
};

} // namespace kestova::testing
