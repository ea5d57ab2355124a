// The page gallery: the settings and About pages on the real root, in English light and
// Arabic dark, narrow and wide, written as PNGs into the folder named on the command
// line. The settings live in a temporary folder, so the user's own stay untouched.
#include "platform/system_appearance.h"
#include "platform/system_locale.h"
#include "support/shot_run.h"
#include "support/temporary_settings.h"

#include <QGuiApplication>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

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
    std::optional<testing::TemporarySettings> temporary;
    try {
        temporary.emplace();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    GeneralSettings &settings = temporary->settings();
    FixedSystemAppearance appearance;

    // After the settings, so that the scene goes before what it reads.
    testing::ShotRun run(argc, argv);
    QQuickWindow *window = run.status() == 0 ? run.load("qrc:/gallery/PageGallery.qml",
                                                        {.settings = &settings,
                                                         .appearance = &appearance,
                                                         .reminders = &temporary->reminders()})
                                             : nullptr;
    if (window == nullptr)
        return run.status();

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
                if (!run.save(window,
                              QStringLiteral("%1-%2-%3")
                                  .arg(QLatin1String(page), QLatin1String(look.name),
                                       QLatin1String(size.name))))
                    return run.status();
                ++written;
            }
        }
    }
    return written > 0 ? 0 : 1;
}
