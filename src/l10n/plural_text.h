// The string table's patterns filled in: ICU MessageFormat with named arguments, a
// number choosing its plural form by the language's CLDR rules (Arabic's six forms, for
// one) and written in ASCII digits, as the result cards write every figure, or in the
// language's own, grouped as it groups them.
#pragma once

#include "l10n/icu_locale.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <initializer_list>
#include <variant>

namespace kestova {

struct MessageArgument {
    QStringView name;
    std::variant<std::int64_t, QString> value;
};

// `pattern` filled in for the language "ar" or "en", its numbers in `digits`. A pattern
// ICU refuses is a fault of the table, which the tests of the tables catch: it comes back
// as it is, with a line on standard error.
QString formatMessage(QStringView pattern, QStringView languageCode,
                      std::initializer_list<MessageArgument> arguments,
                      Digits digits = Digits::Latin);

} // namespace kestova
