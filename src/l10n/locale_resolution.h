// Which supported locale the window speaks: the stored language when there is one,
// otherwise the first of the system's preferred locales whose language has a table,
// otherwise the first supported locale (Arabic).
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace kestova {

class SystemLocales;

// `stored` is the language the user chose ("ar" or "en"), absent to follow the system.
// Only the language of each candidate counts; its country and script are ignored. A
// stored language without a table is treated like a system locale without one, so a
// damaged setting falls back to Arabic instead of failing to load a table.
QLocale resolveLocale(const std::optional<QString> &stored, const QStringList &systemPreferred);

// The same choice with both inputs read when asked, so the root can re-resolve after a
// setting changed or the desktop's language list did.
class LocaleResolver {
public:
    using StoredLanguage = std::function<std::optional<QString>()>;

    LocaleResolver(StoredLanguage stored, std::shared_ptr<const SystemLocales> system);

    QLocale resolve() const;

private:
    StoredLanguage stored_;
    std::shared_ptr<const SystemLocales> system_;
};

} // namespace kestova
