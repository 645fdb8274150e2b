// What the command line reads of the desktop: which window it may move, the
// window list with every fact a bug report needs, the monitors, and the sizes
// a client accepts. Everything in root coordinates, as X tools report them.
#include <xcb/xcb_icccm.h>

#include <algorithm>
#include <map>

#include "backends/x11/client_geometry.h"
#include "backends/x11/x11_desktop.h"

namespace tarvo::x11 {
namespace {

bool contains(const std::vector<xcb_atom_t>& atoms, xcb_atom_t atom) {
    return std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

}  // namespace

std::optional<xcb_window_t> X11Desktop::activeWindow() {
    const Operation operation(*this);
    refresh();
    const xcb_window_t active = facts_.root().active;
    if (active == XCB_WINDOW_NONE) return std::nullopt;
    return active;
}

WindowStatus X11Desktop::windowStatus(xcb_window_t window) {
    const Operation operation(*this);
    refresh();
    const RootFacts root = facts_.root();
    const auto c = facts_.client(window);
    if (!c || c->id == XCB_WINDOW_NONE) return WindowStatus::gone;
    if (std::find(root.clients.begin(), root.clients.end(), window) == root.clients.end()) {
        return WindowStatus::unmanaged;
    }
    if (!isNormal(*c) || c->transientFor != XCB_WINDOW_NONE) return WindowStatus::notNormal;
    if (contains(c->states, x_.ewmh()._NET_WM_STATE_HIDDEN)) return WindowStatus::minimized;
    return WindowStatus::normal;
}

std::optional<WindowReport> X11Desktop::reportWindow(xcb_window_t window) {
    const Operation operation(*this);
    refresh();
    auto c = facts_.client(window);
    if (!c || c->id == XCB_WINDOW_NONE) return std::nullopt;
    auto reports = report({std::move(*c)});
    return std::move(reports.front());
}

std::vector<WindowReport> X11Desktop::reportWindows() {
    const Operation operation(*this);
    refresh();
    std::vector<ClientFacts> normal;
    for (ClientFacts& c : facts_.clients(facts_.root().clients)) {
        if (c.id != XCB_WINDOW_NONE && isNormal(c) && c.transientFor == XCB_WINDOW_NONE) {
            normal.push_back(std::move(c));
        }
    }
    return report(std::move(normal));
}

std::vector<WindowReport> X11Desktop::report(std::vector<ClientFacts> clients) {
    const std::vector<ClientFacts>& normal = clients;
    // Applications are named once per process.
    std::map<Pid, std::string> apps;
    for (const ClientFacts& c : normal) {
        if (apps.count(c.pid)) continue;
        const auto app = runningApplication(c.pid);
        apps[c.pid] = app ? app->bundleIdentifier.value_or(app->localizedName) : std::string();
    }
    // Every window's requests go out before the first answer is read.
    struct Cookies {
        xcb_get_geometry_cookie_t geometry;
        xcb_translate_coordinates_cookie_t origin;
        xcb_get_property_cookie_t extents;
        xcb_get_property_cookie_t shadows;
    };
    std::vector<Cookies> cookies;
    cookies.reserve(normal.size());
    for (const ClientFacts& c : normal) {
        cookies.push_back(
            {xcb_get_geometry(x_.raw(), c.id),
             xcb_translate_coordinates(x_.raw(), c.id, x_.root(), 0, 0),
             x_.requestProperty(c.id, x_.ewmh()._NET_FRAME_EXTENTS, XCB_ATOM_CARDINAL, 4),
             x_.requestProperty(c.id, x_.atoms().gtkFrameExtents, XCB_ATOM_CARDINAL, 4)});
    }
    std::vector<WindowReport> reports;
    reports.reserve(normal.size());
    auto& e = x_.ewmh();
    for (std::size_t i = 0; i < normal.size(); ++i) {
        const ClientFacts& c = normal[i];
        WindowReport r;
        r.id = c.id;
        if (c.pid > 0) r.pid = c.pid;
        r.app = apps[c.pid];
        r.desktop = c.desktop;
        r.minimized = contains(c.states, e._NET_WM_STATE_HIDDEN);
        r.maximized = contains(c.states, e._NET_WM_STATE_MAXIMIZED_VERT) &&
                      contains(c.states, e._NET_WM_STATE_MAXIMIZED_HORZ);
        r.fullscreen = contains(c.states, e._NET_WM_STATE_FULLSCREEN);
        auto geometry = x_.reply(xcb_get_geometry_reply, cookies[i].geometry);
        auto origin = x_.reply(xcb_translate_coordinates_reply, cookies[i].origin);
        const auto extents = XConnection::cardinals(x_.property(cookies[i].extents).get());
        const auto gtk = XConnection::cardinals(x_.property(cookies[i].shadows).get());
        if (geometry && origin) {
            const Rect client{double(origin->dst_x), double(origin->dst_y), double(geometry->width),
                              double(geometry->height)};
            r.client = client;
            // The outer frame as every read of the desktop measures it: the
            // client and its border grown by the decorations, shrunk by the
            // shadows it draws itself; either left out when it cannot belong
            // to the window.
            const Insets decorations =
                frameDecorations(extents, client.width(), client.height(),
                                 {double(x_.rootWidth()), double(x_.rootHeight())});
            const Insets shadows = clientShadows(gtk, client.width(), client.height());
            const double border = geometry->border_width;
            r.frame =
                Rect{client.minX() - border - decorations.left + shadows.left,
                     client.minY() - border - decorations.top + shadows.top,
                     client.width() + 2 * border + decorations.horizontal() - shadows.horizontal(),
                     client.height() + 2 * border + decorations.vertical() - shadows.vertical()};
        }
        reports.push_back(std::move(r));
    }
    // Titles last: each is two property reads, asked for together.
    for (WindowReport& r : reports) {
        r.title = title(Element::window(0, r.id)).value_or("");
    }
    x_.alive();
    return reports;
}

std::vector<MonitorReport> X11Desktop::reportMonitors() {
    const Operation operation(*this);
    refresh();
    auto reply =
        x_.reply(xcb_randr_get_monitors_reply, xcb_randr_get_monitors(x_.raw(), x_.root(), 1));
    const Size root = rootSize();
    const std::optional<Rect> workArea = facts_.root().workArea;
    struct Named {
        xcb_get_atom_name_cookie_t name;
        Rect frame;
        bool primary;
    };
    std::vector<Named> named;
    if (reply) {
        for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem;
             xcb_randr_monitor_info_next(&it)) {
            const xcb_randr_monitor_info_t* m = it.data;
            // Cut to the root, as the monitors windows are placed on.
            const auto frame =
                clippedToRoot({double(m->x), double(m->y), double(m->width), double(m->height)},
                              root.width, root.height);
            if (!frame) continue;
            const Named n{xcb_get_atom_name(x_.raw(), m->name), *frame, m->primary != 0};
            // The primary monitor leads, as in `screens`.
            if (n.primary) {
                named.insert(named.begin(), n);
            } else {
                named.push_back(n);
            }
        }
    }
    std::vector<Strut> struts;
    for (const ClientFacts& c : facts_.clients(facts_.root().clients)) {
        if (c.strut) struts.push_back(*c.strut);
    }
    std::vector<MonitorReport> list;
    for (const Named& n : named) {
        MonitorReport m;
        if (auto atom = x_.reply(xcb_get_atom_name_reply, n.name)) {
            m.name.assign(xcb_get_atom_name_name(atom.get()),
                          static_cast<std::size_t>(xcb_get_atom_name_name_length(atom.get())));
        }
        m.frame = n.frame;
        m.primary = n.primary;
        m.usable = usableArea(n.frame, struts, root.width, root.height, workArea);
        list.push_back(std::move(m));
    }
    if (list.empty()) {
        // Without RandR monitors the root window is the one screen.
        const Rect whole{{0, 0}, root};
        list.push_back(
            {"", whole, usableArea(whole, struts, root.width, root.height, workArea), true});
    }
    return list;
}

std::optional<SizeHints> X11Desktop::sizeHints(xcb_window_t window) {
    xcb_size_hints_t hints{};
    if (!xcb_icccm_get_wm_normal_hints_reply(
            x_.raw(), xcb_icccm_get_wm_normal_hints(x_.raw(), window), &hints, nullptr)) {
        return std::nullopt;
    }
    SizeHints s;
    if (hints.flags & XCB_ICCCM_SIZE_HINT_P_MIN_SIZE) {
        s.minimum = {double(hints.min_width), double(hints.min_height)};
    }
    if (hints.flags & XCB_ICCCM_SIZE_HINT_P_MAX_SIZE) {
        s.maximum = {double(hints.max_width), double(hints.max_height)};
    }
    if (hints.flags & XCB_ICCCM_SIZE_HINT_P_RESIZE_INC) {
        s.increments = {double(hints.width_inc), double(hints.height_inc)};
    }
    if (hints.flags & XCB_ICCCM_SIZE_HINT_BASE_SIZE) {
        s.base = {double(hints.base_width), double(hints.base_height)};
    } else {
        // ICCCM: without a base size the minimum size stands in for it.
        s.base = s.minimum;
    }
    return s;
}

}  // namespace tarvo::x11
