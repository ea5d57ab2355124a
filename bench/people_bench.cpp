// Opening a book of 10,000 saved people as the People page gets it (the box read, every
// record parsed and checked, each person's next birthday worked out, the list sorted
// by it and by name), against opening the same box alone: what the people cost on top
// of the store.
#include "l10n/l10n.h"
#include "models/people.h"
#include "models/people_book.h"
#include "providers/storage/store.h"

#include "ratio_main.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUuid>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace kestova;
using namespace kestova::storage;

constexpr int peopleCount = 10000;

void ensureApplication()
{
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "people_bench";
        static char *argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
}

template <typename T> T await(QFuture<T> future)
{
    while (!future.isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return future.result();
}

// A folder holding people.kvlog with one record per person: names of one to three
// words in Latin and Arabic letters, birth dates spread over 1900 to 2020.
struct PeopleFolder {
    PeopleFolder()
    {
        QRandomGenerator random(20261217);
        const QStringList words {QStringLiteral("Sara"),  QStringLiteral("Omar"),
                                 QStringLiteral("Émile"), QStringLiteral("Zoë"),
                                 QStringLiteral("محمد"),  QStringLiteral("فاطمة"),
                                 QStringLiteral("Li"),    QStringLiteral("Nguyen")};
        QByteArray log;
        for (int i = 0; i < peopleCount; ++i) {
            QStringList name;
            for (int w = 0, n = 1 + int(random.bounded(3)); w < n; ++w)
                name << words[int(random.bounded(qsizetype(words.size())))];
            const SavedPerson person {QUuid::createUuid().toString(QUuid::WithoutBraces),
                                      name.join(u' '),
                                      QDate(1900, 1, 1).addDays(random.bounded(44000))};
            const Value record = PeopleBook::encode(person);
            appendRecord(log, encodeKey(person.id), &record);
        }
        QFile file(dir.path() + QStringLiteral("/people.kvlog"));
        if (!file.open(QIODevice::WriteOnly) || file.write(log) != log.size() || !file.flush())
            std::abort();
        ::fsync(file.handle());
    }
    QTemporaryDir dir;
};

PeopleFolder &folder()
{
    static PeopleFolder made;
    return made;
}

// The store box alone: from the request to the open box, its I/O thread included.
void OpenPeopleBox(benchmark::State &state)
{
    const kestova::bench::OnOneCpu pinned; // the I/O thread, started here, inherits it
    ensureApplication();
    for (auto _ : state) {
        auto store = std::make_unique<Store>();
        store->setDirectory(folder().dir.path());
        Box *box = await(store->openBox(PeopleBook::boxName));
        state.PauseTiming();
        if (box->length() != peopleCount)
            std::abort();
        await(box->close().then([] { return true; }));
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenPeopleBox)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// People's open, up to the sorted list model with every person in it.
void OpenPeopleList(benchmark::State &state)
{
    const kestova::bench::OnOneCpu pinned;
    ensureApplication();
    context().setLocale(QLocale(QStringLiteral("en")));
    for (auto _ : state) {
        auto store = std::make_unique<Store>();
        store->setDirectory(folder().dir.path());
        auto people = std::make_unique<People>(*store);
        people->open();
        while (people->status() == People::Status::Loading)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.PauseTiming();
        if (people->model()->count() != peopleCount)
            std::abort();
        people.reset();
        await(store->closeBox(PeopleBook::boxName).then([] { return true; }));
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenPeopleList)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

[[maybe_unused]] const bool compared = kestova::bench::compare(
    "OpenPeopleList/process_time/real_time", "OpenPeopleBox/process_time/real_time");

} // namespace

KESTOVA_BENCHMARK_MAIN()
