// The Arabic string table.
#pragma once

#include "app_localizations.h"

namespace kestova {

class AppLocalizationsAr final : public AppLocalizations {
    Q_OBJECT

public:
    QString localeName() const override;

    QString homeTitle() const override;
    QString aboutTooltip() const override;
    QString settingsTooltip() const override;
    QString totalAgeTitle() const override;
    QString nextBirthdayTitle() const override;
    QString dateOfBirthTitle() const override;
    QString noDateChosen() const override;
    QString pickADateTooltip() const override;
    QString dayWhenYouBornTitle() const override;
    QString yearUnit() const override;
    QString monthUnit() const override;
    QString dayUnit() const override;
    QString hourUnit() const override;
    QString minuteUnit() const override;
    QString secondUnit() const override;
    QString hijriSuffix() const override;
    QString playLiveTooltip() const override;
    QString pauseLiveTooltip() const override;
    QString generalSettingsTitle() const override;
    QString resetToDefaultTooltip() const override;
    QString languageTitle() const override;
    QString displayArabicLanguage() const override;
    QString themeModeTitle() const override;
    QString displayDarkTheme() const override;
    QString colorTitle() const override;
    QString appOverviewTitle() const override;
    QString privacyPolicy() const override;
    QString appOverviewText() const override;
};

} // namespace kestova
