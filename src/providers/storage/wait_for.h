// Waiting on the calling thread for what the store hands back.
#pragma once

#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>

namespace kestova::storage {

// Runs the event loop until `future` is finished: the store hands its results back
// through the loop, so a plain blocking wait would never end.
template <typename T> void waitFor(const QFuture<T> &future)
{
    if (future.isFinished())
        return;
    QFutureWatcher<T> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    if (!future.isFinished())
        loop.exec();
}

} // namespace kestova::storage
