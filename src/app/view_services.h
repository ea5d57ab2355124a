// What the views read as C++ singletons, provided to one engine the same way by start-up
// and by every view test and screenshot program: the objects that outlive the engine
// come from the caller (the settings, the saved people and their reminders, the
// desktop's appearance, its languages, the browser opener), and the engine gets its own
// Theme, L10n, PageLayout, SeedPalette and WebPages, which die with it. M3 stays
// engine-made: it holds only constants, so there is nothing a start or a test could choose.
#pragma once

#include <memory>

class QQmlEngine;

namespace kestova {

class GeneralSettings;
class People;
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
    // The reminders' choices, for the settings card and the person dialog; a view that
    // reads Reminders without it stops the program too.
    Reminders *reminders = nullptr;
    // What L10n resolves "follow the system" against; none means no preference.
    std::shared_ptr<const SystemLocales> systemLocales {};
    // WebPages' opener; none refuses every address with a line on standard error.
    std::shared_ptr<UrlLauncher> urlLauncher {};
};

// Provides every C++ singleton of the views to `engine`; call it before the first view.
void provideViewServices(QQmlEngine &engine, const ViewServices &services);

} // namespace kestova
