#include "backends/x11/x_connection.h"

#include <poll.h>
#include <sys/socket.h>
#include <xcb/randr.h>
#include <xcb/res.h>
#include <xcb/xcbext.h>
#include <xcb/xinput.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <thread>

#include "backends/x11/capability_reasons.h"

namespace tarvo::x11 {
namespace {

// "5", "0.5": a time-out to a tenth of a second.
std::string secondsNumber(std::chrono::milliseconds timeout) {
    const auto tenths = (timeout.count() + 50) / 100;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10) text += "." + std::to_string(tenths % 10);
    return text;
}

std::string seconds(std::chrono::milliseconds timeout) {
    const auto tenths = (timeout.count() + 50) / 100;
    return secondsNumber(timeout) + (tenths == 10 ? " second" : " seconds");
}

std::string displayText(const char* displayName) {
    const char* name = displayName ? displayName : std::getenv("DISPLAY");
    return name ? std::string(name) : std::string();
}

// xcb_connect with a bound: it waits for the server's greeting without one.
// The attempt runs on a thread of its own; when it is given up, the thread
// is left to finish (or block) alone and closes whatever it gets.
struct ConnectAttempt {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
    xcb_connection_t* connection = nullptr;
    int screen = 0;
};

xcb_connection_t* connectWithin(const char* displayName, std::chrono::milliseconds timeout,
                                int& screen, bool& timedOut) {
    auto attempt = std::make_shared<ConnectAttempt>();
    std::optional<std::string> name;
    if (displayName) name = displayName;
    try {
        std::thread([attempt, name] {
            int s = 0;
            xcb_connection_t* c = xcb_connect(name ? name->c_str() : nullptr, &s);
            std::lock_guard lock(attempt->mutex);
            if (attempt->abandoned) {
                if (c) xcb_disconnect(c);
                return;
            }
            attempt->connection = c;
            attempt->screen = s;
            attempt->finished = true;
            attempt->done.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        timedOut = false;
        return nullptr;
    }
    std::unique_lock lock(attempt->mutex);
    if (!attempt->done.wait_for(lock, timeout, [&] { return attempt->finished; })) {
        attempt->abandoned = true;
        timedOut = true;
        return nullptr;
    }
    screen = attempt->screen;
    return attempt->connection;
}

}  // namespace

namespace {
struct Patience {
    std::mutex mutex;
    std::chrono::milliseconds bound{0};
    std::function<void(bool)> onSlow;
};
Patience& patience() {
    static Patience p;
    return p;
}
}  // namespace

void XConnection::setPatience(std::chrono::milliseconds bound,
                              std::function<void(bool slow)> onSlow) {
    std::lock_guard lock(patience().mutex);
    patience().bound = bound;
    patience().onSlow = std::move(onSlow);
}

std::unique_ptr<XConnection> XConnection::open(const char* displayName, std::string& error,
                                               std::chrono::milliseconds timeout) {
    int screenNumber = 0;
    bool timedOut = false;
    xcb_connection_t* c = connectWithin(displayName, timeout, screenNumber, timedOut);
    const std::string name = displayText(displayName);
    if (timedOut) {
        error =
            "the X server on display \"" + name + "\" did not answer within " + seconds(timeout);
        return nullptr;
    }
    if (!c || xcb_connection_has_error(c)) {
        if (c) xcb_disconnect(c);
        error = !name.empty() ? "cannot open X display \"" + name + "\""
                              : "no X display (DISPLAY is not set)";
        return nullptr;
    }
    std::unique_ptr<XConnection> x(new XConnection());
    x->connection_ = c;
    x->timeout_ = timeout;
    {
        std::lock_guard lock(patience().mutex);
        x->patience_ = std::max(timeout, patience().bound);
        x->onSlow_ = patience().onSlow;
    }
    x->screenNumber_ = screenNumber;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
    if (!it.rem) {
        error = "the X display has no screen " + std::to_string(screenNumber);
        return nullptr;
    }
    x->screen_ = it.data;

    // The extensions' opcodes, which XCB would otherwise ask for with an
    // unbounded wait at their first request, and every atom, in one
    // pipelined batch; one bounded round trip brings all the answers in, so
    // the waits of the helpers below find them already there.
    for (xcb_extension_t* extension : {&xcb_randr_id, &xcb_input_id, &xcb_res_id}) {
        xcb_prefetch_extension_data(c, extension);
    }
    xcb_intern_atom_cookie_t* ewmhCookies = xcb_ewmh_init_atoms(c, &x->ewmh_);
    const std::string xsettings = "_XSETTINGS_S" + std::to_string(screenNumber);
    const std::array<const char*, 7> names{
        "_GTK_FRAME_EXTENTS", "_GTK_APPLICATION_ID", "_KDE_NET_WM_DESKTOP_FILE",
        "WM_CLIENT_LEADER",   xsettings.c_str(),     "_XSETTINGS_SETTINGS",
        "COMPOUND_TEXT"};
    std::array<xcb_intern_atom_cookie_t, 7> cookies{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        cookies[i] =
            xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    }
    if (!x->roundTrip()) {
        for (const auto& cookie : cookies) xcb_discard_reply(c, cookie.sequence);
        xcb_ewmh_init_atoms_replies(&x->ewmh_, ewmhCookies, nullptr);  // fails at once
        error = x->stalled_ ? "the X server on display \"" + name + "\" did not answer within " +
                                  seconds(timeout)
                            : "the X server did not answer the atom requests";
        return nullptr;
    }
    if (!xcb_ewmh_init_atoms_replies(&x->ewmh_, ewmhCookies, nullptr)) {
        error = "the X server did not answer the atom requests";
        return nullptr;
    }
    x->ewmhReady_ = true;
    std::array<xcb_atom_t*, 7> targets{&x->atoms_.gtkFrameExtents,    &x->atoms_.gtkApplicationId,
                                       &x->atoms_.kdeDesktopFile,     &x->atoms_.wmClientLeader,
                                       &x->atoms_.xsettingsSelection, &x->atoms_.xsettingsSettings,
                                       &x->atoms_.compoundText};
    for (std::size_t i = 0; i < cookies.size(); ++i) {
        const auto r = x->reply(xcb_intern_atom_reply, cookies[i]);
        if (r) *targets[i] = r->atom;
    }
    return x;
}

XConnection::~XConnection() {
    if (ewmhReady_) xcb_ewmh_connection_wipe(&ewmh_);
    if (connection_) xcb_disconnect(connection_);
}

bool XConnection::alive() {
    if (!stalled_.load() && !xcb_connection_has_error(connection_)) return true;
    if (!lostReported_.exchange(true) && onLost_) onLost_();
    return false;
}

Message XConnection::lostReason() const {
    if (stalled_.load())
        return {reasons::serverStalled,
                {secondsNumber(std::chrono::milliseconds(stalledAfter_.load()))}};
    return reasons::connectionLost;
}

void XConnection::stalled() {
    if (stalled_.exchange(true)) return;
    // Shutting the socket down (it stays open until XCB closes it) makes
    // every read see the end of the stream: XCB marks the connection broken
    // and event threads sleeping on it wake up.
    ::shutdown(xcb_get_file_descriptor(connection_), SHUT_RDWR);
    alive();
}

bool XConnection::socketHealthy() {
    if (xcb_connection_has_error(connection_)) return false;
    pollfd fd{xcb_get_file_descriptor(connection_), 0, 0};
    if (::poll(&fd, 1, 0) < 0) return false;
    return (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0;
}

bool XConnection::await(unsigned int sequence, void** reply, xcb_generic_error_t** error) {
    *reply = nullptr;
    *error = nullptr;
    if (stalled_.load()) return false;
    const auto started = std::chrono::steady_clock::now();
    auto deadline = started + timeout_;
    bool patient = false;
    // The server answered after all: whoever heard it was slow hears so.
    const auto answered = [this] {
        if (slow_.exchange(false) && onSlow_) onSlow_(false);
    };
    if (xcb_flush(connection_) <= 0) {
        alive();
        return false;
    }
    std::unique_lock lock(readMutex_);
    // A wait after new requests went out is one more round trip.
    if (const std::uint64_t written = xcb_total_written(connection_);
        written != writtenAtLastWait_) {
        writtenAtLastWait_ = written;
        roundTrips_.fetch_add(1);
    }
    for (;;) {
        if (!sleeping_) {
            if (xcb_poll_for_reply(connection_, sequence, reply, error)) {
                if (*reply || *error) {
                    lock.unlock();
                    answered();
                    return true;
                }
                lock.unlock();
                alive();  // the connection broke
                return false;
            }
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            // Past the time-out on an open socket: a slow server, waited for
            // up to the patience, and said so once.
            if (!patient && patience_ > timeout_ && socketHealthy()) {
                patient = true;
                deadline = started + patience_;
                if (!slow_.exchange(true) && onSlow_) {
                    lock.unlock();
                    onSlow_(true);
                    lock.lock();
                }
                continue;
            }
            lock.unlock();
            xcb_discard_reply(connection_, sequence);
            stalledAfter_.store((patient ? patience_ : timeout_).count());
            stalled();
            return false;
        }
        if (sleeping_) {
            woken_.wait_until(lock, deadline);
            continue;
        }
        sleeping_ = true;
        lock.unlock();
        pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
        ::poll(&fd, 1, static_cast<int>(left.count()));
        lock.lock();
        sleeping_ = false;
        woken_.notify_all();
    }
}

bool XConnection::roundTrip() {
    return reply(xcb_get_input_focus_reply, xcb_get_input_focus(connection_)) != nullptr;
}

bool XConnection::accepted(xcb_void_cookie_t cookie) {
    // After a round trip the outcome of the request is known, so the check
    // below does not wait.
    if (!roundTrip()) return false;
    return Error(xcb_request_check(connection_, cookie)) == nullptr;
}

Event XConnection::pollEvent() {
    std::lock_guard lock(readMutex_);
    return Event(sleeping_ ? xcb_poll_for_queued_event(connection_)
                           : xcb_poll_for_event(connection_));
}

xcb_get_property_cookie_t XConnection::requestProperty(xcb_window_t window, xcb_atom_t property,
                                                       xcb_atom_t type, std::uint32_t longs) {
    return xcb_get_property(connection_, 0, window, property, type, 0, longs);
}

Reply<xcb_get_property_reply_t> XConnection::property(xcb_get_property_cookie_t cookie) {
    auto r = reply(xcb_get_property_reply, cookie);
    if (!r) {
        alive();
        return nullptr;
    }
    if (r->type == XCB_ATOM_NONE) return nullptr;  // no such property
    return r;
}

std::vector<std::uint32_t> XConnection::cardinals(const xcb_get_property_reply_t* reply) {
    if (!reply || reply->format != 32) return {};
    const auto* data = static_cast<const std::uint32_t*>(
        xcb_get_property_value(const_cast<xcb_get_property_reply_t*>(reply)));
    const int count = xcb_get_property_value_length(reply) / 4;
    return std::vector<std::uint32_t>(data, data + count);
}

std::optional<std::string> XConnection::text(const xcb_get_property_reply_t* reply) {
    if (!reply || reply->format != 8) return std::nullopt;
    const char* data = static_cast<const char*>(
        xcb_get_property_value(const_cast<xcb_get_property_reply_t*>(reply)));
    std::string s(data, static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    // Some clients include the terminating zero in the property.
    while (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

}  // namespace tarvo::x11
