// The texts of the controls the toolkit does not translate for us (the date-picker
// dialog, the context menu of selectable text) and the reading direction of each
// language, kept in the same style as the application's own string table.
#pragma once

#include "app_localizations.h"

#include <QObject>
#include <QString>
#include <QStringView>

#include <memory>

// Every text of the toolkit table; see KESTOVA_APP_TEXTS.
// clang-format off
#define KESTOVA_TOOLKIT_TEXTS(X) \
    X(datePickerHelpText) \
    X(okButtonLabel) \
    X(cancelButtonLabel) \
    X(previousMonthTooltip) \
    X(nextMonthTooltip) \
    X(selectYearTooltip) \
    X(copyButtonLabel) \
    X(selectAllButtonLabel) \
    X(backButtonTooltip) \
    X(datePickerInputHelpText) \
    X(inputModeTooltip) \
    X(calendarModeTooltip) \
    X(dateInputLabel) \
    X(dateInputDayHint) \
    X(dateInputMonthHint) \
    X(dateInputYearHint) \
    X(dateInputFormatPattern) \
    X(dateInputRangeToTodayPattern) \
    X(dateInputRangePattern) \
    X(gregorianCalendarLabel) \
    X(hijriCalendarLabel)
// clang-format on

namespace kestova {

class _ToolkitLocalizationsDelegate;

class ToolkitLocalizations : public QObject {
    Q_OBJECT
    Q_PROPERTY(Qt::LayoutDirection textDirection READ textDirection CONSTANT)
    KESTOVA_TOOLKIT_TEXTS(KESTOVA_TEXT_PROPERTY)

public:
    // One language's texts and reading direction.
    struct Texts {
        QStringView localeName;
        Qt::LayoutDirection textDirection;
        KESTOVA_TOOLKIT_TEXTS(KESTOVA_TEXT_FIELD)
    };

    // `texts` must outlive the table; the languages pass constants.
    explicit ToolkitLocalizations(const Texts &texts, QObject *parent = nullptr);
    ~ToolkitLocalizations() override;

    QString localeName() const { return staticText(texts_.localeName); }
    Qt::LayoutDirection textDirection() const { return texts_.textDirection; }
    KESTOVA_TOOLKIT_TEXTS(KESTOVA_TEXT_GETTER)

    static const _ToolkitLocalizationsDelegate &delegate();

private:
    const Texts &texts_;
};

// A new toolkit table for the language of `locale`; throws UnsupportedLocaleError for a
// language without one.
std::unique_ptr<ToolkitLocalizations> lookupToolkitLocalizations(const QLocale &locale);

class _ToolkitLocalizationsDelegate final : public LocalizationsDelegate {
public:
    bool isSupported(const QLocale &locale) const override;
    std::unique_ptr<QObject> load(const QLocale &locale) const override;
    bool shouldReload(const LocalizationsDelegate &) const override { return false; }

    std::unique_ptr<ToolkitLocalizations> loadTable(const QLocale &locale) const
    {
        return lookupToolkitLocalizations(locale);
    }
};

} // namespace kestova
