// The system's preferred locales, most preferred first, behind an interface so tests
// and the views' tests can pin them.
#pragma once

#include <QStringList>

namespace kestova {

class SystemLocales {
public:
    virtual ~SystemLocales() = default;
    // Locale names such as "ar-EG" or "en_US"; may be empty.
    virtual QStringList preferredLocales() const = 0;
};

// The desktop's list, from QLocale::system().uiLanguages().
class QtSystemLocales final : public SystemLocales {
public:
    QStringList preferredLocales() const override;
};

// A fixed list, for tests.
class FixedSystemLocales final : public SystemLocales {
public:
    explicit FixedSystemLocales(QStringList locales)
        : locales_(std::move(locales))
    {
    }
    QStringList preferredLocales() const override { return locales_; }

private:
    QStringList locales_;
};

} // namespace kestova
