// Store: the directory and the boxes opened in it.
#include "store.h"

#include "ready_future.h"

#include <QDir>
#include <QPromise>

#include <iostream>

namespace kestova::storage {

// Both `files` and a given `notices` stream are kept by reference, so they must outlive the store.
Store::Store(FileLayer &files, std::ostream *notices, QObject *parent)
    : QObject(parent)
    , files_(files)
    , notices_(notices != nullptr ? *notices : std::cout)
{
}

// Boxes are children: their destructors drain their I/O threads and release the locks.
Store::~Store() = default;

void Store::setDirectory(const QString &directory)
{
    // An empty path stays empty through cleanPath(), and openBox() then refuses to open anything.
    directory_ = QDir::cleanPath(directory);
}

QFuture<Box *> Store::openBox(const QString &name, Opening opening)
{
    QPromise<Box *> failed;
    // Errors leave through the future, not as a throw from openBox(): it is already finished when
    // returned, and the StoreError is rethrown when its result is taken.
    const auto fail = [&failed](const StoreError &error) {
        failed.start();
        failed.setException(std::make_exception_ptr(error));
        failed.finish();
        return failed.future();
    };
    if (directory_.isEmpty()) {
        return fail(StoreError(StoreError::Kind::NoDirectory,
                               QStringLiteral("cannot open store %1: no directory set").arg(name)));
    }
    // Lower-casing makes "Window" and "window" the same box, so one log never gets two Box
    // objects.
    const QString key = name.toLower();
    if (Box *box = boxes_.value(key)) {
        // A closing box keeps its name until forget() removes it, so reopening before then fails
        // instead of waiting.
        if (box->state_ == Box::State::Opening || box->state_ == Box::State::Open)
            return box->opened_;
        return fail(StoreError(StoreError::Kind::NotOpen,
                               QStringLiteral("store %1 is still closing").arg(key)));
    }
    auto *box = new Box(this, key, directory_, files_, notices_);
    // Registered before open() runs: a forget() during that call must find the entry, or a box due
    // for deletion would be left in the map.
    boxes_.insert(key, box);
    return box->open(opening == Opening::Now);
}

Box &Store::box(const QString &name) const
{
    Box *box = boxes_.value(name.toLower());
    // Being in the map is not enough, since opening and closing boxes are there too.
    if (box == nullptr || !box->isOpen())
        throw StoreError(StoreError::Kind::NotOpen,
                         QStringLiteral("store %1 is not open").arg(name.toLower()));
    return *box;
}

bool Store::isBoxOpen(const QString &name) const
{
    Box *box = boxes_.value(name.toLower());
    return box != nullptr && box->isOpen();
}

QFuture<void> Store::closeBox(const QString &name)
{
    Box *box = boxes_.value(name.toLower());
    return box != nullptr ? box->close() : readyVoidFuture();
}

void Store::forget(Box *box)
{
    // Compares the pointer, so that a name held by another box is not freed.
    if (boxes_.value(box->name()) == box)
        boxes_.remove(box->name());
    // Not at once: the box is still in the middle of finishing the close or open.
    box->deleteLater();
}

} // namespace kestova::storage

#include "moc_store.cpp"
