// Hands a web address to the system's browser.
#pragma once

#include <QList>
#include <QUrl>

#include <stdexcept>

namespace kestova {

class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    // Asks the desktop to open `url`; returns whether the request was handed over. The
    // page itself opens later, if at all: nobody waits for it.
    virtual bool open(const QUrl &url) = 0;
};

// Records every address instead of opening it, for tests.
class RecordingUrlLauncher final : public UrlLauncher {
public:
    bool open(const QUrl &url) override
    {
        opened.append(url);
        return succeed;
    }
    QList<QUrl> opened;
    bool succeed = true;
};

} // namespace kestova
