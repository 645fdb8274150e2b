#pragma once

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include "backends/x11/reply.h"
#include "core/message.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::x11 {

// Atoms the EWMH helper library does not intern for us.
struct ExtraAtoms {
    xcb_atom_t gtkFrameExtents = XCB_ATOM_NONE;
    xcb_atom_t gtkApplicationId = XCB_ATOM_NONE;
    xcb_atom_t kdeDesktopFile = XCB_ATOM_NONE;
    xcb_atom_t wmClientLeader = XCB_ATOM_NONE;
    xcb_atom_t xsettingsSelection = XCB_ATOM_NONE;
    xcb_atom_t xsettingsSettings = XCB_ATOM_NONE;
    xcb_atom_t compoundText = XCB_ATOM_NONE;
};

// One connection to the X server, shared by every thread: XCB serializes
// requests itself, so reads from a background thread need no lock of ours.
// X errors (a window that vanished between two requests) surface as empty
// replies and never end the process; a lost connection is reported once
// through `onLost`.
//
// No wait is unbounded: connecting, and every reply, must come within the
// time-out. A server that misses it (stopped, or a socket that accepts and
// never answers) counts as lost: the connection is shut down, so every
// later read fails at once and every thread that sleeps on its socket
// wakes, and `lostReason` says what happened.
//
// A program that must outlive a slow desktop (the resident one; a machine
// that swaps, a window manager busy for seconds) sets a longer patience for
// every connection it opens afterwards: a reply missing at the time-out on
// a socket that is still open is then waited for up to the patience, and
// `onSlow` hears of it (true once when the wait goes past the time-out,
// false when the server answers again). A socket the server has closed or
// that has failed ends the connection at once either way. The command line
// keeps the short bound.
//
// Replies are awaited with poll() on the socket rather than with XCB's own
// wait, which has no bound. Only one thread sleeps on the socket at a time,
// and no other thread reads it meanwhile (a read could take the sleeper's
// answer without waking it); the others wait for the sleeper to wake and
// then look for their own answers.
class XConnection {
  public:
    // nullptr display name: $DISPLAY. Answers nullptr with a reason when
    // there is no usable server, or none that answers within `timeout`.
    static std::unique_ptr<XConnection> open(const char* displayName, std::string& error,
                                             std::chrono::milliseconds timeout = replyTimeout);
    ~XConnection();

    // For every connection opened afterwards (see the class comment). Call
    // before any connection is opened; `onSlow` may be called from any
    // thread, once per connection and episode.
    static void setPatience(std::chrono::milliseconds patience,
                            std::function<void(bool slow)> onSlow);
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    xcb_connection_t* raw() const { return connection_; }
    xcb_ewmh_connection_t& ewmh() { return ewmh_; }
    const ExtraAtoms& atoms() const { return atoms_; }
    xcb_window_t root() const { return screen_->root; }
    int screenNumber() const { return screenNumber_; }
    std::uint16_t rootWidth() const { return screen_->width_in_pixels; }
    std::uint16_t rootHeight() const { return screen_->height_in_pixels; }

    // Called once, from whichever thread notices, when the server is gone.
    void setOnLost(std::function<void()> onLost) { onLost_ = std::move(onLost); }
    // Whether the connection still works; reports a loss the first time.
    bool alive();
    // Why the connection is lost, in words for a person.
    Message lostReason() const;

    void flush() { xcb_flush(connection_); }

    // The reply to `cookie`, typed by XCB's matching `*_reply` function
    // (which is not called), or nullptr when the request failed, the
    // connection is lost, or no answer came in time (the connection is lost
    // then). `error` receives the X error of a failed request.
    template <typename ReplyFn, typename Cookie>
    auto reply(ReplyFn, Cookie cookie, Error& error) {
        void* raw = nullptr;
        xcb_generic_error_t* rawError = nullptr;
        await(cookie.sequence, &raw, &rawError);
        error.reset(rawError);
        return Reply<ReplyOf<ReplyFn, Cookie>>(static_cast<ReplyOf<ReplyFn, Cookie>*>(raw));
    }
    template <typename ReplyFn, typename Cookie>
    auto reply(ReplyFn replyFn, Cookie cookie) {
        Error ignored;
        return reply(replyFn, cookie, ignored);
    }
    // One round trip (see `roundTrip` in reply.h), bounded like every reply.
    bool roundTrip();
    // Whether the server took a checked request without an error; false
    // also when it did not answer.
    bool accepted(xcb_void_cookie_t cookie);
    // The next event already read or waiting on the socket; never waits.
    Event pollEvent();
    // How many times a reply was awaited after new requests had gone out:
    // the round trips this connection has made, for benchmarks and tests.
    std::uint64_t roundTrips() const { return roundTrips_.load(); }

    // Typed access to the reply of a get_property cookie.
    Reply<xcb_get_property_reply_t> property(xcb_get_property_cookie_t cookie);
    xcb_get_property_cookie_t requestProperty(xcb_window_t window, xcb_atom_t property,
                                              xcb_atom_t type = XCB_GET_PROPERTY_TYPE_ANY,
                                              std::uint32_t longs = 1024);

    static std::vector<std::uint32_t> cardinals(const xcb_get_property_reply_t* reply);
    static std::optional<std::string> text(const xcb_get_property_reply_t* reply);

  private:
    XConnection() = default;
    // Waits for the answer to `sequence`, at most the time-out.
    bool await(unsigned int sequence, void** reply, xcb_generic_error_t** error);
    // Ends a connection whose server stopped answering.
    void stalled();
    // Whether the socket is still open and without error: a missing reply
    // then means a slow server, not a lost one.
    bool socketHealthy();

    xcb_connection_t* connection_ = nullptr;
    std::chrono::milliseconds timeout_ = replyTimeout;
    // At least `timeout_`; longer where the program set a patience.
    std::chrono::milliseconds patience_ = replyTimeout;
    std::function<void(bool)> onSlow_;
    // Whether `onSlow_` was told of a wait past the time-out that has not
    // ended yet.
    std::atomic<bool> slow_{false};
    // How long the server had been given when it was judged stalled.
    std::atomic<std::chrono::milliseconds::rep> stalledAfter_{replyTimeout.count()};
    const xcb_screen_t* screen_ = nullptr;
    int screenNumber_ = 0;
    xcb_ewmh_connection_t ewmh_{};
    bool ewmhReady_ = false;
    ExtraAtoms atoms_;
    std::function<void()> onLost_;
    std::atomic<bool> lostReported_{false};
    std::atomic<bool> stalled_{false};

    // Who reads the socket (see the class comment).
    std::mutex readMutex_;
    std::condition_variable woken_;
    bool sleeping_ = false;
    std::uint64_t writtenAtLastWait_ = 0;
    std::atomic<std::uint64_t> roundTrips_{0};
};

}  // namespace tarvo::x11
