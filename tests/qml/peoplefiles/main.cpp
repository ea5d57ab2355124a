// View tests of the import preview, its dialog and the file chooser: Qt Quick Test over
// the Kestova QML module, with the saved people and their files over a store in a
// temporary folder.

#include "support/temporary_settings.h"
#include "support/view_test_setup.h"

#include <QQmlEngine>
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
        kestova::testing::prepareViewTest();
        settings_ = std::make_unique<kestova::testing::TemporarySettings>();
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        kestova::testing::prepareEngine(engine,
                                        {.settings = &settings_->settings(),
                                         .people = &settings_->people(),
                                         .peopleFiles = &settings_->peopleFiles()});
    }

private:
    std::unique_ptr<kestova::testing::TemporarySettings> settings_;
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(peoplefiles, Setup)

#include "main.moc"
