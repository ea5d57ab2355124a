// The string tables' shared part: the texts' getters, the supported locales and the
// delegate that loads a table for a locale.
#include "app_localizations.h"

#include "app_localizations_ar.h"
#include "app_localizations_en.h"
#include "l10n.h"
#include "toolkit_localizations.h"

namespace kestova {

// Picks the string table that suits a locale and hands it over as a new object owned by the
// caller. A caller asks the delegate's isSupported() first and then load(), which goes through
// lookupAppLocalizations() to the subclass for that language. The delegate and the lists are
// function-local statics, built on first use and shared by later calls. Another language has to be
// entered in three places that must agree: locales(), the switch in lookupAppLocalizations() and
// the codes in isSupported().
QString staticText(QStringView text)
{
    // The QString only points at the characters, so they must stay alive and unchanged as long as
    // it or a shared copy of it exists; writing to the QString makes it copy them first.
    return QString::fromRawData(text.data(), text.size());
}

AppLocalizations::AppLocalizations(const Texts &texts, QObject *parent)
    : QObject(parent)
    , texts_(texts)
{
}

AppLocalizations::~AppLocalizations() = default;

AppLocalizations *AppLocalizations::of(const LocalizationContext *context)
{
    return context ? context->localizations() : nullptr;
}

const QList<QLocale> &AppLocalizations::locales()
{
    static const QList<QLocale> supported {QLocale(QLocale::Arabic), QLocale(QLocale::English)};
    return supported;
}

const _AppLocalizationsDelegate &AppLocalizations::delegate()
{
    static const _AppLocalizationsDelegate instance;
    return instance;
}

const QList<const LocalizationsDelegate *> &AppLocalizations::delegates()
{
    static const QList<const LocalizationsDelegate *> all {&delegate(),
                                                           &ToolkitLocalizations::delegate()};
    return all;
}

std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QLocale &locale)
{
    switch (locale.language()) {
    case QLocale::Arabic:
        return std::make_unique<AppLocalizationsAr>();
    case QLocale::English:
        return std::make_unique<AppLocalizationsEn>();
    default:
        break;
    }
    // Reached for the languages isSupported() refuses: fr_CA matches no case, and the exception
    // passes through load() to its caller, who never gets a null table.
    throw UnsupportedLocaleError(
        "AppLocalizations.delegate failed to load unsupported locale \""
        + locale.name().toStdString()
        + "\". This is most likely a fault in the generation of the string tables; please "
          "report it with a small sample program and the configuration that was used.");
}

bool _AppLocalizationsDelegate::isSupported(const QLocale &locale) const
{
    const QString language = QLocale::languageToCode(locale.language());
    return language == u"ar" || language == u"en";
}

std::unique_ptr<QObject> _AppLocalizationsDelegate::load(const QLocale &locale) const
{
    // Ownership moves into the unique_ptr<QObject>; QObject's virtual destructor lets that pointer
    // delete the whole table.
    return lookupAppLocalizations(locale);
}

} // namespace kestova

#include "moc_app_localizations.cpp"
