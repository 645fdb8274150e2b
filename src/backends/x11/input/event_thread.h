#pragma once

#include <xcb/xcb.h>

#include <atomic>
#include <functional>
#include <thread>

namespace tarvo::x11 {

// A thread that reads the events of one XCB connection. It sleeps in poll()
// on the connection's socket and on an eventfd, so `stop` reaches it at once,
// without closing the connection under it.
//
// The connection belongs to the thread: a request with a reply made from
// another thread could read events into XCB's queue while this thread sleeps
// on an empty socket, and they would wait for the next event to be seen.
// Handlers may make such requests; they run on the thread.
//
// `onEvent` runs for each event (the event is freed after); `onLost` once,
// when the connection breaks, after which the thread ends by itself.
class EventThread {
  public:
    struct Handlers {
        std::function<void(const xcb_generic_event_t&)> onEvent;
        std::function<void()> onLost;
    };

    EventThread(xcb_connection_t* connection, Handlers handlers);
    // Stops and joins.
    ~EventThread();
    EventThread(const EventThread&) = delete;
    EventThread& operator=(const EventThread&) = delete;

    // False when no eventfd could be made; the thread did not start then.
    bool running() const { return thread_.joinable(); }
    // Returns after the thread has ended. Idempotent; not from the thread.
    void stop();

  private:
    void run();

    xcb_connection_t* connection_;
    Handlers handlers_;
    int stopFd_ = -1;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace tarvo::x11
