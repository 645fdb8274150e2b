#pragma once

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include "backends/x11/reply.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::x11 {

// Atoms the EWMH helper library does not intern for us.
struct ExtraAtoms {
    xcb_atom_t gtkFrameExtents = XCB_ATOM_NONE;
    xcb_atom_t gtkApplicationId = XCB_ATOM_NONE;
    xcb_atom_t kdeDesktopFile = XCB_ATOM_NONE;
    xcb_atom_t wmClientLeader = XCB_ATOM_NONE;
    xcb_atom_t xsettingsSelection = XCB_ATOM_NONE;
    xcb_atom_t xsettingsSettings = XCB_ATOM_NONE;
};

// One connection to the X server, shared by every thread: XCB serializes
// requests itself, so reads from a background thread need no lock of ours.
// X errors (a window that vanished between two requests) surface as empty
// replies and never end the process; a lost connection is reported once
// through `onLost`.
class XConnection {
  public:
    // nullptr display name: $DISPLAY. Answers nullptr with a reason when
    // there is no usable server.
    static std::unique_ptr<XConnection> open(const char* displayName, std::string& error);
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    xcb_connection_t* raw() const { return connection_; }
    xcb_ewmh_connection_t& ewmh() { return ewmh_; }
    const ExtraAtoms& atoms() const { return atoms_; }
    xcb_window_t root() const { return screen_->root; }
    int screenNumber() const { return screenNumber_; }
    std::uint16_t rootWidth() const { return screen_->width_in_pixels; }
    std::uint16_t rootHeight() const { return screen_->height_in_pixels; }

    // Called once, from whichever thread notices, when the server is gone.
    void setOnLost(std::function<void()> onLost) { onLost_ = std::move(onLost); }
    // Whether the connection still works; reports a loss the first time.
    bool alive();

    void flush() { xcb_flush(connection_); }

    // Typed access to the reply of a get_property cookie.
    Reply<xcb_get_property_reply_t> property(xcb_get_property_cookie_t cookie);
    xcb_get_property_cookie_t requestProperty(xcb_window_t window, xcb_atom_t property,
                                              xcb_atom_t type = XCB_GET_PROPERTY_TYPE_ANY,
                                              std::uint32_t longs = 1024);

    static std::vector<std::uint32_t> cardinals(const xcb_get_property_reply_t* reply);
    static std::optional<std::string> text(const xcb_get_property_reply_t* reply);

  private:
    XConnection() = default;

    xcb_connection_t* connection_ = nullptr;
    const xcb_screen_t* screen_ = nullptr;
    int screenNumber_ = 0;
    xcb_ewmh_connection_t ewmh_{};
    bool ewmhReady_ = false;
    ExtraAtoms atoms_;
    std::function<void()> onLost_;
    std::atomic<bool> lostReported_{false};
};

}  // namespace tarvo::x11
