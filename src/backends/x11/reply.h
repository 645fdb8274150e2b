#pragma once

#include <xcb/xcb.h>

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

// The reply to `cookie` through XCB's matching `*_reply` function, or nullptr
// when the request failed. The error, if any, is freed: X errors here mean a
// window vanished between two requests, which the caller treats as no answer.
//
//     auto geometry = answer(c, xcb_get_geometry_reply, xcb_get_geometry(c, window));
template <typename ReplyFn, typename Cookie>
auto answer(xcb_connection_t* c, ReplyFn replyFn, Cookie cookie) {
    using R = std::remove_pointer_t<
        std::invoke_result_t<ReplyFn, xcb_connection_t*, Cookie, xcb_generic_error_t**>>;
    xcb_generic_error_t* raw = nullptr;
    Reply<R> reply(replyFn(c, cookie, &raw));
    std::free(raw);
    return reply;
}

// The same, handing the error to callers that tell a failed request (the
// window is gone) from an empty answer.
template <typename ReplyFn, typename Cookie>
auto answer(xcb_connection_t* c, ReplyFn replyFn, Cookie cookie, Error& error) {
    using R = std::remove_pointer_t<
        std::invoke_result_t<ReplyFn, xcb_connection_t*, Cookie, xcb_generic_error_t**>>;
    xcb_generic_error_t* raw = nullptr;
    Reply<R> reply(replyFn(c, cookie, &raw));
    error.reset(raw);
    return reply;
}

// The next event XCB has already read, if any.
inline Event pollEvent(xcb_connection_t* c) {
    return Event(xcb_poll_for_event(c));
}

// One round trip: when it returns, the server has handled every request sent
// before it, and every event it sent before is in XCB's queue. False when the
// connection is gone.
inline bool roundTrip(xcb_connection_t* c) {
    return answer(c, xcb_get_input_focus_reply, xcb_get_input_focus(c)) != nullptr;
}

}  // namespace tarvo::x11
