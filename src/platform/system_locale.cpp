// The system's preferred locales as Qt reports them.
#include "system_locale.h"

#include <QLocale>

namespace kestova {

QStringList QtSystemLocales::preferredLocales() const
{
    return QLocale::system().uiLanguages();
}

} // namespace kestova
