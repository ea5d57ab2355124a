// GeneralSettings over the store's box `general_settings`.
#include "general_settings_provider.h"

#include "providers/settings_log.h"
#include "providers/storage/store.h"

#include <QFuture>
#include <QPointer>
#include <QVariant>

#include <cerrno>
#include <exception>

namespace kestova {

Q_LOGGING_CATEGORY(lcSettings, "kestova.settings")

using storage::Value;

GeneralSettings::GeneralSettings(storage::Store &store, QObject *parent)
    : QObject(parent)
    , store_(store)
{
}

storage::Box &GeneralSettings::_generalSettingsBox() const
{
    // Fetched once; a read before start-up opened the box throws StoreError(NotOpen).
    if (box_ == nullptr)
        box_ = &store_.box(boxName);
    return *box_;
}

QString GeneralSettings::currentLanguage() const
{
    const Value value = _generalSettingsBox().get(languageCodeKey);
    // Any other kind of value reads as no choice.
    if (const auto *text = std::get_if<QString>(&value))
        return *text;
    return {};
}

std::optional<QLocale> GeneralSettings::currentLocal() const
{
    const QString language = currentLanguage();
    if (language.isEmpty())
        return std::nullopt;
    return QLocale(language);
}

ThemeMode GeneralSettings::themeMode() const
{
    const Value value = _generalSettingsBox().get(themeIsDarkKey);
    if (const auto *dark = std::get_if<bool>(&value))
        return *dark ? ThemeMode::Dark : ThemeMode::Light;
    return ThemeMode::System;
}

Argb GeneralSettings::currentColor() const
{
    const Value value = _generalSettingsBox().get(colorKey);
    if (const auto *argb = std::get_if<std::int64_t>(&value))
        return static_cast<Argb>(static_cast<std::uint64_t>(*argb) & 0xFFFFFFFFu);
    return defaultColor;
}

bool GeneralSettings::themeIsDark(bool systemIsDark) const
{
    switch (themeMode()) {
    case ThemeMode::Dark:
        return true;
    case ThemeMode::Light:
        return false;
    case ThemeMode::System:
        break;
    }
    return systemIsDark;
}

bool GeneralSettings::languageIsArabic(const QString &resolvedLanguage) const
{
    const std::optional<QLocale> stored = currentLocal();
    const QString language = stored ? stored->name().section(u'_', 0, 0) : resolvedLanguage;
    return language == QLatin1String("ar");
}

void GeneralSettings::write(const QString &key, const QVariant &value)
{
    Value stored;
    if (value.typeId() == QMetaType::Bool)
        stored = value.toBool();
    else if (value.typeId() == QMetaType::LongLong)
        stored = std::int64_t(value.toLongLong());
    else if (value.typeId() == QMetaType::QString)
        stored = value.toString();
    try {
        // The box changes its value before put() returns; the append follows later. If
        // it fails, the box takes the value back and the screens must hear of it.
        // The box finishes its futures on this thread. No context object: Qt 6.4 asserts
        // when a context dies before the future finishes, as this model may at exit.
        _generalSettingsBox()
            .put(key, stored)
            .onFailed([self = QPointer<GeneralSettings>(this),
                       key](const storage::StoreError &error) {
                if (!self)
                    return;
                const bool compaction = error.kind() == storage::StoreError::Kind::CompactionFailed;
                self->reportFailure(key, error, error.osError(), compaction);
                // After a failed compaction the record is in the file: the value stands.
                if (!compaction)
                    emit self->changed();
            });
    } catch (const std::exception &error) {
        reportFailure(key, error, 0, false);
    }
}

QString GeneralSettings::saveFailureFor(int osError)
{
    switch (osError) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("settingNotSavedDiskFull");
    case EIO:
        return QStringLiteral("settingNotSavedIoError");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("settingNotSavedNoAccess");
    default:
        return QStringLiteral("settingNotSavedOther");
    }
}

void GeneralSettings::reportFailure(const QString &key, const std::exception &error, int osError,
                                    bool compaction)
{
    if (compaction) {
        // The setting is saved; only the log's rewrite failed, and it will be tried
        // after every later write: once is enough to say it.
        if (!compactionReported_) {
            compactionReported_ = true;
            qCWarning(lcSettings,
                      "kestova: the settings log could not be rewritten and keeps growing: %s",
                      error.what());
        }
        return;
    }
    qCWarning(lcSettings, "kestova: the setting %s was not saved: %s", qPrintable(key),
              error.what());
    saveFailure_ = saveFailureFor(osError);
    emit saveFailed();
}

void GeneralSettings::setThemeMode(bool dark)
{
    write(themeIsDarkKey, dark);
    emit changed();
}

void GeneralSettings::setLanguage(bool arabic)
{
    write(languageCodeKey, arabic ? QStringLiteral("ar") : QStringLiteral("en"));
    emit changed();
}

void GeneralSettings::setColor(quint32 argb)
{
    write(colorKey, qint64(argb));
    emit changed();
}

void GeneralSettings::resetGeneralSettings()
{
    write(languageCodeKey, {});
    write(themeIsDarkKey, {});
    write(colorKey, {});
    emit changed();
}

} // namespace kestova

#include "moc_general_settings_provider.cpp"
