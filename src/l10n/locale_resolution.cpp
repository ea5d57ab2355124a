// Resolution of the window's locale from the stored language and the system's locales.
#include "locale_resolution.h"

#include "app_localizations.h"
#include "platform/system_locale.h"

#include <utility>

namespace kestova {
namespace {

// The supported locale of the same language as `name`, if any. QLocale turns both
// "ar-EG" and "ar_EG" into Arabic; a name it cannot read gives the C locale, which
// matches nothing.
std::optional<QLocale> supportedMatch(const QString &name)
{
    const QLocale::Language language = QLocale(name).language();
    for (const QLocale &supported : AppLocalizations::locales()) {
        if (supported.language() == language)
            return supported;
    }
    return std::nullopt;
}

} // namespace

QLocale resolveLocale(const std::optional<QString> &stored, const QStringList &systemPreferred)
{
    const QStringList candidates = stored ? QStringList {*stored} : systemPreferred;
    for (const QString &name : candidates) {
        if (auto match = supportedMatch(name))
            return *match;
    }
    return AppLocalizations::locales().constFirst();
}

LocaleResolver::LocaleResolver(StoredLanguage stored, std::shared_ptr<const SystemLocales> system)
    : stored_(std::move(stored))
    , system_(std::move(system))
{
}

QLocale LocaleResolver::resolve() const
{
    return resolveLocale(stored_ ? stored_() : std::nullopt,
                         system_ ? system_->preferredLocales() : QStringList {});
}

} // namespace kestova
