// Times keyboard shortcuts on the X desktop the way a user feels them: from
// the moment the key press is sent (XTest) to the first configure event of
// the window's outer frame that moves it, and to the moment the frame has
// reached where that shortcut puts it. The shortcuts take turns in every
// round, so a machine that slows down slows all of them alike.
//
//   key_timing ROUNDS WINDOW START_X,START_Y,START_W,START_H NAME=KEY+KEY+...
//
// START is the client size and the frame's top-left corner the window is put
// back to before every run. The keys are keysym names of the table below,
// pressed in order and released in reverse. Prints one line per shortcut with
// the medians in milliseconds, and its ratio to the first shortcut's.
#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Frame {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Frame&) const = default;
};

struct Tool {
    std::string name;
    std::vector<xcb_keycode_t> keys;
    Frame target;
    std::vector<double> firstMs, frameMs;
};

xcb_connection_t* c;
xcb_ewmh_connection_t ewmh;
xcb_window_t root, client, frameWindow;

xcb_window_t topLevel(xcb_window_t w) {
    for (;;) {
        auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
        if (!tree) return w;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (parent == root) return w;
        w = parent;
    }
}

Frame readFrame() {
    auto* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, frameWindow), nullptr);
    Frame f{g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width};
    std::free(g);
    return f;
}

// Waits for configure events of the frame until `done` says so or `limit`
// passes; answers the time of the event that made it true.
template <typename Done>
std::optional<Clock::time_point> watchFrame(Done done, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    Frame frame = readFrame();
    if (done(frame, false)) return Clock::now();
    while (Clock::now() < deadline) {
        while (auto* e = xcb_poll_for_event(c)) {
            const auto type = e->response_type & 0x7f;
            if (type == XCB_CONFIGURE_NOTIFY) {
                auto* ce = reinterpret_cast<xcb_configure_notify_event_t*>(e);
                if (ce->window == frameWindow) {
                    frame = {ce->x, ce->y, ce->width + 2 * ce->border_width,
                             ce->height + 2 * ce->border_width};
                    if (done(frame, true)) {
                        std::free(e);
                        return Clock::now();
                    }
                }
            }
            std::free(e);
        }
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        ::poll(&fd, 1, static_cast<int>(std::max<long>(1, left.count())));
    }
    return std::nullopt;
}

// Quiet for `quiet` after the last configure: where a command left it.
Frame settled(std::chrono::milliseconds quiet) {
    Frame last = readFrame();
    while (watchFrame(
        [&](const Frame& f, bool event) {
            if (event) last = f;
            return event;
        },
        quiet)) {
    }
    return last;
}

void putBack(const Frame& start, const Frame& startFrame) {
    xcb_ewmh_request_moveresize_window(
        &ewmh, 0, client, XCB_GRAVITY_NORTH_WEST, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
        static_cast<xcb_ewmh_moveresize_window_opt_flags_t>(
            XCB_EWMH_MOVERESIZE_WINDOW_X | XCB_EWMH_MOVERESIZE_WINDOW_Y |
            XCB_EWMH_MOVERESIZE_WINDOW_WIDTH | XCB_EWMH_MOVERESIZE_WINDOW_HEIGHT),
        start.x, start.y, start.w, start.h);
    xcb_flush(c);
    if (startFrame.w > 0 && !watchFrame([&](const Frame& f, bool) { return f == startFrame; },
                                        std::chrono::milliseconds(5000))) {
        const Frame f = readFrame();
        std::fprintf(stderr,
                     "key_timing: the window never went back to its start %d,%d %dx%d (it is at "
                     "%d,%d %dx%d)\n",
                     startFrame.x, startFrame.y, startFrame.w, startFrame.h, f.x, f.y, f.w, f.h);
        std::exit(1);
    }
}

std::optional<std::uint32_t> keysymNamed(const std::string& name) {
    static const std::pair<const char*, std::uint32_t> table[] = {
        {"Control_L", XK_Control_L},
        {"Alt_L", XK_Alt_L},
        {"Super_L", XK_Super_L},
        {"Shift_L", XK_Shift_L},
        {"Left", XK_Left},
        {"Right", XK_Right},
        {"Up", XK_Up},
        {"Down", XK_Down},
        {"F9", XK_F9},
        {"F10", XK_F10},
        {"Return", XK_Return},
    };
    for (const auto& [n, k] : table) {
        if (name == n) return k;
    }
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return std::uint32_t(name[0]);
    return std::nullopt;
}

xcb_keycode_t keycodeOf(std::uint32_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    auto* map = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, count), nullptr);
    if (!map) return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    xcb_keycode_t found = 0;
    for (int i = 0; i < count && !found; ++i) {
        if (syms[i * map->keysyms_per_keycode] == keysym) {
            found = static_cast<xcb_keycode_t>(setup->min_keycode + i);
        }
    }
    std::free(map);
    return found;
}

void press(const Tool& tool) {
    for (xcb_keycode_t k : tool.keys) {
        xcb_test_fake_input(c, XCB_KEY_PRESS, k, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
    for (auto k = tool.keys.rbegin(); k != tool.keys.rend(); ++k) {
        xcb_test_fake_input(c, XCB_KEY_RELEASE, *k, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
    xcb_flush(c);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: key_timing ROUNDS WINDOW X,Y,W,H NAME=KEY+KEY...\n");
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    client = static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0));
    Frame startRequest;
    if (std::sscanf(argv[3], "%d,%d,%d,%d", &startRequest.x, &startRequest.y, &startRequest.w,
                    &startRequest.h) != 4) {
        return 2;
    }
    c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return 1;
    root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(c, &ewmh), nullptr);
    frameWindow = topLevel(client);
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, frameWindow, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    std::vector<Tool> tools;
    for (int i = 4; i < argc; ++i) {
        const std::string spec = argv[i];
        const auto eq = spec.find('=');
        Tool tool{spec.substr(0, eq), {}, {}, {}, {}};
        std::istringstream keys(spec.substr(eq + 1));
        for (std::string k; std::getline(keys, k, '+');) {
            const auto sym = keysymNamed(k);
            const xcb_keycode_t code = sym ? keycodeOf(*sym) : 0;
            if (code == 0) {
                std::fprintf(stderr, "key_timing: no key %s\n", k.c_str());
                return 2;
            }
            tool.keys.push_back(code);
        }
        tools.push_back(tool);
    }

    // A move still running (whoever started it) ends first.
    settled(std::chrono::milliseconds(400));
    putBack(startRequest, {});
    const Frame startFrame = settled(std::chrono::milliseconds(300));
    for (Tool& tool : tools) {
        putBack(startRequest, startFrame);
        press(tool);
        tool.target = settled(std::chrono::milliseconds(400));
        if (tool.target == startFrame) {
            std::fprintf(stderr, "key_timing: %s did not move the window\n", tool.name.c_str());
            return 1;
        }
    }

    for (int round = 0; round < rounds; ++round) {
        for (std::size_t k = 0; k < tools.size(); ++k) {
            Tool& tool = tools[(k + static_cast<std::size_t>(round)) % tools.size()];
            putBack(startRequest, startFrame);
            settled(std::chrono::milliseconds(50));
            const auto t0 = Clock::now();
            press(tool);
            const auto first = watchFrame([&](const Frame& f, bool) { return !(f == startFrame); },
                                          std::chrono::seconds(5));
            const auto framed = watchFrame([&](const Frame& f, bool) { return f == tool.target; },
                                           std::chrono::seconds(5));
            if (!first || !framed) {
                std::fprintf(stderr, "key_timing: %s never put the frame at its target\n",
                             tool.name.c_str());
                return 1;
            }
            tool.firstMs.push_back(ms(*first - t0));
            tool.frameMs.push_back(ms(*framed - t0));
            settled(std::chrono::milliseconds(300));
        }
    }
    std::printf("%-14s %10s %10s %10s %10s\n", "shortcut", "first ms", "frame ms", "first x",
                "frame x");
    const double first0 = median(tools.front().firstMs);
    const double frame0 = median(tools.front().frameMs);
    for (const Tool& tool : tools) {
        std::printf("%-14s %10.2f %10.2f %10.2f %10.2f\n", tool.name.c_str(), median(tool.firstMs),
                    median(tool.frameMs), median(tool.firstMs) / first0,
                    median(tool.frameMs) / frame0);
    }
    xcb_ewmh_connection_wipe(&ewmh);
    xcb_disconnect(c);
    return 0;
}
