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
#include "frame_watch.h"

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

using namespace frame_watch;

struct Tool {
    std::string name;
    std::vector<xcb_keycode_t> keys;
    Frame target;
    std::vector<double> firstMs, frameMs;
};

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
    putBack("key_timing", startRequest, {});
    const Frame startFrame = settled(std::chrono::milliseconds(300));
    for (Tool& tool : tools) {
        putBack("key_timing", startRequest, startFrame);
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
            putBack("key_timing", startRequest, startFrame);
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
