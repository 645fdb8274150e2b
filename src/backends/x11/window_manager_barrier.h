#pragma once

#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "backends/x11/x_connection.h"

namespace tarvo::x11 {

// Moves and resizes go to the window manager, which applies them in its own
// time. A read of a window we have written waits until the window manager
// has dealt with everything we sent: we ask it for the frame extents of a
// new hidden probe window of ours, and since it answers requests in order,
// its answer means our moves are done. A fresh probe each time, so a late
// answer to an earlier question is never taken for the answer to this one.
// That holds across processes too: a command that leaves before its probe
// is answered hands its connection's ids to the next one, so probes take
// their ids from a random point in the upper half of the connection's range
// instead of the first ids every connection is given.
//
// The answer is what a read waits for, however long a busy machine makes
// the window manager take: `probeBound` is only the last resort against a
// window manager that is stuck, after which the writes are given up on.
//
// Sooner than that, a window manager that follows the ICCCM tells the
// client where it put it, with a synthetic configure notice: one that shows
// the window where the latest write asked for it confirms the writes to that
// window. The probe stays the answer for every other case (a window that
// took another size, a window manager that tells nothing).
//
// Without a window manager that answers (no _NET_REQUEST_FRAME_EXTENTS), a
// read waits until the window has been quiet for a while after the write.
//
// Every member may be called from any thread.
class WindowManagerBarrier {
  public:
    static constexpr std::chrono::milliseconds probeBound{5000};

    // `pump` takes in the events the server sent, passing each to `handle`.
    WindowManagerBarrier(XConnection& x, bool probesAnswered, std::function<void()> pump);

    // Call before sending a move or resize of `window`, which must be
    // selected for its structure notices already (a write reads the window,
    // or keeps what it read, only after asking for them).
    void noteWrite(xcb_window_t window);
    // Where the latest write to `window` puts the client window, in root
    // coordinates, for the parts it sets; call just before sending it.
    struct Expected {
        std::optional<std::pair<std::int32_t, std::int32_t>> position;  // inside its border
        std::optional<std::pair<std::uint32_t, std::uint32_t>> size;
    };
    void expect(xcb_window_t window, const Expected& expected);
    // Whether writes to `window` are on their way: sent, and not yet found
    // applied by a read.
    bool writing(xcb_window_t window);
    // Returns once the window manager has applied our writes to `window`
    // (at once when there are none), or has given up on them.
    void await(xcb_window_t window);
    // Each event the connection receives.
    void handle(const xcb_generic_event_t& event, std::chrono::steady_clock::time_point now);
    // Whether the window manager answers probes, learnt again when another
    // one takes over.
    void setProbesAnswered(bool answered) { probesAnswered_ = answered; }

  private:
    struct WriteTimes {
        std::uint64_t write = 0;  // number of the latest write to the window
        std::chrono::steady_clock::time_point written;
        std::chrono::steady_clock::time_point configured;
        std::optional<Expected> expected;  // of write `expectedWrite`
        std::uint64_t expectedWrite = 0;
        std::uint64_t confirmed = 0;  // the latest write its notices confirmed
        std::uint64_t read = 0;       // the latest write a read found confirmed
    };
    static bool applied(const WriteTimes& times) { return times.confirmed >= times.write; }
    xcb_window_t nextProbeId();
    // Whether the window manager answered a probe sent after write
    // `covering`, or confirmed the writes to `window` sooner.
    bool probe(xcb_window_t window, std::uint64_t covering);

    XConnection& x_;
    std::atomic<bool> probesAnswered_;
    const std::function<void()> pump_;
    std::mutex mutex_;
    std::unordered_map<xcb_window_t, WriteTimes> writes_;
    std::uint64_t writeCount_ = 0;
    std::uint64_t covered_ = 0;  // writes known to be applied
    std::unordered_set<xcb_window_t> answeredProbes_;
    std::uint32_t probeIndex_ = 0;  // of the next probe's id, within the upper half
};

}  // namespace tarvo::x11
