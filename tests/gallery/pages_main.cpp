// The page gallery: the settings and About pages on the real root, in English light and
// Arabic dark, narrow and wide, written as PNGs into the folder named on the command
// line. The settings live in a temporary folder, so the user's own stay untouched.
#include "app/fonts.h"
#include "app/qml_singletons.h"
#include "l10n/l10n_singleton.h"
#include "platform/system_appearance.h"
#include "platform/system_locale.h"
#include "providers/general_settings_provider.h"
#include "providers/storage/store.h"

#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <exception>
#include <memory>

Q_IMPORT_QML_PLUGIN(KestovaPlugin)

namespace {

using namespace kestova;

struct Look {
    const char *name;
    bool arabic;
    bool dark;
    Argb seed;
};

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir home;
    if (!out.mkpath(QStringLiteral(".")) || !home.isValid()) {
        std::fprintf(stderr, "kestova_page_gallery: cannot create %s\n", argv[1]);
        return 1;
    }
    QQuickStyle::setStyle(QStringLiteral("Material"));
    loadFonts();

    storage::Store store;
    store.setDirectory(home.path());
    QFuture<storage::Box *> opened = store.openBox(GeneralSettings::boxName);
    while (!opened.isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    try {
        opened.result();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "kestova_page_gallery: %s\n", error.what());
        return 1;
    }
    GeneralSettings settings(store);
    GeneralSettingsForeign::instance = &settings;
    FixedSystemAppearance appearance;
    SystemAppearance::install(&appearance);
    L10nSingleton::setSystemLocales(
        std::make_shared<FixedSystemLocales>(QStringList {QStringLiteral("en")}));

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/gallery/PageGallery.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (window == nullptr || !QTest::qWaitForWindowExposed(window))
        return 1;

    const Look looks[] = {{"en-light", false, false, GeneralSettings::defaultColor},
                          {"ar-dark", true, true, 0xFF5FBE1E}};
    const char *pages[] = {"settings", "about"};
    const struct {
        const char *name;
        int width;
    } sizes[] = {{"narrow", 360}, {"wide", 1200}};
    int written = 0;
    for (const Look &look : looks) {
        settings.setLanguage(look.arabic);
        settings.setThemeMode(look.dark);
        settings.setColor(look.seed);
        for (const char *page : pages) {
            QMetaObject::invokeMethod(window, "showPage",
                                      Q_ARG(QVariant, QString::fromLatin1(page)));
            for (const auto &size : sizes) {
                window->resize(size.width, 800);
                // Park the pointer where it hovers nothing; the theme's fade settles.
                QTest::mouseMove(window, QPoint(size.width - 2, 790));
                QTest::qWait(700);
                const QString file
                    = out.filePath(QStringLiteral("%1-%2-%3.png")
                                       .arg(QLatin1String(page), QLatin1String(look.name),
                                            QLatin1String(size.name)));
                if (!window->grabWindow().save(file)) {
                    std::fprintf(stderr, "kestova_page_gallery: cannot write %s\n",
                                 qPrintable(file));
                    return 1;
                }
                std::printf("%s\n", qPrintable(file));
                ++written;
            }
        }
    }
    return written > 0 ? 0 : 1;
}
