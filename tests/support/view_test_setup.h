// What every view test does before its first engine: the application's style and
// embedded fonts, a system language the tests choose rather than the machine's, and the
// import path of the static QML module.
#pragma once

#include "app/fonts.h"
#include "l10n/l10n_singleton.h"
#include "platform/system_locale.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QString>
#include <QStringList>

#include <memory>

namespace kestova::testing {

inline void
prepareViewTest(std::shared_ptr<SystemLocales> systemLocales
                = std::make_shared<FixedSystemLocales>(QStringList {QStringLiteral("en")}))
{
    QQuickStyle::setStyle(QStringLiteral("Material"));
    loadFonts();
    L10nSingleton::setSystemLocales(std::move(systemLocales));
}

// Where the static QML module keeps its qmldir (a default only from Qt 6.5 on).
inline void addModuleImportPath(QQmlEngine *engine)
{
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
}

} // namespace kestova::testing
