// The localization context: the one place outside the views that knows the current
// locale and its string table. The age model holds a pointer to it, so a text it
// builds always speaks the language the window speaks at that moment.
#pragma once

#include "app_localizations.h"
#include "time/local_date_time.h"
#include "toolkit_localizations.h"

#include <QLocale>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace kestova {

class LocalizationContext : public QObject {
    Q_OBJECT

public:
    // Starts in the first supported locale, Arabic, with its table loaded.
    explicit LocalizationContext(QObject *parent = nullptr);
    ~LocalizationContext() override;

    const QLocale &locale() const { return locale_; }
    // The canonical language code of the locale, "ar" or "en".
    QString languageCode() const;
    Qt::LayoutDirection textDirection() const { return locale_.textDirection(); }

    // The current table. Never null once constructed; it stays valid until the next
    // locale change, and callers must not keep it longer.
    AppLocalizations *localizations() const { return table_.get(); }
    // The texts of the toolkit's own controls, switched together with the table.
    ToolkitLocalizations *toolkitLocalizations() const { return toolkit_.get(); }

    // Loads the table of `locale` through AppLocalizations::delegate() and emits
    // localeChanged(). Nothing happens when the locale is the current one. Throws
    // UnsupportedLocaleError, leaving the context as it was, for a language without a
    // table: the caller resolves locales first (see resolveLocale).
    void setLocale(const QLocale &locale);

signals:
    // Emitted after the new locale and table are in place.
    void localeChanged();

private:
    QLocale locale_;
    std::unique_ptr<AppLocalizations> table_;
    std::unique_ptr<ToolkitLocalizations> toolkit_;
};

// How every screen and the age model read a text: Strings::of(context).homeTitle().
struct Strings {
    // The table seen through `context`. A null context is a programming fault: it
    // stops the program with a message rather than reading through a null pointer.
    static const AppLocalizations &of(const LocalizationContext *context);
};

} // namespace kestova
