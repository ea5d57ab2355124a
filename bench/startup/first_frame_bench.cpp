// Start-up benchmark seen from outside, the same way for every program: the time from
// fork to the first moment the program's mapped top-level window shows non-uniform
// pixels on the X display, the program's CPU time up to then and its peak resident
// memory. Each run gets a fresh home folder and a private session bus of its own, in one
// of three kinds: no portal at all, the desktop's real settings portal already running,
// or a portal that never answers. Kestova, an empty Material window (the floor) and the
// floor with one line of text are run interleaved, and the peers where installed. Run it
// on an X display with a window manager that reparents (openbox), a 24-bit screen large
// enough for every window.
// `--also NAME=PROGRAM` runs another build of Kestova among them, so that two shapes of
// the program are held against each other in one run.
// Usage: first_frame_bench [--rounds N] [--peers] [--also NAME=PROGRAM]... EMPTY_WINDOW
//        SILENT_PORTAL KESTOVA
//        first_frame_bench [--limit S] --once PROGRAM [ARGS...]
// The second form starts one program once on a bus without a portal, its output passed
// through, and prints the CLOCK_MONOTONIC instant its first frame was seen.
#include "machine.h"
#include "spawn.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::chrono::seconds frameLimit = 30s;
constexpr auto kGrace = 2s;

[[noreturn]] void die(const std::string &message)
{
    std::fprintf(stderr, "first_frame_bench: %s\n", message.c_str());
    std::exit(2);
}

// ---- processes ----

using kestova::bench::currentEnvironment;
using kestova::bench::Environment;

pid_t spawn(const std::vector<std::string> &argv, const Environment &env, int out,
            const std::string &log)
{
    const pid_t pid = kestova::bench::spawn(argv, env, out, log, kestova::bench::LogFile::Append);
    if (pid < 0)
        die("fork failed");
    return pid;
}

// One line from a pipe, or nothing when it stays silent for `limit`.
std::optional<std::string> readLine(int fd, std::chrono::milliseconds limit)
{
    std::string line;
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
        pollfd p {fd, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (::poll(&p, 1, int(std::max<long>(1, long(left.count())))) <= 0)
            continue;
        char c;
        if (::read(fd, &c, 1) != 1)
            return std::nullopt;
        if (c == '\n')
            return line;
        line += c;
    }
    return std::nullopt;
}

bool exited(pid_t pid)
{
    int status;
    return ::waitpid(pid, &status, WNOHANG) == pid;
}

// The whole text of a small file, or "" where it cannot be read: a /proc file of a
// process that ends while it is read fails with ESRCH, which std::ifstream turns into an
// exception.
std::string readText(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, std::size_t(n));
    }
    ::close(fd);
    return text;
}

// Every process whose parent is this one: what was started here and, since this process
// is a subreaper, whatever those left behind (the services the bus started and what
// they started in turn, such as fusermount3).
std::vector<pid_t> ownChildren()
{
    std::vector<pid_t> children;
    const pid_t self = ::getpid();
    for (const auto &entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string text = readText(entry.path() / "stat");
        const auto close = text.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream fields(text.substr(close + 2));
        std::string state;
        pid_t parent = 0;
        fields >> state >> parent;
        if (parent == self)
            children.push_back(pid_t(std::stoi(name)));
    }
    return children;
}

// SIGTERM to `pid`, SIGKILL after a grace; reaps it.
void stop(pid_t pid)
{
    if (pid <= 0 || ::kill(pid, SIGTERM) != 0)
        return;
    const auto end = Clock::now() + kGrace;
    while (Clock::now() < end) {
        if (exited(pid))
            return;
        std::this_thread::sleep_for(5ms);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

void stopAllChildren()
{
    // Orphans reach this process only once their parent is gone, so go round again.
    for (int pass = 0; pass < 20; ++pass) {
        const std::vector<pid_t> children = ownChildren();
        if (children.empty())
            return;
        for (pid_t child : children)
            stop(child);
    }
}

// Whether `pid` is `ancestor` or descends from it.
bool belongsTo(pid_t pid, pid_t ancestor)
{
    for (int depth = 0; pid > 1 && depth < 32; ++depth) {
        if (pid == ancestor)
            return true;
        const std::string text = readText("/proc/" + std::to_string(pid) + "/stat");
        const auto close = text.rfind(')');
        if (close == std::string::npos)
            return false;
        std::istringstream fields(text.substr(close + 2));
        std::string state;
        fields >> state >> pid;
    }
    return false;
}

// CPU time of every live thread in nanoseconds; schedstat counts it exactly, where the
// utime and stime of /proc/PID/stat come in clock ticks.
long long cpuNanoseconds(pid_t pid)
{
    long long sum = 0;
    std::error_code error;
    for (const auto &task :
         fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::istringstream schedstat(readText(task.path() / "schedstat"));
        long long onCpu = 0;
        if (schedstat >> onCpu)
            sum += onCpu;
    }
    return sum;
}

long peakResidentKiB(pid_t pid)
{
    std::istringstream status(readText("/proc/" + std::to_string(pid) + "/status"));
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return -1;
}

// ---- the display ----

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> Reply<T> reply(T *raw)
{
    return Reply<T>(raw, &std::free);
}

class Display {
public:
    Display()
    {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_))
            die("no X display (DISPLAY is not set or not reachable)");
        screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        if (screen_->root_depth != 24 && screen_->root_depth != 32)
            die("the screen must have 24 or 32 bits per pixel");
        const xcb_query_extension_reply_t *damage
            = xcb_get_extension_data(connection_, &xcb_damage_id);
        if (damage == nullptr || !damage->present)
            die("the X server has no DAMAGE extension");
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        reply(xcb_damage_query_version_reply(connection_,
                                             xcb_damage_query_version(connection_, 1, 1), nullptr));
        pidAtom_
            = reply(xcb_intern_atom_reply(
                        connection_, xcb_intern_atom(connection_, 0, 11, "_NET_WM_PID"), nullptr))
                  ->atom;
        // A plain root: a window that shows what lies under it until it paints must
        // not look painted because the server was started with a patterned root
        // (Xvfb -retro).
        const uint32_t black = screen_->black_pixel;
        xcb_change_window_attributes(connection_, screen_->root, XCB_CW_BACK_PIXEL, &black);
        xcb_clear_area(connection_, 0, screen_->root, 0, 0, 0, 0);
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, screen_->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }

    ~Display() { xcb_disconnect(connection_); }
    Display(const Display &) = delete;
    Display &operator=(const Display &) = delete;

    std::string size() const
    {
        return std::to_string(screen_->width_in_pixels) + "x"
            + std::to_string(screen_->height_in_pixels);
    }

    // Watches the display until a top-level window of `pid` is painted, the program
    // ends or the limit passes; true when painted. Call forget() after.
    bool waitForFirstFrame(pid_t pid, bool &programEnded)
    {
        program_ = pid;
        watched_.clear();
        looked_.clear();
        programEnded = false;
        drain(); // what the previous program left
        const auto end = Clock::now() + frameLimit;
        const int fd = xcb_get_file_descriptor(connection_);
        while (Clock::now() < end) {
            std::set<xcb_window_t> dirty;
            bool mapped = false;
            while (xcb_generic_event_t *event = xcb_poll_for_event(connection_)) {
                handle(event, dirty, mapped);
                std::free(event);
            }
            if (xcb_connection_has_error(connection_))
                die("lost the X display");
            if (mapped) {
                for (const auto &[window, damage] : watched_)
                    dirty.insert(window);
            }
            for (xcb_window_t window : dirty) {
                if (painted(window))
                    return true;
            }
            if (exited(pid)) {
                programEnded = true;
                return false;
            }
            pollfd p {fd, POLLIN, 0};
            ::poll(&p, 1, 10);
        }
        return false;
    }

    void forget()
    {
        for (const auto &[window, damage] : watched_)
            xcb_damage_destroy(connection_, damage);
        for (xcb_window_t window : looked_) {
            const uint32_t none = 0;
            xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &none);
        }
        xcb_flush(connection_);
    }

private:
    void drain()
    {
        xcb_flush(connection_);
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection_))
            std::free(event);
    }

    void handle(xcb_generic_event_t *event, std::set<xcb_window_t> &dirty, bool &mapped)
    {
        const uint8_t type = event->response_type & 0x7f;
        if (type == damageEvent_) {
            const auto *damage = reinterpret_cast<xcb_damage_notify_event_t *>(event);
            xcb_damage_subtract(connection_, damage->damage, XCB_NONE, XCB_NONE);
            dirty.insert(damage->drawable);
        } else if (type == XCB_MAP_NOTIFY) {
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
            // Either a new top-level (a frame, or a window the manager leaves alone), or
            // a window mapped inside a frame.
            consider(map->window, 0);
            mapped = true;
        }
    }

    // A mapped window of the program is watched; anything else mapped may be a frame
    // holding one, so its children are looked at now and its later maps followed.
    void consider(xcb_window_t window, int depth)
    {
        if (watched_.count(window) != 0 || depth > 3)
            return;
        if (windowPid(window) > 0 && belongsTo(windowPid(window), program_)) {
            watch(window);
            return;
        }
        if (!looked_.insert(window).second)
            return;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
        auto tree = reply(
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
        if (!tree)
            return;
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
            consider(children[i], depth + 1);
    }

    pid_t windowPid(xcb_window_t window)
    {
        auto property = reply(xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1), nullptr));
        if (!property || xcb_get_property_value_length(property.get()) != 4)
            return 0;
        return pid_t(*static_cast<uint32_t *>(xcb_get_property_value(property.get())));
    }

    void watch(xcb_window_t window)
    {
        const xcb_damage_damage_t damage = xcb_generate_id(connection_);
        xcb_damage_create(connection_, damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        // It may have painted before the damage object existed: the map that led here
        // has every watched window read once more.
        watched_[window] = damage;
    }

    // Whether the window is viewable and shows more than one colour. The pixels are read
    // from the screen, clipped to it, so a window partly off screen is still read.
    bool painted(xcb_window_t window)
    {
        auto attributes = reply(xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, window), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            return false;
        auto geometry = reply(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
        auto place = reply(xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, window, screen_->root, 0, 0),
            nullptr));
        if (!geometry || !place)
            return false;
        const int left = std::max<int>(0, place->dst_x);
        const int top = std::max<int>(0, place->dst_y);
        const int right = std::min<int>(screen_->width_in_pixels, place->dst_x + geometry->width);
        const int bottom
            = std::min<int>(screen_->height_in_pixels, place->dst_y + geometry->height);
        if (right <= left || bottom <= top)
            return false;
        auto image = reply(xcb_get_image_reply(
            connection_,
            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, screen_->root, int16_t(left),
                          int16_t(top), uint16_t(right - left), uint16_t(bottom - top), ~0U),
            nullptr));
        if (!image)
            return false;
        return !uniform(xcb_get_image_data(image.get()), xcb_get_image_data_length(image.get()));
    }

    // 24-bit colour lies in 32-bit pixels; the fourth byte is padding.
    static bool uniform(const uint8_t *data, int length)
    {
        uint32_t first = 0;
        for (int i = 0; i + 4 <= length; i += 4) {
            uint32_t pixel;
            std::memcpy(&pixel, data + i, 4);
            pixel &= 0x00ffffffU;
            if (i == 0)
                first = pixel;
            else if (pixel != first)
                return false;
        }
        return true;
    }

    xcb_connection_t *connection_ = nullptr;
    xcb_screen_t *screen_ = nullptr;
    uint8_t damageEvent_ = 0;
    xcb_atom_t pidAtom_ = XCB_NONE;
    pid_t program_ = 0;
    std::map<xcb_window_t, xcb_damage_damage_t> watched_;
    std::set<xcb_window_t> looked_;
};

// ---- buses ----

enum class Portal { None, Real, Silent };

const char *modeName(Portal portal)
{
    switch (portal) {
    case Portal::None:
        return "none";
    case Portal::Real:
        return "portal";
    case Portal::Silent:
        return "silent";
    }
    return "";
}

const char *modeText(Portal portal)
{
    switch (portal) {
    case Portal::None:
        return "no portal on the bus, nothing activatable";
    case Portal::Real:
        return "xdg-desktop-portal with its GTK backend, running and answering";
    case Portal::Silent:
        return "a portal that owns the name and never answers";
    }
    return "";
}

// The portal's services as Debian installs them: the frontend, its backends, the
// permission store and the document portal the frontend starts beside it.
std::vector<fs::path> portalServices()
{
    std::vector<fs::path> services;
    std::error_code error;
    for (const auto &entry : fs::directory_iterator("/usr/share/dbus-1/services", error)) {
        const std::string name = entry.path().filename();
        if (name.rfind("org.freedesktop.portal.", 0) == 0
            || name.rfind("org.freedesktop.impl.portal.", 0) == 0)
            services.push_back(entry.path());
    }
    return services;
}

bool portalInstalled()
{
    return fs::exists("/usr/libexec/xdg-desktop-portal")
        && fs::exists("/usr/share/xdg-desktop-portal/portals/gtk.portal");
}

struct Sample {
    Clock::time_point seen;
    double frameMs = 0;
    double cpuMs = 0;
    double peakMiB = 0;
};

struct Program {
    std::string name;
    std::vector<std::string> argv;
    Environment extra;
    std::vector<Sample> samples;
    std::string failure;
};

// One start of one program in a fresh home folder on a fresh bus of the given kind.
class Run {
public:
    Run(Display &display, Portal portal, const std::string &silentPortal)
        : display_(display)
    {
        char pattern[] = "/tmp/kestova-first-frame-XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            die("cannot make a home folder in /tmp");
        home_ = pattern;
        env_ = currentEnvironment();
        env_["HOME"] = home_;
        env_["XDG_RUNTIME_DIR"] = home_ / "runtime";
        env_["XDG_CONFIG_HOME"] = home_ / "config";
        env_["XDG_DATA_HOME"] = home_ / "data";
        env_["XDG_CACHE_HOME"] = home_ / "cache";
        ::mkdir((home_ / "runtime").c_str(), 0700);
        for (const char *folder : {"config", "data", "cache", "services"})
            fs::create_directories(home_ / folder);
        env_.erase("DBUS_SESSION_BUS_ADDRESS");
        env_.erase("XDG_CURRENT_DESKTOP");
        env_.erase("GSETTINGS_BACKEND");
        startBus(portal, silentPortal);
    }

    ~Run()
    {
        stopAllChildren();
        std::error_code error;
        fs::remove_all(home_, error);
    }

    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

    // The program's output goes to `out`, or to a log shown when it fails.
    std::optional<Sample> measure(Program &program, int out = -1)
    {
        Environment env = env_;
        for (const auto &[key, value] : program.extra)
            env[key] = value;
        const auto start = Clock::now();
        const pid_t pid = spawn(program.argv, env, out, home_ / "program.log");
        bool ended = false;
        const bool painted = display_.waitForFirstFrame(pid, ended);
        const auto seen = Clock::now();
        Sample sample;
        sample.seen = seen;
        sample.frameMs = std::chrono::duration<double, std::milli>(seen - start).count();
        sample.cpuMs = double(cpuNanoseconds(pid)) / 1e6;
        sample.peakMiB = double(peakResidentKiB(pid)) / 1024;
        display_.forget();
        if (!ended)
            stop(pid);
        if (painted)
            return sample;
        std::string log = readText(home_ / "program.log");
        if (log.size() > 2000)
            log = "..." + log.substr(log.size() - 2000);
        program.failure
            = (ended ? "ended before its first frame"
                     : "no first frame within "
                       + std::to_string(
                           std::chrono::duration_cast<std::chrono::seconds>(frameLimit).count())
                       + " s")
            + (log.empty() ? std::string() : "; it printed:\n" + log);
        return std::nullopt;
    }

private:
    void startBus(Portal portal, const std::string &silentPortal)
    {
        // The bus of a session with only the services this run asks for: an installed
        // portal (or accessibility bus) is not activated behind the benchmark's back.
        if (portal == Portal::Real) {
            for (const fs::path &service : portalServices())
                fs::create_symlink(service, home_ / "services" / service.filename());
        }
        std::ofstream(home_ / "bus.conf")
            << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
               "1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig>\n"
               "  <type>session</type>\n"
               "  <listen>unix:dir="
            << (home_ / "runtime").string()
            << "</listen>\n"
               "  <auth>EXTERNAL</auth>\n"
               "  <servicedir>"
            << (home_ / "services").string()
            << "</servicedir>\n"
               "  <policy context=\"default\">\n"
               "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
               "    <allow eavesdrop=\"true\"/>\n"
               "    <allow own=\"*\"/>\n"
               "  </policy>\n"
               "</busconfig>\n";
        Environment busEnv = env_;
        if (portal == Portal::Real) {
            // Services inherit the bus's environment, the measured program does not.
            // xdg-desktop-portal 1.16 (Debian 12) has no portals.conf yet: it picks the
            // backend whose .portal file lists a desktop of XDG_CURRENT_DESKTOP (gtk.portal
            // says UseIn=gnome) and otherwise falls back to any installed backend, so
            // GNOME keeps the choice the GTK one whatever else is installed. The GTK
            // backend is a GTK program on DISPLAY and answers Read from GSettings
            // (org.gnome.desktop.interface color-scheme in gsettings-desktop-schemas); the
            // memory backend answers the schema's default, "default" (0), whatever dconf
            // database the machine has. The frontend also starts the permission store
            // and the document portal, which mounts FUSE under XDG_RUNTIME_DIR/doc.
            busEnv["XDG_CURRENT_DESKTOP"] = "GNOME";
            busEnv["GSETTINGS_BACKEND"] = "memory";
        }
        int address[2];
        if (::pipe2(address, O_CLOEXEC) != 0)
            die("pipe failed");
        spawn({"/usr/bin/dbus-daemon", "--config-file=" + (home_ / "bus.conf").string(), "--nofork",
               "--print-address=1"},
              busEnv, address[1], home_ / "bus.log");
        ::close(address[1]);
        const std::optional<std::string> line = readLine(address[0], 5s);
        ::close(address[0]);
        if (!line || line->empty())
            die("dbus-daemon did not start:\n" + readText(home_ / "bus.log"));
        env_["DBUS_SESSION_BUS_ADDRESS"] = *line;

        if (portal == Portal::Silent) {
            int ready[2];
            if (::pipe2(ready, O_CLOEXEC) != 0)
                die("pipe failed");
            spawn({silentPortal}, env_, ready[1], home_ / "silent.log");
            ::close(ready[1]);
            const std::optional<std::string> said = readLine(ready[0], 5s);
            ::close(ready[0]);
            if (!said || *said != "ready")
                die("the silent portal did not start:\n" + readText(home_ / "silent.log"));
        } else if (portal == Portal::Real) {
            warmUpPortal(*line);
        }
    }

    // One Read answered: the portal, its backend and the services they start are up
    // before the measured program asks.
    void warmUpPortal(const std::string &address)
    {
        const QString name = QStringLiteral("warm-up");
        QDBusMessage reply;
        {
            QDBusConnection bus
                = QDBusConnection::connectToBus(QString::fromStdString(address), name);
            QDBusMessage read = QDBusMessage::createMethodCall(
                QStringLiteral("org.freedesktop.portal.Desktop"),
                QStringLiteral("/org/freedesktop/portal/desktop"),
                QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
            read << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
            reply = bus.call(read, QDBus::Block, 20000);
        }
        QDBusConnection::disconnectFromBus(name);
        if (reply.type() != QDBusMessage::ReplyMessage)
            die("the portal did not answer its first Read: " + reply.errorMessage().toStdString()
                + "\n" + readText(home_ / "bus.log"));
    }

    Display &display_;
    fs::path home_;
    Environment env_;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::optional<std::string> onPath(const std::string &name)
{
    std::istringstream path(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin");
    for (std::string folder; std::getline(path, folder, ':');) {
        const fs::path candidate = fs::path(folder) / name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return std::nullopt;
}

struct Medians {
    double frameMs, cpuMs, peakMiB;
};

Medians mediansOf(const Program &program)
{
    std::vector<double> frame, cpu, peak;
    for (const Sample &s : program.samples) {
        frame.push_back(s.frameMs);
        cpu.push_back(s.cpuMs);
        peak.push_back(s.peakMiB);
    }
    return {median(frame), median(cpu), median(peak)};
}

void printTable(const std::vector<Program *> &programs, const Program &base, const char *against)
{
    std::printf("  %-17s %9s %8s %8s %8s %10s %8s\n", "program", "frame ms", against, "CPU ms",
                against, "VmHWM MiB", against);
    const Medians b = mediansOf(base);
    for (const Program *program : programs) {
        if (program->samples.empty()) {
            std::printf("  %-17s failed: %s\n", program->name.c_str(), program->failure.c_str());
            continue;
        }
        const Medians m = mediansOf(*program);
        std::printf("  %-17s %9.1f %8.2f %8.1f %8.2f %10.1f %8.2f\n", program->name.c_str(),
                    m.frameMs, m.frameMs / b.frameMs, m.cpuMs, m.cpuMs / b.cpuMs, m.peakMiB,
                    m.peakMiB / b.peakMiB);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // The bench's own bus connection for warming the portal up.
    QCoreApplication app(argc, argv);
    int rounds = 10;
    bool peers = false;
    std::vector<std::string> paths, once;
    std::vector<std::pair<std::string, std::string>> others;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--once") {
            once.assign(argv + i + 1, argv + argc);
            break;
        }
        if (arg == "--limit" && i + 1 < argc)
            frameLimit = std::chrono::seconds(std::max(1, std::atoi(argv[++i])));
        else if (arg == "--rounds" && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--peers")
            peers = true;
        else if (arg == "--also" && i + 1 < argc) {
            const std::string named = argv[++i];
            const std::size_t equals = named.find('=');
            if (equals == std::string::npos || equals == 0)
                die("--also takes NAME=PROGRAM");
            others.emplace_back(named.substr(0, equals),
                                fs::absolute(named.substr(equals + 1)).string());
        } else
            paths.push_back(arg);
    }
    if (!once.empty()) {
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
        Display display;
        Program program {"program", once, {}, {}, {}};
        std::fflush(stdout);
        Run run(display, Portal::None, {});
        const auto sample = run.measure(program, STDOUT_FILENO);
        if (!sample) {
            std::printf("no first frame: %s\n", program.failure.c_str());
            return 1;
        }
        std::printf("first frame at %lld ns, %.1f ms after the start\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                               sample->seen.time_since_epoch())
                                               .count()),
                    sample->frameMs);
        return 0;
    }
    if (paths.size() != 3) {
        std::fprintf(stderr,
                     "usage: %s [--rounds N] [--peers] [--also NAME=PROGRAM]... EMPTY_WINDOW "
                     "SILENT_PORTAL KESTOVA\n"
                     "       %s [--limit S] --once PROGRAM [ARGS...]\n",
                     argv[0], argv[0]);
        return 2;
    }
    for (std::string &path : paths)
        path = fs::absolute(path).string();
    // Services the buses start outlive the bus by a moment; they come back here to be
    // stopped, not to init.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    ::signal(SIGPIPE, SIG_IGN);
    Display display;

    namespace machine = kestova::bench::machine;
    std::printf(
        "Start-up to the first frame, seen from outside: %d round(s), interleaved, medians\n",
        rounds);
    std::printf("Machine: %s, load %s\n", machine::cpu().c_str(), machine::load().c_str());
    std::printf("Build: %s; X display %s\n", machine::build().c_str(), display.size().c_str());
    std::printf("frame: fork to the window's first non-uniform pixels; CPU: the program's\n"
                "threads until then; VmHWM: its peak resident memory until then.\n");

    Program floor {"empty window", {paths[0]}, {{"QT_QUICK_BACKEND", "software"}}, {}, {}};
    // The floor with one line of text: what any window with text pays, shown beside the
    // floor so that Kestova's ratios can be read against it.
    Program oneText {"one text", {paths[0], "--text"}, {{"QT_QUICK_BACKEND", "software"}}, {}, {}};
    Program kestova {"kestova", {paths[2]}, {}, {}, {}};
    std::vector<Program> peerPrograms;
    if (peers) {
        for (const char *name : {"galculator", "gnome-calculator"}) {
            if (const auto path = onPath(name))
                peerPrograms.push_back({name, {*path}, {}, {}, {}});
            else
                std::printf("%s: not installed, skipped (make bench-peers installs it)\n", name);
        }
    }

    std::vector<Portal> modes {Portal::None};
    if (portalInstalled())
        modes.push_back(Portal::Real);
    else
        std::printf("portal: xdg-desktop-portal or xdg-desktop-portal-gtk not installed, "
                    "mode skipped (make bench-peers installs them)\n");
    modes.push_back(Portal::Silent);

    for (Portal mode : modes) {
        std::vector<Program> programs {floor, kestova, oneText};
        for (const auto &[name, path] : others)
            programs.push_back({name, {path}, {}, {}, {}});
        const std::size_t firstPeer = programs.size();
        for (const Program &peer : peerPrograms)
            programs.push_back(peer);
        // The warm-up fills the page cache; a program without a frame there is left out.
        std::vector<Program *> active;
        for (Program &program : programs) {
            Run run(display, mode, paths[1]);
            if (run.measure(program))
                active.push_back(&program);
        }
        for (int round = 0; round < rounds; ++round) {
            for (Program *program : active) {
                Run run(display, mode, paths[1]);
                if (const auto sample = run.measure(*program))
                    program->samples.push_back(*sample);
            }
        }
        std::printf("\nBus \"%s\": %s\n", modeName(mode), modeText(mode));
        if (programs[0].samples.empty())
            die("the empty window showed no frame: " + programs[0].failure);
        std::vector<Program *> table {&programs[0], &programs[2], &programs[1]};
        for (std::size_t i = 3; i < firstPeer; ++i)
            table.push_back(&programs[i]);
        printTable(table, programs[0], "x floor");
        if (programs.size() > firstPeer && !programs[1].samples.empty()) {
            std::vector<Program *> rest;
            for (size_t i = firstPeer; i < programs.size(); ++i)
                rest.push_back(&programs[i]);
            std::printf(" peers, as ratios to Kestova:\n");
            printTable(rest, programs[1], "x kest");
        }
        std::fflush(stdout);
    }
    return 0;
}
