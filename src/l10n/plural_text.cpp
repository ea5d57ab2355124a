// Message patterns through ICU; a parsed pattern is kept per language, as parsing one
// (and loading its plural rules) costs far more than formatting with it.
#include "plural_text.h"

#include "l10n/icu_locale.h"
#include "l10n/l10n_log.h"

#include <unicode/fmtable.h>
#include <unicode/msgfmt.h>
#include <unicode/unistr.h>

#include <QHash>

#include <memory>
#include <vector>

namespace kestova {
namespace {

// Fills message patterns with named arguments, converting text between Qt and ICU, which both hold
// UTF-16. formatMessage gets a parsed pattern from formatterFor, turns its arguments into ICU
// values and formats them. When parsing or filling in fails, it logs a warning and returns the raw
// pattern, so the caller still has a text to show. A locale ICU rejects is different: the
// exception from icuLocale passes through.
icu::UnicodeString toIcu(QStringView text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

const icu::MessageFormat *formatterFor(QStringView pattern, QStringView languageCode, Digits digits)
{
    // Formatters are used by the UI thread; a benchmark or test thread gets its own.
    thread_local QHash<QString, std::shared_ptr<icu::MessageFormat>> formatters;
    // The separator records the digits, so one pattern used with both kinds gets two entries:
    // "ar", newline, pattern for Latin and "ar", tab, pattern for the language's own.
    const QString key
        = languageCode.toString() + (digits == Digits::Latin ? u'\n' : u'\t') + pattern.toString();
    if (const auto found = formatters.constFind(key); found != formatters.cend())
        return found->get();
    const icu::Locale locale = icuLocale(languageCode, digits);
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_shared<icu::MessageFormat>(toIcu(pattern), locale, status);
    if (U_FAILURE(status)) {
        qCWarning(lcL10n).noquote()
            << QStringLiteral("The message pattern \"%1\" (%2) is "
                              "not valid: %3")
                   .arg(pattern, languageCode, QString::fromUtf8(u_errorName(status)));
        // The null is cached as well, so a bad pattern is parsed and reported once per key and
        // thread, not on every call.
        format.reset();
    }
    formatters.insert(key, format);
    // The hash keeps ownership. Entries are never removed, so the pointer stays valid until the
    // thread ends.
    return format.get();
}

} // namespace

QString formatMessage(QStringView pattern, QStringView languageCode,
                      std::initializer_list<MessageArgument> arguments, Digits digits)
{
    const icu::MessageFormat *format = formatterFor(pattern, languageCode, digits);
    if (format == nullptr)
        return pattern.toString();
    // Parallel arrays: the name at an index belongs to the value at the same index, so both must
    // grow together.
    std::vector<icu::UnicodeString> names;
    std::vector<icu::Formattable> values;
    names.reserve(arguments.size());
    values.reserve(arguments.size());
    for (const MessageArgument &argument : arguments) {
        names.push_back(toIcu(argument.name));
        if (const auto *number = std::get_if<std::int64_t>(&argument.value))
            values.emplace_back(static_cast<int64_t>(*number));
        else
            values.emplace_back(toIcu(std::get<QString>(argument.value)));
    }
    icu::UnicodeString result;
    UErrorCode status = U_ZERO_ERROR;
    format->format(names.data(), values.data(), static_cast<int32_t>(names.size()), result, status);
    if (U_FAILURE(status)) {
        qCWarning(lcL10n).noquote()
            << QStringLiteral("The message pattern \"%1\" (%2) could "
                              "not be filled in: %3")
                   .arg(pattern, languageCode, QString::fromUtf8(u_errorName(status)));
        // The formatter stays cached here, so a later call with better arguments can still
        // succeed, and each failing call logs again.
        return pattern.toString();
    }
    return fromIcu(result);
}

} // namespace kestova
