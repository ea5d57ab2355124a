// What the three date texts of one rebuild of the home page cost (weekday, Hijri date,
// date-field text), against making a single ICU date formatter: the cached formatters
// must keep a rebuild far below the price of constructing one.
#include "calendar/date_format.h"
#include "calendar/hijri_calendar.h"
#include "datepicker/date_field_text.h"
#include "l10n/l10n.h"
#include "models/person.h"

#include "ratio_main.h"

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

#include <memory>

namespace {

using kestova::LocalDateTime;

void ConstructIcuFormatter(benchmark::State &state)
{
    const icu::Locale locale("ar@calendar=gregorian");
    for (auto _ : state) {
        UErrorCode status = U_ZERO_ERROR;
        auto formatter
            = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(u"EEEE"), locale, status);
        benchmark::DoNotOptimize(formatter.get());
    }
}
BENCHMARK(ConstructIcuFormatter);

void BirthDateTexts(benchmark::State &state, const char *language)
{
    kestova::LocalizationContext context;
    context.setLocale(QLocale(QString::fromLatin1(language)));
    const auto birth = LocalDateTime::fromFields(1990, 3, 5);
    const kestova::Person person(birth, &context);
    for (auto _ : state) {
        benchmark::DoNotOptimize(person.dayOfBorn());
        benchmark::DoNotOptimize(person.hijriDate());
        benchmark::DoNotOptimize(kestova::dateFieldText(birth, &context));
    }
}
BENCHMARK_CAPTURE(BirthDateTexts, ar, "ar");
BENCHMARK_CAPTURE(BirthDateTexts, en, "en");

const bool registered = kestova::bench::compare("BirthDateTexts/ar", "ConstructIcuFormatter")
    && kestova::bench::compare("BirthDateTexts/en", "ConstructIcuFormatter");

} // namespace

KESTOVA_BENCHMARK_MAIN()
