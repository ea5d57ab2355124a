// Scrolling the People page's 10,000 people from the top to the bottom and back on Qt
// Quick's software renderer, one frame per step of a whole screenful: every frame then
// brings rows the list has never made, the most a flick can ask of a frame, so a slower
// scroll costs no more. Each frame is timed from the change of position to its swap,
// and the distribution is printed (median, 95th percentile, worst, frames of 16 ms or
// more) beside that of the same scroll over a plain list of the same people with one
// line of text each, in the same window. Rounds alternate the two; the first round,
// shorter, only warms the caches and is not counted. --step gives another distance per
// frame in pixels (a flick at Qt's top desktop speed, 2,500 px/s, moves about 42).
// Usage: people_scroll_bench [--rounds N] [--step PX] [WIDTHxHEIGHT ...]  (480x800)
#include "machine.h"
#include "people_scene.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

Q_IMPORT_QML_PLUGIN(KestovaPlugin)

namespace {

using namespace kestova::bench;
using Clock = PeopleScene::Clock;

// Milliseconds each frame took, in the order drawn.
using FrameTimes = std::vector<double>;

// Scrolls what `which` names from the top to the bottom and back, `step` pixels (0: a
// screenful) per frame, adding each frame's time to `times`; after `maxFrames` frames
// when given.
void scroll(PeopleScene &scene, const char *which, double step, FrameTimes &times,
            int maxFrames = -1)
{
    const int drawn = scene.frames();
    scene.show(which);
    if (!scene.frameAfter(drawn) || !scene.listsEveryone())
        fail("the list to scroll was never drawn with every person in it");
    QQuickItem *list = scene.list();
    const auto top = [list] { return list->property("originY").toDouble(); };
    const auto bottom = [list, &top] {
        return top() + list->property("contentHeight").toDouble() - list->height();
    };
    if (step <= 0)
        step = list->height();
    int frames = 0;
    const auto moveTo = [&](double y) {
        const int before = scene.frames();
        const Clock::time_point start = Clock::now();
        list->setProperty("contentY", y);
        if (!scene.frameAfter(before))
            fail("a step of the scroll drew no frame");
        times.push_back(
            std::chrono::duration<double, std::milli>(scene.swappedAt() - start).count());
        ++frames;
    };
    for (double y = top(); y < bottom() && frames != maxFrames;)
        moveTo(y = std::min(y + step, bottom()));
    for (double y = list->property("contentY").toDouble(); y > top() && frames != maxFrames;)
        moveTo(y = std::max(y - step, top()));
}

struct Summary {
    std::size_t frames = 0;
    double median = 0, p95 = 0, worst = 0;
    std::size_t slow = 0; // frames of 16 ms or more
};

Summary summarise(FrameTimes times)
{
    Summary s;
    if (times.empty())
        return s;
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    s.frames = n;
    s.median = n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    // The nearest-rank percentile: 95 % of the frames took no longer.
    s.p95 = times[std::size_t(std::ceil(0.95 * double(n))) - 1];
    s.worst = times.back();
    s.slow = std::size_t(
        std::count_if(times.begin(), times.end(), [](double t) { return t >= 16.0; }));
    return s;
}

void printRow(const char *label, const Summary &s)
{
    std::printf("  %-14s %7zu %9.2f ms %9.2f ms %9.2f ms %8zu (%.1f %%)\n", label, s.frames,
                s.median, s.p95, s.worst, s.slow,
                s.frames > 0 ? 100.0 * double(s.slow) / double(s.frames) : 0.0);
}

double ratio(double subject, double baseline)
{
    return baseline > 0 ? subject / baseline : 0.0;
}

int usage(const char *program)
{
    std::fprintf(stderr, "usage: %s [--rounds N] [--step PX] [WIDTHxHEIGHT ...]\n", program);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    int rounds = 3;
    double step = 0;
    std::vector<QSize> sizes;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            rounds = std::atoi(argv[++i]);
            if (rounds < 1)
                return usage(argv[0]);
            continue;
        }
        if (std::strcmp(argv[i], "--step") == 0 && i + 1 < argc) {
            step = std::atof(argv[++i]);
            if (step < 1)
                return usage(argv[0]);
            continue;
        }
        int width = 0, height = 0;
        char rest = 0;
        if (std::sscanf(argv[i], "%dx%d%c", &width, &height, &rest) != 2 || width < 200
            || height < 200)
            return usage(argv[0]);
        sizes.emplace_back(width, height);
    }
    if (sizes.empty())
        sizes.emplace_back(480, 800);

    ensureGuiApplication();
    PeopleServices services;
    services.openPeople();
    PeopleScene scene(services, sizes.front());

    const std::string distance
        = step > 0 ? std::to_string(int(step)) + " px" : std::string("a screenful");
    std::printf("Scrolling the People page's %d people top to bottom and back, %s per frame\n",
                peopleCount, distance.c_str());
    std::printf("  CPU:                %s\n", machine::cpu().c_str());
    std::printf("  frequency scaling:  %s\n", machine::frequencyScaling().c_str());
    std::printf("  load average:       %s\n", machine::load().c_str());
    std::printf("  build type:         %s\n", machine::build().c_str());
    std::printf("  Qt platform:        %s, Qt Quick's software renderer\n",
                machine::qtPlatform().c_str());
    std::printf("  rounds:             %d, alternating with the plain list, after one to warm "
                "up\n",
                rounds);

    for (const QSize size : sizes) {
        const int drawn = scene.frames();
        scene.window()->resize(size);
        if (!scene.frameAfter(drawn))
            fail("the window was not drawn at its new size");
        FrameTimes warmUp;
        scroll(scene, "people", step, warmUp, 100);
        scroll(scene, "plain", step, warmUp, 100);
        FrameTimes page, plain;
        for (int round = 0; round < rounds; ++round) {
            if (round % 2 == 0) {
                scroll(scene, "people", step, page);
                scroll(scene, "plain", step, plain);
            } else {
                scroll(scene, "plain", step, plain);
                scroll(scene, "people", step, page);
            }
        }
        const Summary p = summarise(page);
        const Summary b = summarise(plain);
        std::printf("\nWindow %d x %d (frame time: from the new position to the frame's swap)\n",
                    size.width(), size.height());
        std::printf("  %-14s %7s %12s %12s %12s %8s\n", "", "frames", "median", "95th pct", "worst",
                    ">= 16 ms");
        printRow("People page", p);
        printRow("plain list", b);
        std::printf("  People page: median %.2f x plain list, 95th percentile %.2f x plain list, "
                    "worst %.2f x plain list\n",
                    ratio(p.median, b.median), ratio(p.p95, b.p95), ratio(p.worst, b.worst));
    }
    return 0;
}
