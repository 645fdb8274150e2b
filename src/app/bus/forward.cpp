#include "app/bus/forward.h"

#include <dlfcn.h>
#include <systemd/sd-bus.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>

#include "app/bus/bus_names.h"

namespace tarvo::bus {
namespace {

// sd-bus, loaded when a command is first handed over rather than at every
// start: libsystemd and the libraries it brings take longer to load than a
// window command takes to run, and a command with --window never asks the
// bus. Without the library there is no bus to ask, as without a session bus.
struct SdBus {
    decltype(&sd_bus_open_user) openUser = nullptr;
    decltype(&sd_bus_flush_close_unref) flushCloseUnref = nullptr;
    decltype(&sd_bus_message_new_method_call) newMethodCall = nullptr;
    decltype(&sd_bus_message_append) append = nullptr;
    decltype(&sd_bus_message_set_auto_start) setAutoStart = nullptr;
    decltype(&sd_bus_message_unref) messageUnref = nullptr;
    decltype(&sd_bus_call) call = nullptr;
    decltype(&sd_bus_error_free) errorFree = nullptr;
    decltype(&sd_bus_error_has_name) errorHasName = nullptr;
    decltype(&sd_bus_error_is_set) errorIsSet = nullptr;

    // None when the library or one of its functions is missing.
    static const SdBus* load() {
        static const std::optional<SdBus> loaded = []() -> std::optional<SdBus> {
            void* library = dlopen("libsystemd.so.0", RTLD_LAZY | RTLD_LOCAL);
            if (!library) return std::nullopt;
            SdBus b;
            bool complete = true;
            const auto bind = [&](auto& fn, const char* name) {
                fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(library, name));
                complete = complete && fn != nullptr;
            };
            bind(b.openUser, "sd_bus_open_user");
            bind(b.flushCloseUnref, "sd_bus_flush_close_unref");
            bind(b.newMethodCall, "sd_bus_message_new_method_call");
            bind(b.append, "sd_bus_message_append");
            bind(b.setAutoStart, "sd_bus_message_set_auto_start");
            bind(b.messageUnref, "sd_bus_message_unref");
            bind(b.call, "sd_bus_call");
            bind(b.errorFree, "sd_bus_error_free");
            bind(b.errorHasName, "sd_bus_error_has_name");
            bind(b.errorIsSet, "sd_bus_error_is_set");
            if (!complete) return std::nullopt;
            return b;
        }();
        return loaded ? &*loaded : nullptr;
    }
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
    const SdBus* sd = SdBus::load();
    if (!sd) return {};
    const auto close = [sd](sd_bus* b) { sd->flushCloseUnref(b); };
    const auto unref = [sd](sd_bus_message* m) { sd->messageUnref(m); };
    const auto freeError = [sd](sd_bus_error* e) { sd->errorFree(e); };
    using Bus = std::unique_ptr<sd_bus, decltype(close)>;
    using Message = std::unique_ptr<sd_bus_message, decltype(unref)>;

    sd_bus* raw = nullptr;
    // $DBUS_SESSION_BUS_ADDRESS, else the user bus in $XDG_RUNTIME_DIR.
    if (const int rc = sd->openUser(&raw); rc < 0) return {};
    const Bus bus(raw, close);

    sd_bus_message* m = nullptr;
    if (const int rc = sd->newMethodCall(bus.get(), &m, service, objectPath, interface,
                                         methodOf(request.action));
        rc < 0) {
        return noBus(rc) ? Outcome{} : failedWith(std::strerror(-rc));
    }
    const Message call(m, unref);
    if (request.action == Request::Action::snap) {
        if (const int rc = sd->append(call.get(), "s", request.position.c_str()); rc < 0) {
            return failedWith(std::strerror(-rc));
        }
    }
    // A bus that knows how to start Tarvo must not do it for a command: the
    // command then acts alone.
    sd->setAutoStart(call.get(), 0);

    sd_bus_error error = SD_BUS_ERROR_NULL;
    const std::unique_ptr<sd_bus_error, decltype(freeError)> errorGuard(&error, freeError);
    sd_bus_message* reply = nullptr;
    const auto usec = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(timeout).count());
    const int rc = sd->call(bus.get(), call.get(), usec, &error, &reply);
    const Message answer(reply, unref);
    if (rc >= 0) return {Outcome::Kind::done, {}, {}};
    if (sd->errorHasName(&error, SD_BUS_ERROR_SERVICE_UNKNOWN) ||
        sd->errorHasName(&error, SD_BUS_ERROR_NAME_HAS_NO_OWNER)) {
        return {};
    }
    if (sd->errorIsSet(&error)) {
        if (sd->errorHasName(&error, SD_BUS_ERROR_NO_REPLY) || rc == -ETIMEDOUT) {
            return failedWith("Tarvo is running but did not answer in time", error.name);
        }
        return failedWith(error.message ? error.message : error.name, error.name);
    }
    if (rc == -ETIMEDOUT) return failedWith("Tarvo is running but did not answer in time");
    if (noBus(rc)) return {};
    return failedWith(std::string("the session bus failed: ") + std::strerror(-rc));
}

}  // namespace tarvo::bus
