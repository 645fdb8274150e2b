// The moment a program's tray icon shows, for bench/resident_cost.sh: waits
// until the system tray has a host (the _NET_SYSTEM_TRAY_S0 selection has an
// owner), says "ready", then waits until a window of WM_CLASS instance
// INSTANCE leaves the root for the tray host (the host embeds the icon by
// reparenting it into a window of its own) and prints that moment's
// CLOCK_REALTIME in nanoseconds, as `date +%s%N` does.
//
//   tray_watch INSTANCE [SECONDS]     (default 30; exits 1 when they pass)
#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

xcb_connection_t* c;
xcb_window_t root;

xcb_window_t parentOf(xcb_window_t w) {
    auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    if (!tree) return XCB_WINDOW_NONE;
    const xcb_window_t parent = tree->parent;
    std::free(tree);
    return parent;
}

std::string instanceOf(xcb_window_t w) {
    auto* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr);
    if (!reply) return {};
    std::string value(static_cast<const char*>(xcb_get_property_value(reply)),
                      static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    std::free(reply);
    return value.substr(0, value.find('\0'));
}

bool trayHasHost(xcb_atom_t selection) {
    auto* reply = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
    std::free(reply);
    return owned;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tray_watch INSTANCE [SECONDS]\n");
        return 2;
    }
    const std::string instance = argv[1];
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(argc > 2 ? std::atoi(argv[2]) : 30);
    c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return 1;
    root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    const char* name = "_NET_SYSTEM_TRAY_S0";
    auto* atom = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t selection = atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(atom);

    bool ready = false;
    for (;;) {
        if (!ready && trayHasHost(selection)) {
            ready = true;
            std::printf("ready\n");
            std::fflush(stdout);
        }
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            const bool reparent = (e->response_type & 0x7f) == XCB_REPARENT_NOTIFY;
            const auto r = *reinterpret_cast<xcb_reparent_notify_event_t*>(e);
            std::free(e);
            if (!ready || !reparent || r.event != root || r.parent == root) continue;
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            // A window manager's frame is a child of the root; the tray
            // host's window lies deeper.
            if (parentOf(r.parent) == root || instanceOf(r.window) != instance) continue;
            std::printf("%lld%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
            return 0;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || xcb_connection_has_error(c)) return 1;
        // Until the host is there, its selection is looked at again now and then.
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(ready ? left.count() : std::min<long>(left.count(), 50)));
    }
}
