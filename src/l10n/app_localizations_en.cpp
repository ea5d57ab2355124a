#include "app_localizations_en.h"

namespace kestova {

QString AppLocalizationsEn::localeName() const
{
    return QStringLiteral("en");
}

QString AppLocalizationsEn::homeTitle() const
{
    return QStringLiteral("Age Calculator");
}

QString AppLocalizationsEn::aboutTooltip() const
{
    return QStringLiteral("About");
}

QString AppLocalizationsEn::settingsTooltip() const
{
    return QStringLiteral("Settings");
}

QString AppLocalizationsEn::totalAgeTitle() const
{
    return QStringLiteral("TOTAL AGE");
}

QString AppLocalizationsEn::nextBirthdayTitle() const
{
    return QStringLiteral("NEXT BIRTHDAY");
}

QString AppLocalizationsEn::dateOfBirthTitle() const
{
    return QStringLiteral("DATE OF BIRTH");
}

QString AppLocalizationsEn::noDateChosen() const
{
    return QStringLiteral("No Date Chosen");
}

QString AppLocalizationsEn::pickADateTooltip() const
{
    return QStringLiteral("Pick a Date");
}

QString AppLocalizationsEn::dayWhenYouBornTitle() const
{
    return QStringLiteral("DAY WHEN YOU BORN");
}

QString AppLocalizationsEn::yearUnit() const
{
    return QStringLiteral("year");
}

QString AppLocalizationsEn::monthUnit() const
{
    return QStringLiteral("month");
}

QString AppLocalizationsEn::dayUnit() const
{
    return QStringLiteral("day");
}

QString AppLocalizationsEn::hourUnit() const
{
    return QStringLiteral("hour");
}

QString AppLocalizationsEn::minuteUnit() const
{
    return QStringLiteral("minute");
}

QString AppLocalizationsEn::secondUnit() const
{
    return QStringLiteral("second");
}

QString AppLocalizationsEn::hijriSuffix() const
{
    return QStringLiteral("Hijri");
}

QString AppLocalizationsEn::playLiveTooltip() const
{
    return QStringLiteral("Play Next Birthday Live");
}

QString AppLocalizationsEn::pauseLiveTooltip() const
{
    return QStringLiteral("Pause Next Birthday Live");
}

QString AppLocalizationsEn::generalSettingsTitle() const
{
    return QStringLiteral("General Settings");
}

QString AppLocalizationsEn::resetToDefaultTooltip() const
{
    return QStringLiteral("Reset to default");
}

QString AppLocalizationsEn::languageTitle() const
{
    return QStringLiteral("Language");
}

QString AppLocalizationsEn::displayArabicLanguage() const
{
    return QStringLiteral("Display Arabic Language");
}

QString AppLocalizationsEn::themeModeTitle() const
{
    return QStringLiteral("Theme Mode");
}

QString AppLocalizationsEn::displayDarkTheme() const
{
    return QStringLiteral("Display Dark Theme");
}

QString AppLocalizationsEn::colorTitle() const
{
    return QStringLiteral("Color");
}

QString AppLocalizationsEn::appOverviewTitle() const
{
    return QStringLiteral("App Overview");
}

QString AppLocalizationsEn::privacyPolicy() const
{
    return QStringLiteral("Privacy Policy");
}

QString AppLocalizationsEn::appOverviewText() const
{
    return QStringLiteral(
        "Welcome to Kestova App our Age Calculator app, the ultimate tool to celebrate life's "
        "milestones and stay connected with your loved ones. Our app goes beyond just calculating "
        "your age – it brings a unique blend of functionality to make each birthday a cherished "
        "memory. Discover the day of the week you were born and explore the beauty of your Hijri "
        "birthdate. Never miss an important date again with our countdown timer to your next "
        "birthday, ensuring you're ready for another year of joy. But it doesn't stop there – you "
        "can save and manage the birthdates of your family and friends, and our thoughtful "
        "notification system will ensure you never forget to send your best wishes. celebrating "
        "life, capturing moments, and forging stronger bonds with those who matter.");
}

} // namespace kestova
