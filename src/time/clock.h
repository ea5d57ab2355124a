// Where the age model reads "now". The application uses the system clock; tests hand
// in a clock of their own (a fixed instant, or one that moves on every reading).
#pragma once

#include "local_date_time.h"

#include <functional>
#include <utility>

namespace kestova {

class Clock {
public:
    using Source = std::function<LocalDateTime()>;

    // The system clock in the local time zone.
    Clock() = default;
    explicit Clock(Source source)
        : source_(std::move(source))
    {
    }

    // A clock that always reads `instant`.
    static Clock fixed(const LocalDateTime &instant)
    {
        return Clock([instant] { return instant; });
    }

    LocalDateTime now() const { return source_ ? source_() : LocalDateTime::now(); }

private:
    Source source_;
};

} // namespace kestova
