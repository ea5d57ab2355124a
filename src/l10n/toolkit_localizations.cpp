#include "toolkit_localizations.h"

namespace kestova {
namespace {

class ToolkitLocalizationsEn final : public ToolkitLocalizations {
public:
    QString localeName() const override { return QStringLiteral("en"); }
    Qt::LayoutDirection textDirection() const override { return Qt::LeftToRight; }
    QString datePickerHelpText() const override { return QStringLiteral("Select date"); }
    QString okButtonLabel() const override { return QStringLiteral("OK"); }
    QString cancelButtonLabel() const override { return QStringLiteral("Cancel"); }
    QString previousMonthTooltip() const override { return QStringLiteral("Previous month"); }
    QString nextMonthTooltip() const override { return QStringLiteral("Next month"); }
    QString selectYearTooltip() const override { return QStringLiteral("Select year"); }
    QString copyButtonLabel() const override { return QStringLiteral("Copy"); }
    QString selectAllButtonLabel() const override { return QStringLiteral("Select all"); }
};

class ToolkitLocalizationsAr final : public ToolkitLocalizations {
public:
    QString localeName() const override { return QStringLiteral("ar"); }
    Qt::LayoutDirection textDirection() const override { return Qt::RightToLeft; }
    QString datePickerHelpText() const override { return QStringLiteral("اختيار التاريخ"); }
    QString okButtonLabel() const override { return QStringLiteral("حسنًا"); }
    QString cancelButtonLabel() const override { return QStringLiteral("إلغاء"); }
    QString previousMonthTooltip() const override { return QStringLiteral("الشهر السابق"); }
    QString nextMonthTooltip() const override { return QStringLiteral("الشهر التالي"); }
    QString selectYearTooltip() const override { return QStringLiteral("اختيار السنة"); }
    QString copyButtonLabel() const override { return QStringLiteral("نسخ"); }
    QString selectAllButtonLabel() const override { return QStringLiteral("تحديد الكل"); }
};

} // namespace

ToolkitLocalizations::~ToolkitLocalizations() = default;

const _ToolkitLocalizationsDelegate &ToolkitLocalizations::delegate()
{
    static const _ToolkitLocalizationsDelegate instance;
    return instance;
}

std::unique_ptr<ToolkitLocalizations> lookupToolkitLocalizations(const QLocale &locale)
{
    switch (locale.language()) {
    case QLocale::Arabic:
        return std::make_unique<ToolkitLocalizationsAr>();
    case QLocale::English:
        return std::make_unique<ToolkitLocalizationsEn>();
    default:
        break;
    }
    throw UnsupportedLocaleError("ToolkitLocalizations: no texts for the unsupported locale \""
        + locale.name().toStdString() + "\".");
}

bool _ToolkitLocalizationsDelegate::isSupported(const QLocale &locale) const
{
    return locale.language() == QLocale::Arabic || locale.language() == QLocale::English;
}

std::unique_ptr<QObject> _ToolkitLocalizationsDelegate::load(const QLocale &locale) const
{
    return lookupToolkitLocalizations(locale);
}

} // namespace kestova
