// The application's string table: one read-only text per message, no arguments, no
// plural forms. Each language is one subclass; QML reads the texts as properties of the
// current table, so the table is a QObject whose properties never change (a change of
// language replaces the whole table).
#pragma once

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>

#include <memory>
#include <stdexcept>

namespace kestova {

class LocalizationContext;
class LocalizationsDelegate;
class _AppLocalizationsDelegate;

class AppLocalizations : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString homeTitle READ homeTitle CONSTANT)
    Q_PROPERTY(QString aboutTooltip READ aboutTooltip CONSTANT)
    Q_PROPERTY(QString settingsTooltip READ settingsTooltip CONSTANT)
    Q_PROPERTY(QString totalAgeTitle READ totalAgeTitle CONSTANT)
    Q_PROPERTY(QString nextBirthdayTitle READ nextBirthdayTitle CONSTANT)
    Q_PROPERTY(QString dateOfBirthTitle READ dateOfBirthTitle CONSTANT)
    Q_PROPERTY(QString noDateChosen READ noDateChosen CONSTANT)
    Q_PROPERTY(QString pickADateTooltip READ pickADateTooltip CONSTANT)
    Q_PROPERTY(QString dayWhenYouBornTitle READ dayWhenYouBornTitle CONSTANT)
    Q_PROPERTY(QString yearUnit READ yearUnit CONSTANT)
    Q_PROPERTY(QString monthUnit READ monthUnit CONSTANT)
    Q_PROPERTY(QString dayUnit READ dayUnit CONSTANT)
    Q_PROPERTY(QString hourUnit READ hourUnit CONSTANT)
    Q_PROPERTY(QString minuteUnit READ minuteUnit CONSTANT)
    Q_PROPERTY(QString secondUnit READ secondUnit CONSTANT)
    Q_PROPERTY(QString hijriSuffix READ hijriSuffix CONSTANT)
    Q_PROPERTY(QString playLiveTooltip READ playLiveTooltip CONSTANT)
    Q_PROPERTY(QString pauseLiveTooltip READ pauseLiveTooltip CONSTANT)
    Q_PROPERTY(QString generalSettingsTitle READ generalSettingsTitle CONSTANT)
    Q_PROPERTY(QString resetToDefaultTooltip READ resetToDefaultTooltip CONSTANT)
    Q_PROPERTY(QString languageTitle READ languageTitle CONSTANT)
    Q_PROPERTY(QString displayArabicLanguage READ displayArabicLanguage CONSTANT)
    Q_PROPERTY(QString themeModeTitle READ themeModeTitle CONSTANT)
    Q_PROPERTY(QString displayDarkTheme READ displayDarkTheme CONSTANT)
    Q_PROPERTY(QString colorTitle READ colorTitle CONSTANT)
    Q_PROPERTY(QString appOverviewTitle READ appOverviewTitle CONSTANT)
    Q_PROPERTY(QString privacyPolicy READ privacyPolicy CONSTANT)
    Q_PROPERTY(QString appOverviewText READ appOverviewText CONSTANT)

public:
    ~AppLocalizations() override;

    // The language this table speaks, "ar" or "en".
    virtual QString localeName() const = 0;

    virtual QString homeTitle() const = 0;
    virtual QString aboutTooltip() const = 0;
    virtual QString settingsTooltip() const = 0;
    virtual QString totalAgeTitle() const = 0;
    virtual QString nextBirthdayTitle() const = 0;
    virtual QString dateOfBirthTitle() const = 0;
    virtual QString noDateChosen() const = 0;
    virtual QString pickADateTooltip() const = 0;
    virtual QString dayWhenYouBornTitle() const = 0;
    virtual QString yearUnit() const = 0;
    virtual QString monthUnit() const = 0;
    virtual QString dayUnit() const = 0;
    virtual QString hourUnit() const = 0;
    virtual QString minuteUnit() const = 0;
    virtual QString secondUnit() const = 0;
    virtual QString hijriSuffix() const = 0;
    virtual QString playLiveTooltip() const = 0;
    virtual QString pauseLiveTooltip() const = 0;
    virtual QString generalSettingsTitle() const = 0;
    virtual QString resetToDefaultTooltip() const = 0;
    virtual QString languageTitle() const = 0;
    virtual QString displayArabicLanguage() const = 0;
    virtual QString themeModeTitle() const = 0;
    virtual QString displayDarkTheme() const = 0;
    virtual QString colorTitle() const = 0;
    virtual QString appOverviewTitle() const = 0;
    virtual QString privacyPolicy() const = 0;
    virtual QString appOverviewText() const = 0;

    // The table of the context's current language, or null without a context.
    static AppLocalizations *of(const LocalizationContext *context);

    // The supported locales, Arabic first: it is also the fallback when nothing matches.
    static const QList<QLocale> &locales();

    static const _AppLocalizationsDelegate &delegate();

    // Every delegate the application root loads tables through: ours, then the
    // toolkit's texts and reading direction (ToolkitLocalizations).
    static const QList<const LocalizationsDelegate *> &delegates();
};

// A programming fault: a table was asked for a language the application does not ship.
class UnsupportedLocaleError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A new table for the language of `locale` (country and script play no part). Throws
// UnsupportedLocaleError for any language but Arabic and English.
std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QLocale &locale);

// Loads one kind of table for a locale; the application root asks every delegate in
// AppLocalizations::delegates() when its locale changes.
class LocalizationsDelegate {
public:
    virtual ~LocalizationsDelegate() = default;
    virtual bool isSupported(const QLocale &locale) const = 0;
    // Finishes before it returns, so the new table is there for the very next build.
    virtual std::unique_ptr<QObject> load(const QLocale &locale) const = 0;
    // Whether a rebuilt root with this delegate must load again although its locale
    // did not change.
    virtual bool shouldReload(const LocalizationsDelegate &old) const = 0;
};

class _AppLocalizationsDelegate final : public LocalizationsDelegate {
public:
    // True exactly for the languages "ar" and "en".
    bool isSupported(const QLocale &locale) const override;
    std::unique_ptr<QObject> load(const QLocale &locale) const override;
    // The tables are constants: a table is loaded again only for a new locale.
    bool shouldReload(const LocalizationsDelegate &) const override { return false; }

    // The same as load(), typed.
    std::unique_ptr<AppLocalizations> loadTable(const QLocale &locale) const
    {
        return lookupAppLocalizations(locale);
    }
};

} // namespace kestova
