// The views' singletons, provided to one engine.
#include "view_services.h"

#include "l10n/l10n_qml.h"
#include "layout/page_layout_qml.h"
#include "models/people_qml.h"
#include "peoplefiles/people_files_qml.h"
#include "platform/system_appearance.h"
#include "platform/system_locale.h"
#include "platform/web_pages_qml.h"
#include "providers/general_settings_qml.h"
#include "qml/qml_provided.h"
#include "reminders/reminders_qml.h"
#include "theme/palette_qml.h"
#include "theme/theme_controller.h"
#include "time/view_clock.h"

#include <QQmlEngine>

namespace kestova {

// Hands the views their C++ objects in two groups: those the caller owns are passed on as they are
// and skipped when null, the rest are made here with the engine as parent. The struct may be a
// temporary, as in startup(), but what its raw pointers name must outlive the engine. startup()
// ensures this by declaring those objects before the engine, so they are destroyed after it.
void provideViewServices(QQmlEngine &engine, const ViewServices &services)
{
    if (services.settings != nullptr)
        provideToQml<GeneralSettings>(engine, *services.settings);
    if (services.people != nullptr)
        provideToQml<People>(engine, *services.people);
    if (services.peopleFiles != nullptr)
        provideToQml<PeopleFiles>(engine, *services.peopleFiles);
    if (services.reminders != nullptr)
        provideToQml<Reminders>(engine, *services.reminders);
    if (services.appearance != nullptr)
        provideToQml<SystemAppearance>(engine, *services.appearance);
    provideToQml<ThemeController>(engine, *new ThemeController(&engine));
    // The constructor takes the context by dereferencing it, hence the check; systemLocales may be
    // null and is passed on regardless.
    if (services.localization != nullptr)
        provideToQml<L10nSingleton>(
            engine, *new L10nSingleton(*services.localization, services.systemLocales, &engine));
    provideToQml<ViewClock>(engine, *new ViewClock(services.clock, &engine));
    provideToQml<PageLayout>(engine, *new PageLayout(&engine));
    provideToQml<SeedPalette>(engine, *new SeedPalette(&engine));
    // Made even when urlLauncher is null, unlike the guarded singletons above.
    provideToQml<WebPages>(engine, *new WebPages(services.urlLauncher, &engine));
}

} // namespace kestova
