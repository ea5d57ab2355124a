// GeneralSettings: the user's three choices (language, theme mode, seed colour), read
// from the settings store on every call and written back by the setters, which then
// notify once. The model keeps no copy of its own, so whatever the store holds is what
// every screen shows.
#pragma once

#include "theme/palette_colors.h"
#include "theme/theme_mode.h"

#include <QLocale>
#include <QObject>
#include <QString>

#include <exception>
#include <optional>

namespace kestova {

namespace storage {
class Box;
class Store;
} // namespace storage

class GeneralSettings : public QObject {
    Q_OBJECT
    // "ar", "en", or empty while the user has not chosen.
    Q_PROPERTY(QString currentLanguage READ currentLanguage NOTIFY changed)
    Q_PROPERTY(kestova::theme_modes::ThemeMode themeMode READ themeMode NOTIFY changed)
    // The seed colour as 0xAARRGGBB.
    Q_PROPERTY(quint32 currentColor READ currentColor NOTIFY changed)
    // Why the last setting that failed was not saved: the name of its message in the
    // string table (settingNotSavedDiskFull, ...), empty while none failed.
    Q_PROPERTY(QString saveFailure READ saveFailure NOTIFY saveFailed)

public:
    // The seed while none is stored.
    static constexpr Argb defaultColor = kDefaultSeedColor;

    static inline const QString boxName = QStringLiteral("general_settings");
    static inline const QString languageCodeKey = QStringLiteral("languageCode");
    static inline const QString themeIsDarkKey = QStringLiteral("themeIsDark");
    static inline const QString colorKey = QStringLiteral("color");

    // The box `general_settings` of `store` must be open before the first read or write.
    explicit GeneralSettings(storage::Store &store, QObject *parent = nullptr);

    // The stored language alone (no country or script), or nothing.
    std::optional<QLocale> currentLocal() const;
    QString currentLanguage() const;
    ThemeMode themeMode() const;
    Argb currentColor() const;

    QString saveFailure() const { return saveFailure_; }
    // The message name for a write that failed with this errno.
    static QString saveFailureFor(int osError);

    // Whether the dark theme is in force, given the system's appearance.
    bool themeIsDark(bool systemIsDark) const;
    // Whether Arabic is in force, given the language the window resolved ("ar", "en").
    bool languageIsArabic(const QString &resolvedLanguage) const;

    Q_INVOKABLE void setThemeMode(bool dark);
    Q_INVOKABLE void setLanguage(bool arabic);
    Q_INVOKABLE void setColor(quint32 argb);
    // Writes null to the language, then the theme mode, then the colour; notifies once.
    Q_INVOKABLE void resetGeneralSettings();

signals:
    // After every setter, and once more whenever a write fails to reach the file and
    // the store takes the value back, so no screen keeps showing a value not in force.
    void changed();
    // A write did not reach the file and its value was taken back; saveFailure says why.
    // A line on standard error says so too.
    void saveFailed();

private:
    storage::Box &_generalSettingsBox() const;
    void write(const QString &key, const QVariant &value);

    void reportFailure(const QString &key, const std::exception &error, int osError,
                       bool compaction);

    storage::Store &store_;
    mutable storage::Box *box_ = nullptr;
    QString saveFailure_;
    bool compactionReported_ = false; // a compaction that fails is said once per run
};

} // namespace kestova
