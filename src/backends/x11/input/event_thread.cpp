#include "backends/x11/input/event_thread.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "backends/x11/reply.h"

namespace tarvo::x11 {

EventThread::EventThread(xcb_connection_t* connection, Handlers handlers)
    : connection_(connection), handlers_(std::move(handlers)) {
    stopFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stopFd_ < 0) return;
    thread_ = std::thread([this] { run(); });
}

EventThread::~EventThread() {
    stop();
    if (stopFd_ >= 0) close(stopFd_);
}

void EventThread::stop() {
    stopping_.store(true);
    if (stopFd_ >= 0) {
        const std::uint64_t one = 1;
        // Even a full counter leaves the descriptor readable, which is all
        // the thread needs to see.
        [[maybe_unused]] const auto written = write(stopFd_, &one, sizeof one);
    }
    if (thread_.joinable()) thread_.join();
}

void EventThread::run() {
    pollfd fds[2] = {{xcb_get_file_descriptor(connection_), POLLIN, 0}, {stopFd_, POLLIN, 0}};
    for (;;) {
        // Everything XCB has read already, and whatever the socket holds.
        while (const Event event = pollEvent(connection_)) {
            if (handlers_.onEvent) handlers_.onEvent(*event);
            if (stopping_.load()) return;
        }
        if (xcb_connection_has_error(connection_)) {
            if (handlers_.onLost) handlers_.onLost();
            return;
        }
        if (stopping_.load()) return;
        fds[0].revents = fds[1].revents = 0;
        if (poll(fds, 2, -1) < 0 && errno != EINTR) {
            if (handlers_.onLost) handlers_.onLost();
            return;
        }
    }
}

}  // namespace tarvo::x11
