#include "backends/x11/window_manager_barrier.h"

#include <poll.h>

#include <algorithm>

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
            it->second.configured = now;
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

bool WindowManagerBarrier::writing(xcb_window_t window) {
    std::lock_guard lock(mutex_);
    const auto it = writes_.find(window);
    return it != writes_.end() && covered_ < it->second.write;
}

bool WindowManagerBarrier::probe(std::uint64_t covering) {
    using namespace std::chrono_literals;
    const xcb_window_t probe = xcb_generate_id(x_.raw());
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
        covering = writeCount_;
    }
    if (probesAnswered_) {
        if (probe(covering)) return;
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
            if (it == writes_.end()) return;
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
