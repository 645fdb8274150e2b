#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <type_traits>

namespace tarvo::x11 {

// XCB hands out replies, errors and events that the caller must free; these
// own them, so no path can leak one or free it twice.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;
using Error = Reply<xcb_generic_error_t>;
using Event = Reply<xcb_generic_event_t>;

// How long the X server may take to answer one request. A server that is
// stopped, or a socket that accepts and never answers, must not hold a
// command or the program for ever; a server that is merely busy answers
// within a fraction of this.
inline constexpr std::chrono::milliseconds replyTimeout{5000};

// Waits for the answer to request `sequence` until `deadline`, sleeping in
// poll() on the connection's socket; what XCB's own wait would do, but
// bounded. True when the request was answered (with a reply or an error);
// false when the deadline passed or the connection broke. For a connection
// that one thread reads; `XConnection` shares one among threads.
bool awaitReply(xcb_connection_t* c, unsigned int sequence,
                std::chrono::steady_clock::time_point deadline, void** reply,
                xcb_generic_error_t** error);

// The type of reply that XCB's `*_reply` function for a request returns.
template <typename ReplyFn, typename Cookie>
using ReplyOf = std::remove_pointer_t<
    std::invoke_result_t<ReplyFn, xcb_connection_t*, Cookie, xcb_generic_error_t**>>;

// The reply to `cookie`, typed by XCB's matching `*_reply` function (which is
// not called: it would wait without a bound), or nullptr when the request
// failed or no answer came within `replyTimeout`. The error, if any, is handed
// to `error`: a failed request means the window is gone.
//
//     auto geometry = answer(c, xcb_get_geometry_reply, xcb_get_geometry(c, window));
template <typename ReplyFn, typename Cookie>
auto answer(xcb_connection_t* c, ReplyFn, Cookie cookie, Error& error) {
    void* reply = nullptr;
    xcb_generic_error_t* raw = nullptr;
    awaitReply(c, cookie.sequence, std::chrono::steady_clock::now() + replyTimeout, &reply, &raw);
    error.reset(raw);
    return Reply<ReplyOf<ReplyFn, Cookie>>(static_cast<ReplyOf<ReplyFn, Cookie>*>(reply));
}

// The same, for callers that treat an error as no answer.
template <typename ReplyFn, typename Cookie>
auto answer(xcb_connection_t* c, ReplyFn replyFn, Cookie cookie) {
    Error ignored;
    return answer(c, replyFn, cookie, ignored);
}

// The next event XCB has already read or the socket holds, if any; never
// waits.
inline Event pollEvent(xcb_connection_t* c) {
    return Event(xcb_poll_for_event(c));
}

// One round trip: when it returns true, the server has handled every request
// sent before it, and every event it sent before is in XCB's queue. False
// when the connection is gone or the server did not answer in time.
inline bool roundTrip(xcb_connection_t* c) {
    return answer(c, xcb_get_input_focus_reply, xcb_get_input_focus(c)) != nullptr;
}

}  // namespace tarvo::x11
