// The common frame of the screenshot programs: the output folder from the command
// line, the application's style and fonts, the QML scene's window with the views'
// singletons provided as in the view tests, and each PNG saved and printed. Errors are printed with
// the program's name.
#pragma once

#include "app/fonts.h"
#include "support/view_test_setup.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QString>
#include <QTest>
#include <QUrl>

#include <cstdio>

namespace kestova::testing {

// The looks a page is shown in: English light and Arabic dark, each in a narrow and a
// wide window.
struct ShotLook {
    const char *name;
    const char *language;
    bool dark;
};
inline constexpr ShotLook kShotLooks[] = {{"en-light", "en", false}, {"ar-dark", "ar", true}};
inline constexpr int kShotWidths[] = {360, 1200};
inline const char *shotSizeName(int width)
{
    return width < 800 ? "narrow" : "wide";
}

class ShotRun {
public:
    // Reads "PROGRAM OUTPUT_FOLDER" and makes the folder; status() tells why not.
    ShotRun(int argc, char **argv)
        : program_(argc > 0 ? argv[0] : "screenshots")
    {
        if (argc != 2) {
            std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", program_);
            status_ = 2;
            return;
        }
        out_ = QDir(QString::fromLocal8Bit(argv[1]));
        if (!out_.mkpath(QStringLiteral("."))) {
            std::fprintf(stderr, "%s: cannot create %s\n", program_, argv[1]);
            status_ = 1;
            return;
        }
        prepareViewTest();
    }

    // 0 while everything went well; else the exit status for main.
    int status() const { return status_; }

    // Loads the scene at `url` over `services` and waits until its window is on screen;
    // null on failure.
    QQuickWindow *load(const char *url, const ViewServices &services = {})
    {
        prepareEngine(&engine_, services);
        engine_.load(QUrl(QString::fromLatin1(url)));
        QQuickWindow *window = engine_.rootObjects().isEmpty()
            ? nullptr
            : qobject_cast<QQuickWindow *>(engine_.rootObjects().constFirst());
        if (window == nullptr || !QTest::qWaitForWindowExposed(window)) {
            std::fprintf(stderr, "%s: %s shows no window\n", program_, url);
            status_ = 1;
            return nullptr;
        }
        return window;
    }

    // Writes the window's picture as `name`.png into the folder and prints its path.
    bool save(QQuickWindow *window, const QString &name)
    {
        const QString file = out_.filePath(name + QStringLiteral(".png"));
        if (!window->grabWindow().save(file)) {
            std::fprintf(stderr, "%s: cannot write %s\n", program_, qPrintable(file));
            status_ = 1;
            return false;
        }
        std::printf("%s\n", qPrintable(file));
        return true;
    }

private:
    const char *program_;
    QDir out_;
    QQmlApplicationEngine engine_;
    int status_ = 0;
};

} // namespace kestova::testing
