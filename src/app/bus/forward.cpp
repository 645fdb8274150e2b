#include "app/bus/forward.h"

#include <ell/dbus.h>
#include <ell/main.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "app/bus/bus_address.h"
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

// The library's event loop, for the length of one call.
class EventLoop {
  public:
    EventLoop() : owned_(l_main_init()) {}
    ~EventLoop() {
        if (owned_) l_main_exit();
    }
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    // Whether there is a loop to wait in: this one, or one the process
    // started before. Without one every wait would return at once.
    bool usable() const { return owned_ || l_main_get_epoll_fd() > 0; }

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

void onReady(void* data) {
    static_cast<Call*>(data)->ready = true;
}

void onDisconnect(void* data) {
    static_cast<Call*>(data)->disconnected = true;
}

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
    const EventLoop loop;
    // Nothing was asked: acting alone is as safe as without a bus.
    if (!loop.usable()) return {};
    // Connecting does not wait for the bus's greeting: the call goes out
    // behind it, and one wait below covers both.
    const std::unique_ptr<l_dbus, decltype(&l_dbus_destroy)> bus(l_dbus_new(address->c_str()),
                                                                 &l_dbus_destroy);
    if (!bus) return {};  // no bus to reach, so no running program either
    Call call;
    l_dbus_set_ready_handler(bus.get(), onReady, &call, nullptr);
    l_dbus_set_disconnect_handler(bus.get(), onDisconnect, &call, nullptr);

    // A window command carries the moment this call stops waiting, less a
    // margin for the answer's way back: the program drops it after that, so
    // a command reported here as failed does not happen later.
    const auto start = std::chrono::steady_clock::now();
    const auto margin = std::min<std::chrono::steady_clock::duration>(
        std::chrono::seconds(1), std::chrono::steady_clock::duration(timeout) / 4);
    const ActBy actBy = std::chrono::duration_cast<std::chrono::microseconds>(
                            (start + timeout - margin).time_since_epoch())
                            .count();
    const auto deadline = start + timeout;
    // A program started before the deadline argument existed refuses it as
    // wrong arguments, before acting: asked again without it.
    for (bool withDeadline : {true, false}) {
        l_dbus_message* message = l_dbus_message_new_method_call(
            bus.get(), service, objectPath, interface, methodOf(request.action));
        if (!message) return failedWith("cannot build the call for the session bus");
        bool built = false;
        switch (request.action) {
            case Request::Action::snap:
                built = withDeadline
                            ? l_dbus_message_set_arguments(message, "sx", request.position.c_str(),
                                                           actBy)
                            : l_dbus_message_set_arguments(message, "s", request.position.c_str());
                break;
            case Request::Action::swap:
            case Request::Action::throwToDisplay:
                built = withDeadline ? l_dbus_message_set_arguments(message, "x", actBy)
                                     : l_dbus_message_set_arguments(message, "");
                break;
            case Request::Action::showSettings:
                built = l_dbus_message_set_arguments(message, "");
                break;
        }
        // A bus that knows how to start Tarvo must not do it for a command:
        // the command then acts alone.
        if (!built || !l_dbus_message_set_no_autostart(message, true)) {
            l_dbus_message_unref(message);
            return failedWith("cannot build the call for the session bus");
        }
        // Takes the message.
        if (l_dbus_send_with_reply(bus.get(), message, onReply, &call, nullptr) == 0) {
            return failedWith("cannot send the call on the session bus");
        }
        while (!call.outcome && !call.disconnected) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            l_main_iterate(static_cast<int>(std::min<std::chrono::milliseconds::rep>(
                left.count(), std::numeric_limits<int>::max())));
        }
        const bool olderProgram =
            withDeadline && call.outcome &&
            call.outcome->errorName == "org.freedesktop.DBus.Error.InvalidArgs" &&
            call.outcome->message.starts_with("wrong arguments");
        if (!olderProgram) break;
        call.outcome.reset();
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
