#include "backends/x11/x_connection.h"

#include <array>
#include <cstring>

namespace tarvo::x11 {

std::unique_ptr<XConnection> XConnection::open(const char* displayName, std::string& error) {
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(displayName, &screenNumber);
    if (!c || xcb_connection_has_error(c)) {
        if (c) xcb_disconnect(c);
        const char* name = displayName ? displayName : std::getenv("DISPLAY");
        error = name && *name ? "cannot open X display \"" + std::string(name) + "\""
                              : "no X display (DISPLAY is not set)";
        return nullptr;
    }
    std::unique_ptr<XConnection> x(new XConnection());
    x->connection_ = c;
    x->screenNumber_ = screenNumber;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
    if (!it.rem) {
        error = "the X display has no screen " + std::to_string(screenNumber);
        return nullptr;
    }
    x->screen_ = it.data;

    // Intern everything in one pipelined batch.
    xcb_intern_atom_cookie_t* ewmhCookies = xcb_ewmh_init_atoms(c, &x->ewmh_);
    const std::string xsettings = "_XSETTINGS_S" + std::to_string(screenNumber);
    const std::array<const char*, 6> names{"_GTK_FRAME_EXTENTS",       "_GTK_APPLICATION_ID",
                                           "_KDE_NET_WM_DESKTOP_FILE", "WM_CLIENT_LEADER",
                                           xsettings.c_str(),          "_XSETTINGS_SETTINGS"};
    std::array<xcb_intern_atom_cookie_t, 6> cookies{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        cookies[i] =
            xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    }
    if (!xcb_ewmh_init_atoms_replies(&x->ewmh_, ewmhCookies, nullptr)) {
        error = "the X server did not answer the atom requests";
        return nullptr;
    }
    x->ewmhReady_ = true;
    std::array<xcb_atom_t*, 6> targets{&x->atoms_.gtkFrameExtents,    &x->atoms_.gtkApplicationId,
                                       &x->atoms_.kdeDesktopFile,     &x->atoms_.wmClientLeader,
                                       &x->atoms_.xsettingsSelection, &x->atoms_.xsettingsSettings};
    for (std::size_t i = 0; i < cookies.size(); ++i) {
        const auto r = answer(c, xcb_intern_atom_reply, cookies[i]);
        if (r) *targets[i] = r->atom;
    }
    return x;
}

XConnection::~XConnection() {
    if (ewmhReady_) xcb_ewmh_connection_wipe(&ewmh_);
    if (connection_) xcb_disconnect(connection_);
}

bool XConnection::alive() {
    if (!xcb_connection_has_error(connection_)) return true;
    if (!lostReported_.exchange(true) && onLost_) onLost_();
    return false;
}

xcb_get_property_cookie_t XConnection::requestProperty(xcb_window_t window, xcb_atom_t property,
                                                       xcb_atom_t type, std::uint32_t longs) {
    return xcb_get_property(connection_, 0, window, property, type, 0, longs);
}

Reply<xcb_get_property_reply_t> XConnection::property(xcb_get_property_cookie_t cookie) {
    auto reply = answer(connection_, xcb_get_property_reply, cookie);
    if (!reply) {
        alive();
        return nullptr;
    }
    if (reply->type == XCB_ATOM_NONE) return nullptr;  // no such property
    return reply;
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
