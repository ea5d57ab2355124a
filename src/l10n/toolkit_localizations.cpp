// The toolkit table's texts in both languages and the delegate that loads them.
#include "toolkit_localizations.h"

namespace kestova {
namespace {

// Holds the toolkit controls' texts in English and Arabic and hands them out as QObject tables. A
// load through the delegate ends in lookupToolkitLocalizations, which picks the constant set by
// language alone and wraps it in a new object owned by the caller. A language without a set ends
// in an exception, never in a null table. Designated initializers must follow the order in which
// Texts declares its fields, and a field left out here would compile without an error.
constexpr ToolkitLocalizations::Texts kEnglish {
    .localeName = u"en",
    .textDirection = Qt::LeftToRight,
    .datePickerHelpText = u"Select date",
    .okButtonLabel = u"OK",
    .cancelButtonLabel = u"Cancel",
    .previousMonthTooltip = u"Previous month",
    .nextMonthTooltip = u"Next month",
    .selectYearTooltip = u"Select year",
    .copyButtonLabel = u"Copy",
    .selectAllButtonLabel = u"Select all",
    .backButtonTooltip = u"Back",
    .datePickerInputHelpText = u"Enter date",
    .inputModeTooltip = u"Type the date",
    .calendarModeTooltip = u"Show the calendar",
    .dateInputLabel = u"Date",
    .dateInputDayHint = u"dd",
    .dateInputMonthHint = u"mm",
    .dateInputYearHint = u"yyyy",
    .dateInputFormatPattern = u"Type the date as {format}",
    .dateInputRangeToTodayPattern = u"Choose a day from {first} to today",
    .dateInputRangePattern = u"Choose a day from {first} to {last}",
    .gregorianCalendarLabel = u"Gregorian",
    .hijriCalendarLabel = u"Hijri",
};

// The placeholders {format}, {first} and {last} are spelt as in the English set, so the same
// argument names fit the patterns of both languages. Only the words around them are translated.
constexpr ToolkitLocalizations::Texts kArabic {
    .localeName = u"ar",
    .textDirection = Qt::RightToLeft,
    .datePickerHelpText = u"اختيار التاريخ",
    .okButtonLabel = u"حسنًا",
    .cancelButtonLabel = u"إلغاء",
    .previousMonthTooltip = u"الشهر السابق",
    .nextMonthTooltip = u"الشهر التالي",
    .selectYearTooltip = u"اختيار السنة",
    .copyButtonLabel = u"نسخ",
    .selectAllButtonLabel = u"تحديد الكل",
    .backButtonTooltip = u"رجوع",
    .datePickerInputHelpText = u"إدخال التاريخ",
    .inputModeTooltip = u"اكتب التاريخ",
    .calendarModeTooltip = u"اعرض التقويم",
    .dateInputLabel = u"التاريخ",
    .dateInputDayHint = u"يوم",
    .dateInputMonthHint = u"شهر",
    .dateInputYearHint = u"سنة",
    .dateInputFormatPattern = u"اكتب التاريخ بالشكل {format}",
    .dateInputRangeToTodayPattern = u"اختر يومًا من {first} إلى اليوم",
    .dateInputRangePattern = u"اختر يومًا من {first} إلى {last}",
    .gregorianCalendarLabel = u"ميلادي",
    .hijriCalendarLabel = u"هجري",
};

} // namespace

ToolkitLocalizations::ToolkitLocalizations(const Texts &texts, QObject *parent)
    : QObject(parent)
    , texts_(texts)
{
}

ToolkitLocalizations::~ToolkitLocalizations() = default;

const _ToolkitLocalizationsDelegate &ToolkitLocalizations::delegate()
{
    // Created on the first call and shared by all later ones; C++ makes this initialization safe
    // even when threads race for it.
    static const _ToolkitLocalizationsDelegate instance;
    return instance;
}

std::unique_ptr<ToolkitLocalizations> lookupToolkitLocalizations(const QLocale &locale)
{
    // Country and script play no part: ar_EG and ar_SA both get the Arabic texts.
    switch (locale.language()) {
    case QLocale::Arabic:
        return std::make_unique<ToolkitLocalizations>(kArabic);
    case QLocale::English:
        return std::make_unique<ToolkitLocalizations>(kEnglish);
    default:
        break;
    }
    // LocalizationContext::setLocale loads both of its tables before changing anything, so
    // throwing here leaves the current language in place.
    throw UnsupportedLocaleError("ToolkitLocalizations: no texts for the unsupported locale \""
                                 + locale.name().toStdString() + "\".");
}

// Must name the same languages as the switch in lookupToolkitLocalizations; otherwise a locale
// reported as supported could throw on loading.
bool _ToolkitLocalizationsDelegate::isSupported(const QLocale &locale) const
{
    return locale.language() == QLocale::Arabic || locale.language() == QLocale::English;
}

std::unique_ptr<QObject> _ToolkitLocalizationsDelegate::load(const QLocale &locale) const
{
    // Ownership moves into a pointer to the base class, which is sound because QObject's
    // destructor is virtual.
    return lookupToolkitLocalizations(locale);
}

} // namespace kestova

#include "moc_toolkit_localizations.cpp"
