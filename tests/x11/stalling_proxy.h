#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace tarvo::x11::testing {

// A Unix socket that stands between one client and the test desktop's X
// server: it passes everything on until `stall`, then holds both
// directions, as a server that stops (SIGSTOP) would. Without a server to reach (`upstream` empty),
// the socket takes connections and never answers at all.
class StallingProxy {
  public:
    explicit StallingProxy(std::string upstream) : upstream_(std::move(upstream)) {
        // A display number nobody uses, taken in the abstract socket space,
        // which xcb_connect tries first and which needs no file.
        for (int n = 1000 + ::getpid() % 1000; n < 3000 && listener_ < 0; ++n) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const std::string name = "/tmp/.X11-unix/X" + std::to_string(n);
            std::memcpy(address.sun_path + 1, name.data(), name.size());
            const auto length =
                static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
            if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                ::listen(fd, 4) == 0) {
                listener_ = fd;
                display_ = ":" + std::to_string(n);
            } else {
                ::close(fd);
            }
        }
        if (listener_ < 0 || ::pipe2(stop_, O_CLOEXEC) != 0) return;
        if (!upstream_.empty()) thread_ = std::thread([this] { run(); });
    }
    ~StallingProxy() {
        if (stop_[1] >= 0) [[maybe_unused]]
            auto n = ::write(stop_[1], "x", 1);
        if (thread_.joinable()) thread_.join();
        for (int fd : {listener_, client_, server_, stop_[0], stop_[1]}) {
            if (fd >= 0) ::close(fd);
        }
    }

    // Empty when no display number was free.
    const std::string& displayName() const { return display_; }
    void stall() { stalled_.store(true); }
    // Passes everything on again, what was held first.
    void resume() { stalled_.store(false); }

    // The Unix socket of the X server on `display` (":N" or ":N.S").
    static std::string socketOf(const char* display) {
        if (!display || display[0] != ':') return {};
        return "/tmp/.X11-unix/X" +
               std::string(display + 1).substr(0, std::strcspn(display + 1, "."));
    }

  private:
    static sockaddr_un unixAddress(const std::string& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        return address;
    }

    void run() {
        pollfd first[2] = {{listener_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        if (::poll(first, 2, -1) <= 0 || first[1].revents) return;
        client_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        server_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address = unixAddress(upstream_);
        if (client_ < 0 ||
            ::connect(server_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            return;
        }
        char buffer[65536];
        for (;;) {
            const bool passing = !stalled_.load();
            pollfd fds[3] = {{stop_[0], POLLIN, 0},
                             {client_, static_cast<short>(passing ? POLLIN : 0), 0},
                             {server_, static_cast<short>(passing ? POLLIN : 0), 0}};
            // A stall, and the end of one, is noticed within 10 ms.
            if (::poll(fds, 3, 10) < 0) return;
            if (fds[0].revents) return;
            if (stalled_.load()) continue;
            for (int from : {1, 2}) {
                if (!(fds[from].revents & (POLLIN | POLLHUP))) continue;
                const ssize_t n = ::read(fds[from].fd, buffer, sizeof buffer);
                if (n <= 0) return;
                const int to = from == 1 ? server_ : client_;
                for (ssize_t done = 0; done < n;) {
                    const ssize_t w =
                        ::write(to, buffer + done, static_cast<std::size_t>(n - done));
                    if (w <= 0) return;
                    done += w;
                }
            }
        }
    }

    std::string upstream_;
    std::string display_;
    int listener_ = -1, client_ = -1, server_ = -1;
    int stop_[2] = {-1, -1};
    std::atomic<bool> stalled_{false};
    std::thread thread_;
};

}  // namespace tarvo::x11::testing
