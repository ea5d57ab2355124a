// A window that is mapped blank and painted only later, or never: what the start-up
// benchmark's watcher must not take for a first frame. With a plain background the blank
// window is white; with none it shows the screen beneath it. Just before it paints, it
// prints the CLOCK_MONOTONIC instant; a first frame seen before that was seen wrongly.
// Usage: late_paint plain|none DELAY_MS (a negative delay never paints)
#include <xcb/xcb.h>

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

long long monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s plain|none DELAY_MS\n", argv[0]);
        return 2;
    }
    const bool plain = std::strcmp(argv[1], "plain") == 0;
    const long long delayMs = std::atoll(argv[2]);
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 1;
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t values[]
        = {plain ? screen->white_pixel : uint32_t(XCB_BACK_PIXMAP_NONE), XCB_EVENT_MASK_EXPOSURE};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 320, 240, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      (plain ? XCB_CW_BACK_PIXEL : XCB_CW_BACK_PIXMAP) | XCB_CW_EVENT_MASK, values);
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, 11, "_NET_WM_PID"), nullptr);
    const uint32_t pid = uint32_t(::getpid());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom->atom, XCB_ATOM_CARDINAL,
                        32, 1, &pid);
    std::free(atom);
    // A square in the colour the blank window does not show.
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    const uint32_t ink = plain ? screen->black_pixel : screen->white_pixel;
    xcb_create_gc(connection, gc, window, XCB_GC_FOREGROUND, &ink);
    xcb_map_window(connection, window);
    xcb_flush(connection);

    const long long paintAt = monotonicNs() + delayMs * 1000000;
    bool painted = false;
    for (;;) {
        bool exposed = false;
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            exposed = exposed || (event->response_type & 0x7f) == XCB_EXPOSE;
            std::free(event);
        }
        if (xcb_connection_has_error(connection))
            return 1;
        const bool due = delayMs >= 0 && monotonicNs() >= paintAt;
        if (due && (!painted || exposed)) {
            if (!painted) {
                std::printf("painting at %lld ns\n", monotonicNs());
                std::fflush(stdout);
                painted = true;
            }
            const xcb_rectangle_t square {10, 10, 40, 40};
            xcb_poly_fill_rectangle(connection, window, gc, 1, &square);
            xcb_flush(connection);
        }
        pollfd wait {xcb_get_file_descriptor(connection), POLLIN, 0};
        ::poll(&wait, 1, 5);
    }
}
