#pragma once

// Helpers for input tests on a real X server. They drive the pointer with
// XTest, so they only run on the private desktop of tests/x11/xvfb-session
// (which sets TARVO_TEST_DISPLAY_READY), never on a user's own display.

#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>

#include "backends/sim/virtual_scheduler.h"
#include "backends/x11/reply.h"
#include "core/geometry.h"
#include "core/scheduler.h"
#include "support/eventually.h"

namespace tarvo::x11::testing {

// Why a test that needs the private test desktop cannot run, if it cannot.
inline const char* missingTestDesktop() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return "DISPLAY is not set";
    if (!std::getenv("TARVO_TEST_DISPLAY_READY")) {
        return "not on the private desktop of tests/x11/xvfb-session (XTest would move the "
               "pointer of this display)";
    }
    return nullptr;
}

// A main queue that other threads post to, run by the test thread. Time is
// virtual: delays run when the test advances them, never by themselves.
class PostedQueue final : public Scheduler {
  public:
    double now() const override { return inner_.now(); }
    void async(std::function<void()> block) override {
        inner_.async(std::move(block));
        {
            std::lock_guard lock(mutex_);
            ++posted_;
        }
        posted_cv_.notify_all();
    }
    void after(double seconds, std::function<void()> block) override {
        inner_.after(seconds, std::move(block));
    }
    std::unique_ptr<RepeatingTimer> every(double interval, std::function<void()> tick) override {
        return inner_.every(interval, std::move(tick));
    }
    void background(Priority priority, std::function<void()> work) override {
        inner_.background(priority, std::move(work));
    }
    using Scheduler::background;

    // Runs what is posted until `done` holds; false when `seconds` of real
    // time pass first.
    [[nodiscard]] bool runUntil(const std::function<bool()>& done, double seconds = 5) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            std::uint64_t seen;
            {
                std::lock_guard lock(mutex_);
                seen = posted_;
            }
            inner_.runDue();
            if (done()) return true;
            std::unique_lock lock(mutex_);
            if (!posted_cv_.wait_until(lock, deadline, [&] { return posted_ != seen; })) {
                lock.unlock();
                inner_.runDue();
                return done();
            }
        }
    }
    // Waits, without running anything, until `count` blocks have been posted
    // in all; false when `seconds` of real time pass first.
    [[nodiscard]] bool waitForPosted(std::uint64_t count, double seconds = 5) {
        std::unique_lock lock(mutex_);
        return posted_cv_.wait_for(lock, std::chrono::duration<double>(seconds),
                                   [&] { return posted_ >= count; });
    }
    // Blocks posted so far, from any thread.
    std::uint64_t posted() {
        std::lock_guard lock(mutex_);
        return posted_;
    }
    VirtualScheduler& virtualTime() { return inner_; }

  private:
    VirtualScheduler inner_;
    std::mutex mutex_;
    std::condition_variable posted_cv_;
    std::uint64_t posted_ = 0;
};

// Whether the window manager has handled every event the server sent it
// before this call, the pointer's motion included: it answers requests for
// frame extents in order, so its answer to one of ours says it got there.
// On a connection of its own, so no other reader takes the answer.
[[nodiscard]] inline bool windowManagerCaughtUp(double seconds = 5) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const auto intern = [c](const char* name) {
        const auto r =
            answer(c, xcb_intern_atom_reply,
                   xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name));
        return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    };
    const xcb_atom_t request = intern("_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = intern("_NET_FRAME_EXTENTS");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_window_t probe = xcb_generate_id(c);
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = probe;
    m.type = request;
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&m));
    xcb_flush(c);
    bool answered = false;
    const bool done = tarvo::testing::eventually(
        [&] {
            while (const Event e = pollEvent(c)) {
                const auto& p = reinterpret_cast<const xcb_property_notify_event_t&>(*e);
                answered = answered || ((e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                                        p.window == probe && p.atom == extents);
            }
            return answered || xcb_connection_has_error(c);
        },
        seconds, xcb_get_file_descriptor(c));
    xcb_disconnect(c);
    return done && answered;
}

// A connection of the test's own, for XTest input and for looking at what
// the server did.
class TestClient {
  public:
    TestClient() {
        c_ = xcb_connect(nullptr, nullptr);
        screen_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    }
    ~TestClient() { xcb_disconnect(c_); }
    TestClient(const TestClient&) = delete;
    TestClient& operator=(const TestClient&) = delete;

    xcb_connection_t* raw() const { return c_; }
    xcb_window_t root() const { return screen_->root; }
    bool ok() const { return !xcb_connection_has_error(c_); }

    // Moves the pointer to a root position. An absolute XTest move, which is
    // how a pointer is placed; what the tap reads as movement are the
    // relative moves of `moveBy`.
    void moveTo(int x, int y) {
        xcb_test_fake_input(c_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root(),
                            static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0);
        sync();
    }
    void moveBy(int dx, int dy) {
        xcb_test_fake_input(c_, XCB_MOTION_NOTIFY, 1, XCB_CURRENT_TIME, XCB_NONE,
                            static_cast<std::int16_t>(dx), static_cast<std::int16_t>(dy), 0);
        sync();
    }
    void press(std::uint8_t button) {
        xcb_test_fake_input(c_, XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        sync();
    }
    void release(std::uint8_t button) {
        xcb_test_fake_input(c_, XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        sync();
    }
    void click(std::uint8_t button) {
        press(button);
        release(button);
    }
    Point pointer() {
        const auto reply = answer(c_, xcb_query_pointer_reply, xcb_query_pointer(c_, root()));
        if (!reply) return {};
        return {static_cast<double>(reply->root_x), static_cast<double>(reply->root_y)};
    }
    // A round trip: the server has processed everything sent before.
    void sync() { roundTrip(c_); }

  private:
    xcb_connection_t* c_ = nullptr;
    const xcb_screen_t* screen_ = nullptr;
};

}  // namespace tarvo::x11::testing
