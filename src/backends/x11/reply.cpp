#include "backends/x11/reply.h"

#include <poll.h>
#include <xcb/xcbext.h>

#include <cerrno>

namespace tarvo::x11 {

bool awaitReply(xcb_connection_t* c, unsigned int sequence,
                std::chrono::steady_clock::time_point deadline, void** reply,
                xcb_generic_error_t** error) {
    *reply = nullptr;
    *error = nullptr;
    // The request may still sit in XCB's buffer; nothing answers it there.
    if (xcb_flush(c) <= 0) return false;
    for (;;) {
        if (xcb_poll_for_reply(c, sequence, reply, error)) {
            return *reply != nullptr || *error != nullptr;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        if (::poll(&fd, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return false;
    }
}

}  // namespace tarvo::x11
