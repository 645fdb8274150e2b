#include "app/bus/forward.h"

#include <systemd/sd-bus.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "app/bus/bus_names.h"

namespace tarvo::bus {
namespace {

struct BusClose {
    void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
struct MessageUnref {
    void operator()(sd_bus_message* m) const { sd_bus_message_unref(m); }
};
struct ErrorFree {
    void operator()(sd_bus_error* e) const { sd_bus_error_free(e); }
};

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

// Failures that mean there is no bus to reach, so no running program either.
bool noBus(int rc) {
    switch (-rc) {
        case ENOENT:
        case ECONNREFUSED:
        case ENOMEDIUM:
        case ENXIO:
        case EACCES:
        case ENOTCONN:
            return true;
        default:
            return false;
    }
}

Outcome failedWith(std::string message, std::string name = {}) {
    return {Outcome::Kind::failed, std::move(message), std::move(name)};
}

}  // namespace

Outcome forwardToRunning(const Request& request, std::chrono::milliseconds timeout) {
    sd_bus* raw = nullptr;
    // $DBUS_SESSION_BUS_ADDRESS, else the user bus in $XDG_RUNTIME_DIR.
    if (const int rc = sd_bus_open_user(&raw); rc < 0) return {};
    const std::unique_ptr<sd_bus, BusClose> bus(raw);

    sd_bus_message* m = nullptr;
    if (const int rc = sd_bus_message_new_method_call(bus.get(), &m, service, objectPath, interface,
                                                      methodOf(request.action));
        rc < 0) {
        return noBus(rc) ? Outcome{} : failedWith(std::strerror(-rc));
    }
    const std::unique_ptr<sd_bus_message, MessageUnref> call(m);
    if (request.action == Request::Action::snap) {
        if (const int rc = sd_bus_message_append(call.get(), "s", request.position.c_str());
            rc < 0) {
            return failedWith(std::strerror(-rc));
        }
    }
    // A bus that knows how to start Tarvo must not do it for a command: the
    // command then acts alone.
    sd_bus_message_set_auto_start(call.get(), 0);

    sd_bus_error error = SD_BUS_ERROR_NULL;
    const std::unique_ptr<sd_bus_error, ErrorFree> errorGuard(&error);
    sd_bus_message* reply = nullptr;
    const auto usec = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(timeout).count());
    const int rc = sd_bus_call(bus.get(), call.get(), usec, &error, &reply);
    const std::unique_ptr<sd_bus_message, MessageUnref> answer(reply);
    if (rc >= 0) return {Outcome::Kind::done, {}, {}};
    if (sd_bus_error_has_names(&error, SD_BUS_ERROR_SERVICE_UNKNOWN,
                               SD_BUS_ERROR_NAME_HAS_NO_OWNER)) {
        return {};
    }
    if (sd_bus_error_is_set(&error)) {
        if (sd_bus_error_has_name(&error, SD_BUS_ERROR_NO_REPLY) || rc == -ETIMEDOUT) {
            return failedWith("Tarvo is running but did not answer in time", error.name);
        }
        return failedWith(error.message ? error.message : error.name, error.name);
    }
    if (rc == -ETIMEDOUT) return failedWith("Tarvo is running but did not answer in time");
    if (noBus(rc)) return {};
    return failedWith(std::string("the session bus failed: ") + std::strerror(-rc));
}

}  // namespace tarvo::bus
