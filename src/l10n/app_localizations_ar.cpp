#include "app_localizations_ar.h"

namespace kestova {

QString AppLocalizationsAr::localeName() const
{
    return QStringLiteral("ar");
}

QString AppLocalizationsAr::homeTitle() const
{
    return QStringLiteral("حاسبة العمر");
}

QString AppLocalizationsAr::aboutTooltip() const
{
    return QStringLiteral("عن التطبيق");
}

QString AppLocalizationsAr::settingsTooltip() const
{
    return QStringLiteral("الإعدادات");
}

QString AppLocalizationsAr::totalAgeTitle() const
{
    return QStringLiteral("العمر الإجمالي");
}

QString AppLocalizationsAr::nextBirthdayTitle() const
{
    return QStringLiteral("عيد الميلاد القادم");
}

QString AppLocalizationsAr::dateOfBirthTitle() const
{
    return QStringLiteral("تاريخ الميلاد");
}

QString AppLocalizationsAr::noDateChosen() const
{
    return QStringLiteral("لم يتم اختيار تاريخ");
}

QString AppLocalizationsAr::pickADateTooltip() const
{
    return QStringLiteral("اختر تاريخ");
}

QString AppLocalizationsAr::dayWhenYouBornTitle() const
{
    return QStringLiteral("يوم ميلادك");
}

QString AppLocalizationsAr::yearUnit() const
{
    return QStringLiteral("سنة");
}

QString AppLocalizationsAr::monthUnit() const
{
    return QStringLiteral("شهر");
}

QString AppLocalizationsAr::dayUnit() const
{
    return QStringLiteral("يوم");
}

QString AppLocalizationsAr::hourUnit() const
{
    return QStringLiteral("ساعة");
}

QString AppLocalizationsAr::minuteUnit() const
{
    return QStringLiteral("دقيقة");
}

QString AppLocalizationsAr::secondUnit() const
{
    return QStringLiteral("ثانية");
}

QString AppLocalizationsAr::hijriSuffix() const
{
    return QStringLiteral("هجرياً");
}

QString AppLocalizationsAr::playLiveTooltip() const
{
    return QStringLiteral("بدء العد التنازلي لعيد الميلاد");
}

QString AppLocalizationsAr::pauseLiveTooltip() const
{
    return QStringLiteral("إيقاف العد التنازلي لعيد الميلاد");
}

QString AppLocalizationsAr::generalSettingsTitle() const
{
    return QStringLiteral("الإعدادات العامة");
}

QString AppLocalizationsAr::resetToDefaultTooltip() const
{
    return QStringLiteral("إعادة إلى الوضع الافتراضي");
}

QString AppLocalizationsAr::languageTitle() const
{
    return QStringLiteral("اللغة");
}

QString AppLocalizationsAr::displayArabicLanguage() const
{
    return QStringLiteral("عرض اللغة العربية");
}

QString AppLocalizationsAr::themeModeTitle() const
{
    return QStringLiteral("السمات");
}

QString AppLocalizationsAr::displayDarkTheme() const
{
    return QStringLiteral("عرض الوضع المظلم");
}

QString AppLocalizationsAr::colorTitle() const
{
    return QStringLiteral("اللون");
}

QString AppLocalizationsAr::appOverviewTitle() const
{
    return QStringLiteral("نظرة عامة على التطبيق");
}

QString AppLocalizationsAr::privacyPolicy() const
{
    return QStringLiteral("سياسة الخصوصية");
}

QString AppLocalizationsAr::appOverviewText() const
{
    return QStringLiteral(
        "مرحبًا بك في تطبيق حساب العمر، الأداة النهائية للاحتفال بمحطات الحياة والبقاء على اتصال مع "
        "أحبائك. يتجاوز تطبيقنا مجرد حساب عمرك - فهو يجلب مزيجًا فريدًا من الوظائف لجعل كل عيد ميلاد "
        "ذكرى عزيزة. اكتشف يوم الأسبوع الذي ولدت فيه واستكشف جمال تاريخ ميلادك الهجري. لا تفوت "
        "أبدًا تاريخًا مهمًا مرة أخرى مع مؤقت العد التنازلي لعيد ميلادك القادم، مما يضمن أنك مستعد "
        "لعام آخر من السعادة. ولكن لا يتوقف الأمر عند هذا الحد - يمكنك حفظ وإدارة تواريخ ميلاد "
        "عائلتك وأصدقائك، وسيضمن نظام الإشعارات الخاص بنا ألا تنسى أبدًا إرسال أفضل التمنيات. "
        "الاحتفال بالحياة، وتسجيل اللحظات، وتكوين روابط أقوى مع من يهم.");
}

} // namespace kestova
