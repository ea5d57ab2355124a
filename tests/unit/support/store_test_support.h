// Shared by the store tests: a Qt application and event loop for the futures (results
// come back on the owning thread), and small file utilities.
#pragma once

#include "captured_log.h"
#include "providers/storage/store.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFuture>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <exception>
#include <optional>
#include <sstream>
#include <string>

namespace kestova::storage::testing {

inline void ensureApplication()
{
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "store_test";
        static char *argv[] = {name, nullptr};
        new QCoreApplication(argc, argv); // lives for the whole test binary
    }
}

// Runs the event loop until the future is finished.
template <typename T> void settle(const QFuture<T> &future)
{
    while (!future.isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The StoreError a finished future failed with, if any.
template <typename T> std::optional<StoreError> errorOf(QFuture<T> future)
{
    settle(future);
    try {
        future.waitForFinished();
    } catch (const StoreError &error) {
        return error;
    }
    return std::nullopt;
}

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

inline QByteArray recordOf(const QString &key, const Value &value)
{
    QByteArray bytes;
    appendRecord(bytes, encodeKey(key), &value);
    return bytes;
}

// A store in a fresh temporary directory, with its notices and warnings captured.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        ASSERT_TRUE(dir_.isValid());
        directory_ = dir_.path() + QStringLiteral("/Kestova");
    }

    // Opens `name` in a new Store over `files`; returns null (with the error kept) when
    // the open fails.
    Box *open(FileLayer &files = FileLayer::system(),
              const QString &name = QStringLiteral("general_settings"))
    {
        store_ = std::make_unique<Store>(files, &notices_);
        store_->setDirectory(directory_);
        QFuture<Box *> future = store_->openBox(name);
        openError_ = errorOf(future);
        return openError_ ? nullptr : future.result();
    }

    void closeStore()
    {
        if (store_ && store_->isBoxOpen(QStringLiteral("general_settings")))
            settle(store_->box(QStringLiteral("general_settings")).close());
        store_.reset();
    }

    // Closes and opens again with the real files; the new notices only.
    Box *reopen()
    {
        closeStore();
        notices_.str({});
        warnings_.clear();
        return open();
    }

    QString dataPath() const { return directory_ + QStringLiteral("/general_settings.kvlog"); }
    QString compactionPath() const
    {
        return directory_ + QStringLiteral("/general_settings.kvcompact");
    }
    QString lockPath() const { return directory_ + QStringLiteral("/general_settings.lock"); }
    std::string notices() const { return notices_.str(); }
    std::string warnings() const { return warnings_.text(); }
    // The damaged logs kept beside the data file, oldest first.
    QStringList damagedLogs() const
    {
        QStringList paths;
        const QDir dir(directory_);
        for (const QString &name :
             dir.entryList({QStringLiteral("general_settings.kvlog.damaged-*")},
                           QDir::Files | QDir::System, QDir::Name))
            paths.append(dir.filePath(name));
        return paths;
    }

    QTemporaryDir dir_;
    QString directory_;
    std::ostringstream notices_;
    kestova::testing::CapturedLog warnings_ {"kestova.storage"};
    std::unique_ptr<Store> store_;
    std::optional<StoreError> openError_;
};

} // namespace kestova::storage::testing
