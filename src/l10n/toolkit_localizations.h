// The texts of the controls the toolkit does not translate for us (the date-picker
// dialog, the context menu of selectable text) and the reading direction of each
// language, kept in the same style as the application's own string table.
#pragma once

#include "app_localizations.h"

#include <QObject>
#include <QString>

#include <memory>

namespace kestova {

class _ToolkitLocalizationsDelegate;

class ToolkitLocalizations : public QObject {
    Q_OBJECT
    Q_PROPERTY(Qt::LayoutDirection textDirection READ textDirection CONSTANT)
    Q_PROPERTY(QString datePickerHelpText READ datePickerHelpText CONSTANT)
    Q_PROPERTY(QString okButtonLabel READ okButtonLabel CONSTANT)
    Q_PROPERTY(QString cancelButtonLabel READ cancelButtonLabel CONSTANT)
    Q_PROPERTY(QString previousMonthTooltip READ previousMonthTooltip CONSTANT)
    Q_PROPERTY(QString nextMonthTooltip READ nextMonthTooltip CONSTANT)
    Q_PROPERTY(QString selectYearTooltip READ selectYearTooltip CONSTANT)
    Q_PROPERTY(QString copyButtonLabel READ copyButtonLabel CONSTANT)
    Q_PROPERTY(QString selectAllButtonLabel READ selectAllButtonLabel CONSTANT)

public:
    ~ToolkitLocalizations() override;

    virtual QString localeName() const = 0;
    virtual Qt::LayoutDirection textDirection() const = 0;
    virtual QString datePickerHelpText() const = 0;
    virtual QString okButtonLabel() const = 0;
    virtual QString cancelButtonLabel() const = 0;
    virtual QString previousMonthTooltip() const = 0;
    virtual QString nextMonthTooltip() const = 0;
    virtual QString selectYearTooltip() const = 0;
    virtual QString copyButtonLabel() const = 0;
    virtual QString selectAllButtonLabel() const = 0;

    static const _ToolkitLocalizationsDelegate &delegate();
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
