#include "app/bus/forward.h"

#include <ell/dbus.h>
#include <ell/main.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "app/bus/bus_names.h"

namespace tarvo::bus {
namespace {

const char* methodOf(Request::Action action) {
    switch (action) {
        case Request::Action::snap:
            return "Snap";
        case Request::Action::swap:
            return "Swap";
        case Request::Action::throwToDisplay:
            return "Throw";
        case Request::Action::showSettings:
            return "ShowSettings";
    }
    return "";
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The session bus's address, as the client library takes it: the library
// reads each value as written, so the %-escapes the address format allows
// are decoded here. A value whose decoded form would hold one of the
// format's separators cannot be given to it; none is returned.
std::optional<std::string> decodedAddress(const std::string& address) {
    std::string out;
    out.reserve(address.size());
    for (std::size_t i = 0; i < address.size(); ++i) {
        if (address[i] != '%') {
            out += address[i];
            continue;
        }
        const int high = i + 2 < address.size() ? hexDigit(address[i + 1]) : -1;
        const int low = i + 2 < address.size() ? hexDigit(address[i + 2]) : -1;
        if (high < 0 || low < 0) return std::nullopt;
        const char c = static_cast<char>(high * 16 + low);
        if (c == ',' || c == ';' || c == '=' || c == '\0') return std::nullopt;
        out += c;
        i += 2;
    }
    return out;
}

// $DBUS_SESSION_BUS_ADDRESS, else the user's bus in $XDG_RUNTIME_DIR, as
// every session bus client looks for it.
std::optional<std::string> sessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) {
        return decodedAddress(address);
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || *runtime != '/') return std::nullopt;
    const std::string path = std::string(runtime) + "/bus";
    if (path.find_first_of(",;=") != std::string::npos) return std::nullopt;
    return "unix:path=" + path;
}

// The library writes to the bus without asking the system to spare the
// process a SIGPIPE; a bus that goes away mid-call must end the call, not
// the command. The signal is held back on this thread during the call and
// any that came is taken before it ends.
class PipeSignalHeld {
  public:
    PipeSignalHeld() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    }
    ~PipeSignalHeld() {
        sigset_t pending;
        sigpending(&pending);
        if (sigismember(&pending, SIGPIPE) && !sigismember(&previous_, SIGPIPE)) {
            const timespec none{0, 0};
            sigtimedwait(&pipe_, nullptr, &none);
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

  private:
    sigset_t pipe_;
    sigset_t previous_;
};

// The library's event loop, for the length of one call.
class EventLoop {
  public:
    EventLoop() : owned_(l_main_init()) {}
    ~EventLoop() {
        if (owned_) l_main_exit();
    }
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

  private:
    bool owned_;
};

// What the call has heard so far.
struct Call {
    bool ready = false;         // the bus has greeted us
    bool disconnected = false;  // the bus closed the connection
    std::optional<Outcome> outcome;
};

Outcome failedWith(std::string message, std::string name = {}) {
    return {Outcome::Kind::failed, std::move(message), std::move(name)};
}

void onReady(void* data) { static_cast<Call*>(data)->ready = true; }

void onDisconnect(void* data) { static_cast<Call*>(data)->disconnected = true; }

void onReply(l_dbus_message* reply, void* data) {
    auto& call = *static_cast<Call*>(data);
    if (!l_dbus_message_is_error(reply)) {
        call.outcome = Outcome{Outcome::Kind::done, {}, {}};
        return;
    }
    const char* name = nullptr;
    const char* text = nullptr;
    l_dbus_message_get_error(reply, &name, &text);
    const std::string errorName = name ? name : "";
    if (errorName == "org.freedesktop.DBus.Error.ServiceUnknown" ||
        errorName == "org.freedesktop.DBus.Error.NameHasNoOwner") {
        call.outcome = Outcome{};
        return;
    }
    if (errorName == "org.freedesktop.DBus.Error.NoReply") {
        call.outcome = failedWith("Tarvo is running but did not answer in time", errorName);
        return;
    }
    call.outcome = failedWith(text && *text ? text : errorName, errorName);
}

}  // namespace

Outcome forwardToRunning(const Request& request, std::chrono::milliseconds timeout) {
    const auto address = sessionBusAddress();
    if (!address) return {};
    const PipeSignalHeld pipeSignal;
    const EventLoop loop;
    // Connecting does not wait for the bus's greeting: the call goes out
    // behind it, and one wait below covers both.
    const std::unique_ptr<l_dbus, decltype(&l_dbus_destroy)> bus(l_dbus_new(address->c_str()),
                                                                 &l_dbus_destroy);
    if (!bus) return {};  // no bus to reach, so no running program either
    Call call;
    l_dbus_set_ready_handler(bus.get(), onReady, &call, nullptr);
    l_dbus_set_disconnect_handler(bus.get(), onDisconnect, &call, nullptr);

    l_dbus_message* message = l_dbus_message_new_method_call(bus.get(), service, objectPath,
                                                             interface, methodOf(request.action));
    if (!message) return failedWith("cannot build the call for the session bus");
    const bool built = request.action == Request::Action::snap
                           ? l_dbus_message_set_arguments(message, "s", request.position.c_str())
                           : l_dbus_message_set_arguments(message, "");
    // A bus that knows how to start Tarvo must not do it for a command: the
    // command then acts alone.
    if (!built || !l_dbus_message_set_no_autostart(message, true)) {
        l_dbus_message_unref(message);
        return failedWith("cannot build the call for the session bus");
    }
    // Takes the message.
    if (l_dbus_send_with_reply(bus.get(), message, onReply, &call, nullptr) == 0) {
        return failedWith("cannot send the call on the session bus");
    }

    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!call.outcome && !call.disconnected) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        l_main_iterate(static_cast<int>(std::min<std::chrono::milliseconds::rep>(
            left.count(), std::numeric_limits<int>::max())));
    }
    if (call.outcome) return *call.outcome;
    // A bus that hung up before it greeted us refused us, as one that is not
    // there: act alone. One that hung up later went away during the call.
    if (call.disconnected) {
        return call.ready ? failedWith("the session bus closed the connection during the call")
                          : Outcome{};
    }
    return call.ready ? failedWith("Tarvo is running but did not answer in time")
                      : failedWith("the session bus did not answer in time");
}

}  // namespace tarvo::bus
