// View tests of the live countdown toggle: Qt Quick Test over the Kestova QML module,
// with the embedded fonts and the English system language.
#include "app/fonts.h"
#include "l10n/l10n_singleton.h"
#include "platform/system_locale.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QStringList>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(KestovaPlugin)

namespace {

class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        kestova::loadFonts();
        kestova::L10nSingleton::setSystemLocales(
            std::make_shared<kestova::FixedSystemLocales>(QStringList {QStringLiteral("en")}));
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // Where the static QML module keeps its qmldir (a default only from Qt 6.5 on).
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(live, Setup)

#include "main.moc"
