// The L10n QML singleton over the engine's localization context.
#include "l10n_qml.h"

#include "l10n/l10n.h"
#include "l10n/locale_resolution.h"
#include "platform/system_locale.h"

#include <QCoreApplication>
#include <QEvent>
#include <QtGlobal>

#include <optional>
#include <utility>

namespace kestova {
L10nSingleton::L10nSingleton(LocalizationContext &context,
                             std::shared_ptr<const SystemLocales> system, QObject *parent)
    : QObject(parent)
    , context_(context)
    , system_(std::move(system))
{
    connect(&context_, &LocalizationContext::localeChanged, this, &L10nSingleton::localeChanged);
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
}

AppLocalizations *L10nSingleton::table() const
{
    return context_.localizations();
}

ToolkitLocalizations *L10nSingleton::toolkit() const
{
    return context_.toolkitLocalizations();
}

QString L10nSingleton::languageCode() const
{
    return context_.languageCode();
}

QLocale L10nSingleton::locale() const
{
    return context_.locale();
}

Qt::LayoutDirection L10nSingleton::textDirection() const
{
    return context_.textDirection();
}

bool L10nSingleton::languageIsArabic() const
{
    return context_.locale().language() == QLocale::Arabic;
}

void L10nSingleton::applyStoredLanguage(const QString &storedLanguage)
{
    storedLanguage_ = storedLanguage;
    resolve();
}

void L10nSingleton::resolve()
{
    const std::optional<QString> stored
        = storedLanguage_->isEmpty() ? std::nullopt : storedLanguage_;
    // Resolution only yields locales with a table, so setLocale cannot refuse it.
    context_.setLocale(
        resolveLocale(stored, system_ ? system_->preferredLocales() : QStringList {}));
}

bool L10nSingleton::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends the change to the application and to each window: resolving again is
    // cheap, and the context ignores a locale it already has.
    if (event->type() == QEvent::LocaleChange && storedLanguage_ && storedLanguage_->isEmpty())
        resolve();
    return QObject::eventFilter(watched, event);
}

} // namespace kestova
