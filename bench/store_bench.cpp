// The settings store against the raw file work it cannot avoid, measured in one run:
// opening a long log against reading it and checksumming it; a write's in-memory part
// and a write's append against plain write calls of the same bytes; and a compaction
// against writing, flushing and renaming the same few records by hand.
#include "providers/storage/store.h"

#include "ratio_main.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

namespace {

using namespace kestova::storage;

constexpr int logRecords = 100000;
constexpr int appendBatch = 1000;

void ensureApplication()
{
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "store_bench";
        static char *argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
}

template <typename T> T await(QFuture<T> future)
{
    while (!future.isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if constexpr (std::is_void_v<T>)
        future.waitForFinished();
    else
        return future.result();
}

const QString keys[]
    = {QStringLiteral("themeIsDark"), QStringLiteral("color"), QStringLiteral("languageCode")};

Value valueFor(int i)
{
    switch (i % 3) {
    case 0:
        return i % 2 == 0;
    case 1:
        return std::int64_t(4284513675) + i;
    default:
        return i % 2 == 0 ? QStringLiteral("ar") : QStringLiteral("en");
    }
}

// A directory holding general_settings.kvlog with `records` records over three keys.
struct LogDirectory {
    explicit LogDirectory(int records)
    {
        QByteArray log;
        for (int i = 0; i < records; ++i) {
            const Value value = valueFor(i);
            appendRecord(log, encodeKey(keys[i % 3]), &value);
        }
        bytes = log;
        write();
    }
    void write() const
    {
        QFile file(dataPath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(bytes) != bytes.size() || !file.flush())
            std::abort();
        // Flushed outside the timing, so that a timed fsync does not pay for it.
        ::fsync(file.handle());
    }
    QString dataPath() const { return dir.path() + QStringLiteral("/general_settings.kvlog"); }

    QTemporaryDir dir;
    QByteArray bytes;
};

// The whole file in one read, as the store's open reads it.
void readWholeFile(const QByteArray &path, QByteArray &buffer)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    struct stat info { };
    ::fstat(fd, &info);
    buffer.resize(qsizetype(info.st_size));
    if (::read(fd, buffer.data(), size_t(buffer.size())) != buffer.size())
        std::abort();
    ::close(fd);
}

// The open and its two baselines run on one CPU (see OnOneCpu).
void ReadAndChecksumLog(benchmark::State &state)
{
    const kestova::bench::OnOneCpu pinned;
    LogDirectory log(logRecords);
    const QByteArray path = QFile::encodeName(log.dataPath());
    QByteArray buffer;
    for (auto _ : state) {
        readWholeFile(path, buffer);
        benchmark::DoNotOptimize(
            ::crc32(0, reinterpret_cast<const Bytef *>(buffer.constData()), uInt(buffer.size())));
    }
    state.SetBytesProcessed(state.iterations() * log.bytes.size());
}
BENCHMARK(ReadAndChecksumLog)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same, with one checksum per record as the log's format needs: for records of a few
// dozen bytes zlib runs its byte-at-a-time loop, several times slower than over a whole
// file, and that is the floor of any replay of this format.
void ReadAndChecksumEachRecord(benchmark::State &state)
{
    const kestova::bench::OnOneCpu pinned;
    LogDirectory log(logRecords);
    const QByteArray path = QFile::encodeName(log.dataPath());
    QByteArray buffer;
    for (auto _ : state) {
        readWholeFile(path, buffer);
        const auto *bytes = reinterpret_cast<const Bytef *>(buffer.constData());
        for (qsizetype at = 0; at < buffer.size();) {
            const auto length = qFromLittleEndian<std::uint32_t>(bytes + at);
            benchmark::DoNotOptimize(::crc32(0, bytes + at, length - 4));
            at += length;
        }
    }
    state.SetBytesProcessed(state.iterations() * log.bytes.size());
}
BENCHMARK(ReadAndChecksumEachRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the request to the open box, I/O thread included; the close and the store's end
// are set-up for the next round, not part of an open.
void OpenLog(benchmark::State &state)
{
    const kestova::bench::OnOneCpu pinned; // the I/O thread, started here, inherits it
    ensureApplication();
    LogDirectory log(logRecords);
    for (auto _ : state) {
        auto store = std::make_unique<Store>();
        store->setDirectory(log.dir.path());
        Box *box = await(store->openBox(QStringLiteral("general_settings")));
        state.PauseTiming();
        if (box->length() != 3)
            std::abort();
        await(box->close());
        store.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * log.bytes.size());
}
BENCHMARK(OpenLog)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// What put() does before it queues the append: encode the key, change the map.
void WriteInMemoryPart(benchmark::State &state)
{
    BoxEntries entries;
    for (int i = 0; i < 3; ++i)
        entries.load(encodeKey(keys[i]), valueFor(i));
    std::int64_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(entries.put(keys[1], Value(++i)).replaced);
}
BENCHMARK(WriteInMemoryPart);

// One plain write call of one record.
void RawWrite(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.path() + QStringLiteral("/raw"));
    QByteArray record;
    const Value value = valueFor(1);
    appendRecord(record, encodeKey(keys[1]), &value);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    for (auto _ : state) {
        if (::write(fd, record.constData(), size_t(record.size())) != record.size())
            std::abort();
    }
    ::close(fd);
}
BENCHMARK(RawWrite);

// Plain write calls of the records a batch of puts appends.
void RawWrites(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.path() + QStringLiteral("/raw"));
    std::vector<QByteArray> records;
    for (int i = 0; i < appendBatch; ++i) {
        QByteArray record;
        const Value value = valueFor(i);
        appendRecord(record, encodeKey(QStringLiteral("k%1").arg(i)), &value);
        records.push_back(record);
    }
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    for (auto _ : state) {
        for (const QByteArray &record : records) {
            if (::write(fd, record.constData(), size_t(record.size())) != record.size())
                std::abort();
        }
    }
    ::close(fd);
    state.SetItemsProcessed(state.iterations() * appendBatch);
}
BENCHMARK(RawWrites)->UseRealTime();

// A batch of puts of new keys (nothing superseded, so no compaction), until the last
// append is in the file.
void PutAppends(benchmark::State &state)
{
    ensureApplication();
    QTemporaryDir dir;
    Store store;
    store.setDirectory(dir.path());
    Box *box = await(store.openBox(QStringLiteral("general_settings")));
    std::vector<QString> names;
    for (int i = 0; i < appendBatch; ++i)
        names.push_back(QStringLiteral("k%1").arg(i));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString prefix = QStringLiteral("r%1").arg(++round);
        state.ResumeTiming();
        QFuture<void> last;
        for (int i = 0; i < appendBatch; ++i)
            last = box->put(prefix + names[size_t(i)], valueFor(i));
        await(last);
    }
    state.SetItemsProcessed(state.iterations() * appendBatch);
}
BENCHMARK(PutAppends)->MeasureProcessCPUTime()->UseRealTime();

// The program's own pattern: three keys rewritten, a compaction every 61 writes.
void PutThreeKeys(benchmark::State &state)
{
    ensureApplication();
    QTemporaryDir dir;
    Store store;
    store.setDirectory(dir.path());
    Box *box = await(store.openBox(QStringLiteral("general_settings")));
    for (auto _ : state) {
        QFuture<void> last;
        for (int i = 0; i < appendBatch; ++i)
            last = box->put(keys[i % 3], valueFor(i));
        await(last);
    }
    state.SetItemsProcessed(state.iterations() * appendBatch);
}
BENCHMARK(PutThreeKeys)->MeasureProcessCPUTime()->UseRealTime();

// Writing the three current records to a new file, flushing it, renaming it over a log
// as long as the compacted one and flushing the directory: the floor of a durable
// compaction (replacing the long file frees its blocks, which the flush pays for).
void RawRewrite(benchmark::State &state)
{
    LogDirectory longLog(logRecords + 3);
    LogDirectory current(3);
    const QByteArray temp = QFile::encodeName(longLog.dir.path() + QStringLiteral("/temp"));
    const QByteArray target = QFile::encodeName(longLog.dataPath());
    const QByteArray directory = QFile::encodeName(longLog.dir.path());
    for (auto _ : state) {
        state.PauseTiming();
        longLog.write();
        state.ResumeTiming();
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (::write(fd, current.bytes.constData(), size_t(current.bytes.size()))
            != current.bytes.size())
            std::abort();
        ::fsync(fd);
        ::close(fd);
        ::rename(temp.constData(), target.constData());
        const int dfd = ::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(dfd);
        ::close(dfd);
    }
}
BENCHMARK(RawRewrite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

// One write that compacts a log of 100,000 superseded records (100,003 records over
// three keys) down to three.
void CompactLog(benchmark::State &state)
{
    ensureApplication();
    LogDirectory log(logRecords + 3);
    for (auto _ : state) {
        state.PauseTiming();
        log.write();
        auto store = std::make_unique<Store>();
        store->setDirectory(log.dir.path());
        Box *box = await(store->openBox(QStringLiteral("general_settings")));
        if (box->supersededCount() != logRecords)
            std::abort();
        state.ResumeTiming();
        await(box->put(keys[0], true));
        state.PauseTiming();
        if (box->supersededCount() != 0)
            std::abort();
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(CompactLog)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(4);

const bool registered
    = kestova::bench::compare("OpenLog/process_time/real_time", "ReadAndChecksumLog/real_time")
    && kestova::bench::compare("OpenLog/process_time/real_time",
                               "ReadAndChecksumEachRecord/real_time")
    && kestova::bench::compare("WriteInMemoryPart", "RawWrite")
    && kestova::bench::compare("PutAppends/process_time/real_time", "RawWrites/real_time")
    && kestova::bench::compare("PutThreeKeys/process_time/real_time", "RawWrites/real_time")
    && kestova::bench::compare("CompactLog/iterations:4/process_time/real_time",
                               "RawRewrite/iterations:4/real_time");

} // namespace

KESTOVA_BENCHMARK_MAIN()
