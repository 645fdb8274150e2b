#include "backends/x11/window_manager_barrier.h"

#include <poll.h>

#include <algorithm>
#include <random>

namespace tarvo::x11 {

WindowManagerBarrier::WindowManagerBarrier(XConnection& x, bool probesAnswered,
                                           std::function<void()> pump)
    : x_(x), probesAnswered_(probesAnswered), pump_(std::move(pump)) {}

void WindowManagerBarrier::handle(const xcb_generic_event_t& event,
                                  std::chrono::steady_clock::time_point now) {
    const std::uint8_t type = event.response_type & 0x7f;
    if (type == XCB_PROPERTY_NOTIFY) {
        const auto& e = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (e.atom == x_.ewmh()._NET_FRAME_EXTENTS) {
            std::lock_guard lock(mutex_);
            answeredProbes_.insert(e.window);
        }
    } else if (type == XCB_CONFIGURE_NOTIFY) {
        const auto& e = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
        std::lock_guard lock(mutex_);
        if (const auto it = writes_.find(e.window); it != writes_.end()) {
            WriteTimes& times = it->second;
            times.configured = now;
            // Only the window manager's own notice counts: it gives the
            // client's place on the root, and it is sent once the window
            // manager has moved the frame. The server's notice of a resize
            // comes before the frame is done.
            const bool synthetic = (event.response_type & 0x80) != 0;
            if (synthetic && times.expected) {
                const Expected& want = *times.expected;
                // Its corner is given outside the border the client asked
                // for, which the window manager may have taken away.
                const std::int32_t x = e.x + e.border_width;
                const std::int32_t y = e.y + e.border_width;
                const bool placed =
                    !want.position || (want.position->first == x && want.position->second == y);
                const bool sized =
                    !want.size || (want.size->first == e.width && want.size->second == e.height);
                if (placed && sized) {
                    times.confirmed = std::max(times.confirmed, times.expectedWrite);
                }
            }
        }
    } else if (type == XCB_DESTROY_NOTIFY) {
        std::lock_guard lock(mutex_);
        writes_.erase(reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window);
    }
}

void WindowManagerBarrier::noteWrite(xcb_window_t window) {
    std::lock_guard lock(mutex_);
    auto& times = writes_[window];
    times.write = ++writeCount_;
    times.written = std::chrono::steady_clock::now();
}

void WindowManagerBarrier::expect(xcb_window_t window, const Expected& expected) {
    std::lock_guard lock(mutex_);
    const auto it = writes_.find(window);
    if (it == writes_.end()) return;
    it->second.expected = expected;
    it->second.expectedWrite = it->second.write;
}

bool WindowManagerBarrier::writing(xcb_window_t window) {
    std::lock_guard lock(mutex_);
    const auto it = writes_.find(window);
    // Only a read ends this, as with a probe: the steps of a move keep
    // sending without a look at the desktop even while the window's notices
    // confirm them.
    return it != writes_.end() && covered_ < it->second.write && it->second.read < it->second.write;
}

xcb_window_t WindowManagerBarrier::nextProbeId() {
    const xcb_setup_t* setup = xcb_get_setup(x_.raw());
    const std::uint32_t mask = setup->resource_id_mask;
    const std::uint32_t step = mask & (~mask + 1);   // the mask's lowest bit
    const std::uint32_t half = mask / step / 2 + 1;  // ids in each half of the range
    std::lock_guard lock(mutex_);
    if (probeIndex_ == 0) probeIndex_ = std::random_device{}() % half;
    const std::uint32_t index = half + probeIndex_ % half;
    probeIndex_ = probeIndex_ % half + 1;
    return setup->resource_id_base | ((index * step) & mask);
}

bool WindowManagerBarrier::probe(xcb_window_t window, std::uint64_t covering) {
    using namespace std::chrono_literals;
    const xcb_window_t probe = nextProbeId();
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(x_.raw(), XCB_COPY_FROM_PARENT, probe, x_.root(), -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    xcb_ewmh_request_frame_extents(&x_.ewmh(), x_.screenNumber(), probe);
    x_.flush();
    const auto deadline = std::chrono::steady_clock::now() + probeBound;
    bool answered = false;
    for (;;) {
        pump_();
        {
            std::lock_guard lock(mutex_);
            if (answeredProbes_.erase(probe)) {
                covered_ = std::max(covered_, covering);
                answered = true;
            } else if (const auto it = writes_.find(window); it == writes_.end()) {
                answered = true;  // gone
            } else if (applied(it->second)) {
                // Confirmed by the window's own notice: the probe's answer,
                // still to come, is not needed.
                it->second.read = it->second.write;
                answered = true;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (answered || left.count() <= 0 || !x_.alive()) break;
        pollfd fd{xcb_get_file_descriptor(x_.raw()), POLLIN, 0};
        ::poll(&fd, 1, static_cast<int>(std::min<long>(left.count(), 10)));
    }
    // An answer that comes after this is for a window that no longer
    // exists, so it cannot come at all.
    xcb_destroy_window(x_.raw(), probe);
    x_.flush();
    return answered;
}

void WindowManagerBarrier::await(xcb_window_t window) {
    using namespace std::chrono_literals;
    std::uint64_t covering;
    {
        std::lock_guard lock(mutex_);
        const auto it = writes_.find(window);
        if (it == writes_.end() || covered_ >= it->second.write) return;
        if (applied(it->second)) {
            it->second.read = it->second.write;
            return;
        }
        covering = writeCount_;
    }
    if (probesAnswered_) {
        if (probe(window, covering)) return;
        // No answer even within the generous bound: the window manager is
        // stuck. Give up on these writes, so that it does not hold up every
        // later read as well.
        std::lock_guard lock(mutex_);
        covered_ = std::max(covered_, covering);
        return;
    }
    // Without a window manager that answers, wait until it has been quiet
    // for a while after the write: 20 ms without a configure, 150 ms at most
    // (a write that changes nothing brings no configure at all).
    constexpr auto quiet = 20ms;
    constexpr auto limit = 150ms;
    for (;;) {
        pump_();
        {
            std::lock_guard lock(mutex_);
            const auto it = writes_.find(window);
            if (it == writes_.end() || applied(it->second)) return;
            const auto now = std::chrono::steady_clock::now();
            if (now - it->second.written >= limit) return;
            if (it->second.configured > it->second.written &&
                now - it->second.configured >= quiet) {
                return;
            }
        }
        pollfd fd{xcb_get_file_descriptor(x_.raw()), POLLIN, 0};
        ::poll(&fd, 1, 5);
    }
}

}  // namespace tarvo::x11
