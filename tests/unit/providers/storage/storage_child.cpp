// A second process for the store tests. "hold DIR": opens the store, prints "open" and
// waits to be killed. "compact DIR N": opens the store, then makes one write (which the
// test's log makes set off a compaction) while file call N kills the process.
#include "../../support/faulty_file_layer.h"
#include "providers/storage/store.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

using namespace kestova::storage;

namespace {

template <typename T> bool finishes(QFuture<T> future)
{
    while (!future.isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    try {
        future.waitForFinished();
    } catch (const StoreError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    testing::FaultyFileLayer layer;
    Store store(layer);
    store.setDirectory(QString::fromLocal8Bit(argv[2]));
    QFuture<Box *> opened = store.openBox(QStringLiteral("general_settings"));
    if (!finishes(opened))
        return 3;
    Box *box = opened.result();

    if (std::strcmp(argv[1], "hold") == 0) {
        std::printf("open\n");
        std::fflush(stdout);
        for (;;)
            ::pause();
    }
    if (std::strcmp(argv[1], "compact") == 0 && argc == 4) {
        layer.arm(std::atoll(argv[3]), testing::FaultyFileLayer::Mode::Kill);
        if (!finishes(box->put(QStringLiteral("color"), std::int64_t(7))))
            return 4;
        std::printf("done\n");
        return 0;
    }
    return 2;
}
