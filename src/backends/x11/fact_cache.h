#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "backends/x11/desktop_entries.h"
#include "backends/x11/struts.h"
#include "backends/x11/x_connection.h"
#include "platform/element.h"

namespace tarvo::x11 {

// What the window manager and the client say about one top-level window,
// apart from its geometry.
struct ClientFacts {
    // XCB_WINDOW_NONE when the window no longer exists.
    xcb_window_t id = XCB_WINDOW_NONE;
    // The owning process; negative when only the client leader is known.
    Pid pid = 0;
    std::vector<xcb_atom_t> types;
    xcb_window_t transientFor = XCB_WINDOW_NONE;
    std::optional<std::uint32_t> desktop;
    std::vector<xcb_atom_t> states;
    WindowIdentity identity;
    std::optional<Strut> strut;
    // _NET_WM_NAME in UTF-8, else WM_NAME in whatever text type it has;
    // none when neither can be read.
    std::optional<std::string> title;
};

// Facts of the root window.
struct RootFacts {
    std::vector<xcb_window_t> clients;   // mapping order
    std::vector<xcb_window_t> stacking;  // bottom to top
    xcb_window_t active = XCB_WINDOW_NONE;
    std::uint32_t currentDesktop = 0;
    // _NET_WORKAREA of the current desktop, when the window manager sets one.
    std::optional<Rect> workArea;
};

// Remembers window and root properties between reads and forgets each as
// soon as the server says it changed. Every window read is selected for
// property and structure events before its properties are fetched, so no
// change can slip between the read and the notice.
//
// A read that starts with a round trip and takes in every notice the server
// sent before its answer sees the desktop exactly as the server has it.
// Thread-safe.
class FactCache {
  public:
    explicit FactCache(XConnection& x);

    // Applies one event read from the connection.
    void handle(const xcb_generic_event_t* event);

    RootFacts root();
    std::vector<ClientFacts> clients(const std::vector<xcb_window_t>& ids);
    std::optional<ClientFacts> client(xcb_window_t id);

  private:
    RootFacts fetchRoot();
    std::vector<ClientFacts> fetch(const std::vector<xcb_window_t>& ids);

    XConnection& x_;
    std::mutex mutex_;
    // Counts notices; a fetch that saw the count move while it ran may hold
    // stale facts and is not kept.
    std::uint64_t changes_ = 0;
    std::optional<RootFacts> root_;
    std::unordered_map<xcb_window_t, ClientFacts> clients_;
};

}  // namespace tarvo::x11
