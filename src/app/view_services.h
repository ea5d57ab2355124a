// What the views read as C++ singletons, provided to one engine the same way by start-up
// and by every view test and screenshot program: the objects that outlive the engine
// come from the caller (the settings, the saved people, their files and their reminders,
// the localization context, the desktop's appearance, its languages, the browser opener),
// and the engine gets its own Theme, L10n, PageLayout, SeedPalette, WebPages and the
// ViewClock over the caller's clock, which die with it. M3 stays engine-made: it holds
// only constants, so there is nothing a start or a test could choose.
#pragma once

#include "time/clock.h"

#include <memory>

class QQmlEngine;

namespace kestova {

class GeneralSettings;
class LocalizationContext;
class People;
class PeopleFiles;
class Reminders;
class SystemAppearance;
class SystemLocales;
class UrlLauncher;

struct ViewServices {
    // GeneralSettings and SystemAppearance: views that read one without it stop the
    // program with a line that names it.
    GeneralSettings *settings = nullptr;
    SystemAppearance *appearance = nullptr;
    // The saved people; a view that reads People without it stops the program too.
    People *people = nullptr;
    // The saved people's export and import; a view that reads PeopleFiles without it
    // stops the program too.
    PeopleFiles *peopleFiles = nullptr;
    // The reminders' choices, for the settings card and the person dialog; a view that
    // reads Reminders without it stops the program too.
    Reminders *reminders = nullptr;
    // The views' language: the L10n singleton switches it, and the page states QML makes
    // speak through it. Without it, a view that reads L10n or makes a page state stops
    // the program too.
    LocalizationContext *localization = nullptr;
    // Where the page states and the live countdown read "now"; the system's unless given.
    Clock clock {};
    // What L10n resolves "follow the system" against; none means no preference.
    std::shared_ptr<const SystemLocales> systemLocales {};
    // WebPages' opener; none refuses every address with a line on standard error.
    std::shared_ptr<UrlLauncher> urlLauncher {};
};

// Provides every C++ singleton of the views to `engine`; call it before the first view.
void provideViewServices(QQmlEngine &engine, const ViewServices &services);

} // namespace kestova
