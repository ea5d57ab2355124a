// Opening a book of 10,000 saved people as the People page gets it (the box read, every
// record parsed and checked, each person's next birthday worked out, the list sorted
// by it and by name), and that opening followed by the People page pushed and drawn
// with them on Qt Quick's software renderer, each against opening the same box alone:
// what the people and their page cost on top of the store.
#include "people_scene.h"
#include "ratio_main.h"

#include "l10n/l10n.h"
#include "models/people.h"
#include "models/people_book.h"
#include "providers/storage/store.h"

#include <QCoreApplication>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(KestovaPlugin)

namespace {

using namespace kestova;
using namespace kestova::bench;
using namespace kestova::storage;

// The store box alone: from the request to the open box, its I/O thread included.
void OpenPeopleBox(benchmark::State &state)
{
    const OnOneCpu pinned; // the I/O thread, started here, inherits it
    ensureGuiApplication();
    for (auto _ : state) {
        auto store = std::make_unique<Store>();
        store->setDirectory(peopleFolder().dir.path());
        Box *box = await(store->openBox(PeopleBook::boxName));
        state.PauseTiming();
        if (box->length() != peopleCount)
            fail("the box did not hold every person");
        await(box->close());
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenPeopleBox)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// People's open, up to the sorted list model with every person in it.
void OpenPeopleList(benchmark::State &state)
{
    const OnOneCpu pinned;
    ensureGuiApplication();
    LocalizationContext localization;
    localization.setLocale(QLocale(QStringLiteral("en")));
    for (auto _ : state) {
        auto store = std::make_unique<Store>();
        store->setDirectory(peopleFolder().dir.path());
        auto people = std::make_unique<People>(*store, localization, kestova::Clock());
        people->open();
        while (people->status() == People::Status::Loading)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.PauseTiming();
        if (people->model()->count() != peopleCount)
            fail("the list did not hold every person");
        people.reset();
        await(store->closeBox(PeopleBook::boxName));
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenPeopleList)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The same open, then the People page pushed onto the window's page stack and drawn
// until its first frame is swapped. The window and its engine are made beforehand and
// have drawn once, as the app's window has when the page is asked for; the page's own
// QML is compiled in this engine for the first time, as on the app's first visit.
void ShowPeoplePage(benchmark::State &state)
{
    const OnOneCpu pinned;
    ensureGuiApplication();
    for (auto _ : state) {
        state.PauseTiming();
        auto services = std::make_unique<PeopleServices>();
        auto scene = std::make_unique<PeopleScene>(*services, QSize(480, 800));
        state.ResumeTiming();
        services->openPeople();
        const int drawn = scene->frames();
        scene->show("people");
        if (!scene->frameAfter(drawn))
            fail("the People page was never drawn");
        state.PauseTiming();
        // The frame must have shown rows, not an empty or loading page.
        if (!scene->listsEveryone())
            fail("the People page did not list every person");
        scene.reset();
        services.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ShowPeoplePage)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

[[maybe_unused]] const bool compared
    = compare("OpenPeopleList/process_time/real_time", "OpenPeopleBox/process_time/real_time")
    && compare("ShowPeoplePage/process_time/real_time", "OpenPeopleBox/process_time/real_time")
    && compare("ShowPeoplePage/process_time/real_time", "OpenPeopleList/process_time/real_time")
    && note("Qt platform", [] {
           return machine::qtPlatform() + ", Qt Quick's software renderer, a 480 x 800 window";
       });

} // namespace

KESTOVA_BENCHMARK_MAIN()
