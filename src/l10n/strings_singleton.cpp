// The QML Strings singleton over the shared localization context.
#include "strings_singleton.h"

#include "l10n/l10n.h"
#include "l10n/locale_resolution.h"
#include "platform/system_locale.h"

#include <QtGlobal>

#include <optional>
#include <utility>

namespace kestova {
namespace {

// Gives QML the texts, locale and reading direction of the shared localization context. The
// getters read straight through to the context, and its localeChanged is passed on as this
// object's own signal. create() takes the system locales installed at that moment, so
// setSystemLocales affects only the singletons created after it.
std::shared_ptr<const SystemLocales> &installedSystemLocales()
{
    static std::shared_ptr<const SystemLocales> system = std::make_shared<QtSystemLocales>();
    return system;
}

} // namespace

// The context is kept by reference and must outlive this object; the one create() passes lasts for
// the whole run.
StringsSingleton::StringsSingleton(
    LocalizationContext &context, std::shared_ptr<const SystemLocales> system, QObject *parent)
    : QObject(parent)
    , context_(context)
    , system_(std::move(system))
{
    connect(&context_, &LocalizationContext::localeChanged, this, &StringsSingleton::localeChanged);
}

StringsSingleton *StringsSingleton::create(QQmlEngine *, QJSEngine *)
{
    return new StringsSingleton(context(), installedSystemLocales());
}

void StringsSingleton::setSystemLocales(std::shared_ptr<const SystemLocales> system)
{
    installedSystemLocales() = std::move(system);
}

AppLocalizations *StringsSingleton::table() const
{
    return context_.localizations();
}

ToolkitLocalizations *StringsSingleton::toolkit() const
{
    return context_.toolkitLocalizations();
}

QString StringsSingleton::languageCode() const
{
    return context_.languageCode();
}

QLocale StringsSingleton::locale() const
{
    return context_.locale();
}

Qt::LayoutDirection StringsSingleton::textDirection() const
{
    return context_.textDirection();
}

void StringsSingleton::applyStoredLanguage(const QString &storedLanguage)
{
    // An empty string means no stored choice, so the system's list decides: "fr-FR", "en-GB" gives
    // English, the first with a table. Without system_ the list is empty and the first supported
    // locale is taken.
    const std::optional<QString> stored
        = storedLanguage.isEmpty() ? std::nullopt : std::optional<QString>(storedLanguage);
    // Resolution only yields locales with a table, so setLocale cannot refuse it.
    context_.setLocale(
        resolveLocale(stored, system_ ? system_->preferredLocales() : QStringList {}));
}

QString StringsSingleton::dateFieldText(const QDate &picked) const
{
    std::optional<LocalDateTime> date;
    // An invalid date leaves the optional empty, which yields the table's text for no chosen date.
    if (picked.isValid())
        date = LocalDateTime::fromFields(picked.year(), picked.month(), picked.day());
    return kestova::dateFieldText(date, &context_);
}

} // namespace kestova
