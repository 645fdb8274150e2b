// Times window commands on the X desktop the way a user feels them: from the
// moment the command starts to the moment its process has exited, and to the
// moment the window's outer frame (the window manager's frame window) has
// reached where that command puts it, learned from the frame's configure
// events. The commands take turns in every round, so a machine that slows
// down slows all of them alike.
//
//   cli_timing ROUNDS WINDOW START_X,START_Y,START_W,START_H NAME=COMMAND...
//
// START is the client size and the frame's top-left corner the window is
// put back to before every run. Each COMMAND is split on spaces; %w stands
// for the window id. Prints one line per command with the medians in
// milliseconds, and its ratio to the first command's.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include "frame_watch.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using namespace frame_watch;

struct Tool {
    std::string name;
    std::vector<std::string> argv;
    Frame target;
    std::vector<double> exitMs, frameMs;
};

pid_t start(const Tool& tool) {
    std::vector<char*> args;
    for (const auto& a : tool.argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
        std::fprintf(stderr, "cli_timing: cannot run %s\n", args[0]);
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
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
        std::fprintf(stderr, "usage: cli_timing ROUNDS WINDOW X,Y,W,H NAME=COMMAND...\n");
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
        std::string spec = argv[i];
        const auto eq = spec.find('=');
        Tool tool{spec.substr(0, eq), {}, {}, {}, {}};
        std::istringstream words(spec.substr(eq + 1));
        for (std::string w; words >> w;) {
            if (w.find("%w") != std::string::npos) w.replace(w.find("%w"), 2, argv[2]);
            tool.argv.push_back(w);
        }
        tools.push_back(tool);
    }

    // Where the window starts, and where each command puts it.
    putBack("cli_timing", startRequest, {});
    const Frame startFrame = settled(std::chrono::milliseconds(300));
    for (Tool& tool : tools) {
        putBack("cli_timing", startRequest, startFrame);
        waitpid(start(tool), nullptr, 0);
        tool.target = settled(std::chrono::milliseconds(300));
        if (tool.target == startFrame) {
            std::fprintf(stderr, "cli_timing: %s did not move the window\n", tool.name.c_str());
            return 1;
        }
    }

    for (int round = 0; round < rounds; ++round) {
        for (std::size_t k = 0; k < tools.size(); ++k) {
            // Each round starts with another command, so none always runs
            // right after the reset.
            Tool& tool = tools[(k + static_cast<std::size_t>(round)) % tools.size()];
            putBack("cli_timing", startRequest, startFrame);
            const auto t0 = Clock::now();
            const pid_t pid = start(tool);
            // The exit is reaped on a thread of its own, so it is timed even
            // while the frame is still on its way.
            Clock::time_point exited;
            std::thread reaper([&] {
                waitpid(pid, nullptr, 0);
                exited = Clock::now();
            });
            const auto framed = watchFrame([&](const Frame& f, bool) { return f == tool.target; },
                                           std::chrono::seconds(5));
            reaper.join();
            if (!framed) {
                const Frame f = readFrame();
                std::fprintf(stderr,
                             "cli_timing: %s never put the frame at its target %d,%d %dx%d "
                             "(it is at %d,%d %dx%d)\n",
                             tool.name.c_str(), tool.target.x, tool.target.y, tool.target.w,
                             tool.target.h, f.x, f.y, f.w, f.h);
                return 1;
            }
            tool.frameMs.push_back(ms(*framed - t0));
            tool.exitMs.push_back(ms(exited - t0));
            // A command that left before the frame was there handed the move
            // to a program that animates it: the frame is at its target a
            // little before the animation ends. The window goes back only once
            // the program is done with it, or its last step would fetch it.
            if (exited < *framed) settled(std::chrono::milliseconds(300));
        }
    }
    std::printf("%-12s %10s %10s %10s %10s\n", "command", "exit ms", "frame ms", "exit x",
                "frame x");
    const double exit0 = median(tools.front().exitMs);
    const double frame0 = median(tools.front().frameMs);
    for (const Tool& tool : tools) {
        std::printf("%-12s %10.2f %10.2f %10.2f %10.2f\n", tool.name.c_str(), median(tool.exitMs),
                    median(tool.frameMs), median(tool.exitMs) / exit0,
                    median(tool.frameMs) / frame0);
    }
    xcb_ewmh_connection_wipe(&ewmh);
    xcb_disconnect(c);
    return 0;
}
