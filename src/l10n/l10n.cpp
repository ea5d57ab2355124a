// The localization context and Strings::of.
#include "l10n.h"

#include "l10n/l10n_log.h"

#include <QtGlobal>

#include <utility>

namespace kestova {

// Keeps one locale and the two string tables loaded for it, and hands them to readers. A change
// loads both new tables, swaps them in and only then announces it, so a slot that reads back
// during localeChanged finds a locale and tables that agree. Strings::of and dateFieldText read
// through a context passed to them, and a read without one ends the program.
Q_LOGGING_CATEGORY(lcL10n, "kestova.l10n")

void localizationFault(const char *what)
{
    // Qt aborts the process after a fatal message, which is what lets this function be declared
    // noreturn.
    QMessageLogger(nullptr, 0, nullptr, lcL10n().categoryName()).fatal("%s", what);
}

// locale_ is declared before the tables, so it is already set when both loads read it.
LocalizationContext::LocalizationContext(QObject *parent)
    : QObject(parent)
    , locale_(AppLocalizations::locales().constFirst())
    , table_(AppLocalizations::delegate().loadTable(locale_))
    , toolkit_(ToolkitLocalizations::delegate().loadTable(locale_))
{
}

LocalizationContext::~LocalizationContext() = default;

QString LocalizationContext::languageCode() const
{
    return QLocale::languageToCode(locale_.language());
}

void LocalizationContext::setLocale(const QLocale &locale)
{
    if (locale == locale_)
        return;
    // Load first: a refused locale must leave the context untouched.
    std::unique_ptr<AppLocalizations> table = AppLocalizations::delegate().loadTable(locale);
    std::unique_ptr<ToolkitLocalizations> toolkit
        = ToolkitLocalizations::delegate().loadTable(locale);
    locale_ = locale;
    std::swap(table_, table);
    std::swap(toolkit_, toolkit);
    // The old tables live until the listeners have moved to the new one.
    emit localeChanged();
}

const AppLocalizations &Strings::of(const LocalizationContext *context)
{
    const AppLocalizations *table = AppLocalizations::of(context);
    if (!table)
        localizationFault("Strings::of: no localization context (read before the application "
                          "root set it up)");
    return *table;
}

} // namespace kestova

#include "moc_l10n.cpp"
