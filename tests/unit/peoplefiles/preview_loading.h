// The import preview's reads run on its worker and come back through the event loop:
// an application for the test binary, and a wait for a read that gives up rather than
// hang when a read never ends.
#pragma once

#include "peoplefiles/import_preview_model.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QUrl>

namespace kestova::previewing {

inline void ensureApplication()
{
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "peoplefiles_test";
        static char *argv[] = {name, nullptr};
        new QCoreApplication(argc, argv); // lives for the whole test binary
    }
}

// Long enough for the largest file on a loaded machine under a sanitizer; a read that
// blocks fails here instead of hanging the run.
inline constexpr int kReadTimeoutMs = 60'000;

// Runs the event loop until the model is done loading; false when it still loads at the
// timeout.
inline bool waitUntilLoaded(const ImportPreviewModel &model, int timeoutMs = kReadTimeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (model.loading() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return !model.loading();
}

// Hands everything the worker has read to the model, or drops it: after this, nothing
// more arrives.
inline void drainReads(ImportPreviewModel &model)
{
    model.waitForReads();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace kestova::previewing
