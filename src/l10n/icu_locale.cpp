// ICU locales with the calendar and the numbering system spelt out.
#include "icu_locale.h"

#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <QHash>

#include <memory>
#include <stdexcept>
#include <string>

namespace kestova {

// Builds ICU locales from a language code and writes integers through them. Arabic-Indic digits
// are chosen for exactly "ar" in its own digits, and every other combination gets Latin ones, so
// "ar-EG" would too. formatInteger leaves the digits at their default, which makes its output
// follow the language.
icu::Locale icuLocale(QStringView languageCode, Digits digits)
{
    const bool arabicDigits = digits == Digits::OfTheLanguage && languageCode == u"ar";
    const std::string id = languageCode.toString().toStdString()
        + "@calendar=gregorian;numbers=" + (arabicDigits ? "arab" : "latn");
    icu::Locale locale(id.c_str());
    if (locale.isBogus())
        throw std::invalid_argument("no ICU locale " + id);
    return locale;
}

QString formatInteger(long long value, QStringView languageCode)
{
    // One formatter per language and thread: made once, used for every figure.
    thread_local QHash<QString, std::shared_ptr<icu::NumberFormat>> formats;
    const QString language = languageCode.toString();
    auto found = formats.constFind(language);
    if (found == formats.cend()) {
        UErrorCode status = U_ZERO_ERROR;
        std::shared_ptr<icu::NumberFormat> format(
            icu::NumberFormat::createInstance(icuLocale(language), status));
        if (U_FAILURE(status) || !format)
            throw std::invalid_argument(std::string("ICU number format: ") + u_errorName(status));
        // Stored only after the checks above, so a failed creation throws again on the next call
        // instead of finding a null entry.
        found = formats.insert(language, format);
    }
    icu::UnicodeString text;
    (*found)->format(static_cast<int64_t>(value), text);
    // The length is passed along because ICU's buffer need not end in a null character.
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

} // namespace kestova
