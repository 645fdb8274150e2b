// A hand on the mouse, for the latency benchmarks: XTest input at a steady
// rate, on $DISPLAY.
//
//   xtest_hand move HZ SECONDS
//       moves the pointer one pixel at a time, back and forth, HZ times a
//       second for SECONDS (no button held); prints how many moves it sent.
//   xtest_hand drag WINDOW ROUNDS
//       per round, paired: the window manager's own MoveResizeTo bindings
//       (F11 and F12, which the benchmark's rc.xml binds; F12 puts the window
//       back where the drag starts) move WINDOW, timed from the key press to
//       its frame's first ConfigureNotify that changes the frame; then
//       WINDOW's title bar is dragged to the left edge of the screen and
//       released, timed from the release to the same. Prints one line per
//       sample: "key MS" or "drag MS".
#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

xcb_connection_t* c;

void sync() {
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

void moveBy(int dx, int dy) {
    xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 1, XCB_CURRENT_TIME, XCB_NONE,
                        static_cast<std::int16_t>(dx), static_cast<std::int16_t>(dy), 0);
}

void addNs(timespec& t, long ns) {
    t.tv_nsec += ns;
    while (t.tv_nsec >= 1000000000L) {
        t.tv_nsec -= 1000000000L;
        ++t.tv_sec;
    }
}

int move(double hz, double seconds) {
    const long period = static_cast<long>(1e9 / hz);
    const long count = static_cast<long>(hz * seconds);
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (long i = 0; i < count; ++i) {
        // Back and forth over 50 pixels: the pointer stays where it was put.
        moveBy((i / 50) % 2 == 0 ? 1 : -1, 0);
        xcb_flush(c);
        addNs(next, period);
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    }
    sync();
    std::printf("%ld\n", count);
    return 0;
}

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void sleepMs(double ms) {
    const timespec t{
        static_cast<time_t>(ms / 1000),
        static_cast<long>((ms - static_cast<double>(static_cast<long>(ms / 1000)) * 1000) * 1e6)};
    nanosleep(&t, nullptr);
}

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Geometry&) const = default;
};

xcb_window_t topLevel(xcb_window_t w) {
    for (;;) {
        auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
        if (!tree) return w;
        const xcb_window_t parent = tree->parent, root = tree->root;
        std::free(tree);
        if (parent == root || parent == XCB_WINDOW_NONE) return w;
        w = parent;
    }
}

Geometry geometryOf(xcb_window_t w) {
    Geometry g;
    if (auto* r = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr)) {
        g = {r->x, r->y, r->width, r->height};
        std::free(r);
    }
    return g;
}

// The moment (ms) the frame's first ConfigureNotify that differs from
// `from` arrives, or a negative value after `timeoutMs`.
double firstChange(xcb_window_t frame, const Geometry& from, double timeoutMs) {
    const double deadline = nowMs() + timeoutMs;
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            const bool configure = (e->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY;
            const auto* n = reinterpret_cast<const xcb_configure_notify_event_t*>(e);
            const bool changed = configure && n->window == frame &&
                                 !(Geometry{n->x, n->y, n->width, n->height} == from);
            std::free(e);
            if (changed) return nowMs();
        }
        const double left = deadline - nowMs();
        if (left <= 0) return -1;
        poll(&fd, 1, static_cast<int>(left) + 1);
    }
}

// Waits until the frame has had no ConfigureNotify for `quietMs`.
void settle(double quietMs) {
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    double quietSince = nowMs();
    while (nowMs() - quietSince < quietMs) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            std::free(e);
            quietSince = nowMs();
        }
        poll(&fd, 1, 10);
    }
}

xcb_keycode_t keycodeOf(xcb_keysym_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto* map = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<std::uint8_t>(count)),
        nullptr);
    if (!map) return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    xcb_keycode_t found = 0;
    for (int k = 0; k < count && !found; ++k) {
        for (int i = 0; i < map->keysyms_per_keycode; ++i) {
            if (syms[k * map->keysyms_per_keycode + i] == keysym) {
                found = static_cast<xcb_keycode_t>(setup->min_keycode + k);
                break;
            }
        }
    }
    std::free(map);
    return found;
}

void fake(std::uint8_t type, std::uint8_t detail) {
    xcb_test_fake_input(c, type, detail, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

// Presses and releases a key bound by the window manager; the time from the
// press to the frame's change, or a negative value.
double keyToFrame(xcb_window_t frame, xcb_keycode_t key) {
    settle(50);
    const Geometry from = geometryOf(frame);
    fake(XCB_KEY_PRESS, key);
    xcb_flush(c);
    const double t0 = nowMs();
    const double t1 = firstChange(frame, from, 2000);
    fake(XCB_KEY_RELEASE, key);
    sync();
    return t1 < 0 ? -1 : t1 - t0;
}

int drag(xcb_window_t window, int rounds) {
    const xcb_window_t frame = topLevel(window);
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, frame, XCB_CW_EVENT_MASK, &mask);
    const xcb_keycode_t f11 = keycodeOf(0xffc8), f12 = keycodeOf(0xffc9);
    if (!f11 || !f12) {
        std::fprintf(stderr, "xtest_hand: no F11 or F12 key\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    for (int r = 0; r < rounds; ++r) {
        const double a = keyToFrame(frame, f11);
        const double b = keyToFrame(frame, f12);  // back to the drag's start
        std::printf("key %.2f\nkey %.2f\n", a, b);
        settle(300);
        const Geometry start = geometryOf(frame);
        // Onto the title bar, a little right of the frame's left end.
        xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root,
                            static_cast<std::int16_t>(start.x + 60),
                            static_cast<std::int16_t>(start.y + 8), 0);
        sync();
        sleepMs(50);
        fake(XCB_BUTTON_PRESS, 1);
        sync();
        sleepMs(50);  // a hand's pause: the program's hit test runs meanwhile
        // To the left edge in steps a hand would make, then a little past it.
        for (int x = start.x + 60; x > -40; x -= 20) {
            xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 1, XCB_CURRENT_TIME, XCB_NONE, -20, 0, 0);
            xcb_flush(c);
            sleepMs(8);
        }
        sync();
        sleepMs(300);  // the preview shows
        settle(50);
        const Geometry dropped = geometryOf(frame);
        fake(XCB_BUTTON_RELEASE, 1);
        xcb_flush(c);
        const double t0 = nowMs();
        const double t1 = firstChange(frame, dropped, 2000);
        std::printf("drag %.2f\n", t1 < 0 ? -1 : t1 - t0);
        std::fflush(stdout);
        settle(400);
    }
    return 0;
}

int usage() {
    std::fprintf(stderr, "usage: xtest_hand move HZ SECONDS | drag WINDOW ROUNDS\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "xtest_hand: cannot open the display\n");
        return 1;
    }
    const std::string what = argv[1];
    if (what == "move" && argc == 4) return move(std::atof(argv[2]), std::atof(argv[3]));
    if (what == "drag" && argc == 4) {
        return drag(static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0)),
                    std::atoi(argv[3]));
    }
    return usage();
}
