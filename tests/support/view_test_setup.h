// What every view test does: before its first engine, the application's style and
// embedded fonts; for each engine, the import path of the static QML module and the
// views' singletons provided as start-up provides them, with a system language the
// tests choose rather than the machine's, and the test's own localization context and
// clock where it gives them.
#pragma once

#include "app/fonts.h"
#include "app/view_services.h"
#include "l10n/l10n.h"
#include "models/people.h"
#include "platform/system_locale.h"
#include "support/temporary_settings.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QString>
#include <QStringList>

#include <memory>

namespace kestova::testing {

inline void prepareViewTest()
{
    QQuickStyle::setStyle(QStringLiteral("Material"));
    loadFonts();
}

// `services` as start-up would hand them in; a desktop that prefers English unless
// they name other system locales; the system clock unless they name another. Without a
// localization context, the views speak the saved people's when they are given, as in
// the window, else that of the TemporarySettings whose settings they name (which its
// reminders speak), else a context of the engine's own.
inline void prepareEngine(QQmlEngine *engine, ViewServices services = {})
{
    // Where the static QML module keeps its qmldir (a default only from Qt 6.5 on).
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    if (services.localization == nullptr && services.people != nullptr)
        services.localization = &services.people->localization();
    if (services.localization == nullptr)
        services.localization = TemporarySettings::localizationOf(services.settings);
    if (services.localization == nullptr)
        services.localization = new LocalizationContext(engine);
    if (!services.systemLocales)
        services.systemLocales
            = std::make_shared<FixedSystemLocales>(QStringList {QStringLiteral("en")});
    provideViewServices(*engine, services);
}

} // namespace kestova::testing
