#include "backends/x11/x11_desktop.h"

#include <unistd.h>
#include <xcb/xinput.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string_view>

#include "backends/x11/capability_reasons.h"
#include "backends/x11/client_geometry.h"
#include "backends/x11/window_manager_notes.h"
#include "backends/x11/xsettings.h"

namespace tarvo::x11 {
namespace {

bool contains(const std::vector<xcb_atom_t>& atoms, xcb_atom_t atom) {
    return std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

Rect shifted(const Rect& r, Point by) {
    return r.offsetBy(-by.x, -by.y);
}

// What the structure and property notices of a window we read tell us.
constexpr std::uint32_t windowNotices =
    XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;

// The decorations _NET_FRAME_EXTENTS declares for a client of this geometry,
// unless they cannot belong to it (see frameDecorations).
Insets decorationsOf(XConnection& x, const std::vector<std::uint32_t>& extents,
                     const xcb_get_geometry_reply_t& geometry) {
    return frameDecorations(extents, geometry.width, geometry.height,
                            {double(x.rootWidth()), double(x.rootHeight())});
}

constexpr const char* dialogSubrole = "AXDialog";
constexpr const char* otherSubrole = "AXUnknown";

}  // namespace

struct X11Desktop::FrameRequest {
    xcb_window_t window;
    xcb_get_geometry_cookie_t geometry;
    xcb_translate_coordinates_cookie_t root;
    xcb_get_property_cookie_t extents;
    xcb_get_property_cookie_t gtk;
};

X11Desktop::X11Desktop(XConnection& x) : X11Desktop(x, std::nullopt) {}

X11Desktop::X11Desktop(XConnection& x, DesktopEntries entries)
    : X11Desktop(x, std::optional<DesktopEntries>(std::move(entries))) {}

X11Desktop::X11Desktop(XConnection& x, std::optional<DesktopEntries> entries)
    : x_(x),
      entries_(std::move(entries)),
      facts_(x),
      ownPid_(static_cast<Pid>(getpid())),
      probesAnswered_(readServerFeatures()),
      windowManager_(x, probesAnswered_, [this] { pumpEvents(); }),
      placements_(
          x,
          [this](const std::vector<xcb_window_t>& stacking) { return readPlacements(stacking); }),
      shapes_(x),
      rootSize_{double(x.rootWidth()), double(x.rootHeight())} {
    // The monitors are kept between operations; RandR tells of changes to
    // outputs and CRTCs, and the root's configure of a monitor set or
    // deleted (FactCache selects the root's structure notices).
    if (const auto* randr = xcb_get_extension_data(x_.raw(), &xcb_randr_id);
        randr && randr->present) {
        randrEvents_ = randr->first_event;
        xcb_randr_select_input(x_.raw(), x_.root(),
                               XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE |
                                   XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE |
                                   XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE);
        x_.flush();
    }
}

bool X11Desktop::readServerFeatures() {
    // Both in one round trip.
    const auto version = xcb_input_xi_query_version(x_.raw(), 2, 4);
    const auto supported =
        x_.requestProperty(x_.root(), x_.ewmh()._NET_SUPPORTED, XCB_ATOM_ATOM, 1024);
    if (auto reply = x_.reply(xcb_input_xi_query_version_reply, version)) {
        xinputMajor_ = reply->major_version;
        xinputMinor_ = reply->minor_version;
    }
    // Whether the window manager answers frame-extents requests, which is
    // how a read learns that it has applied our writes.
    return contains(XConnection::cardinals(x_.property(supported).get()),
                    x_.ewmh()._NET_REQUEST_FRAME_EXTENTS);
}

const DesktopEntries& X11Desktop::entries() {
    std::lock_guard lock(entriesMutex_);
    if (!entries_) entries_ = DesktopEntries::installed();
    return *entries_;
}

// ---- Reading the desktop ---------------------------------------------------

void X11Desktop::beginOperation() {
    std::lock_guard lock(operationsMutex_);
    ++operations_[std::this_thread::get_id()].depth;
}

void X11Desktop::endOperation() {
    OperationState ended;
    {
        std::lock_guard lock(operationsMutex_);
        const auto it = operations_.find(std::this_thread::get_id());
        if (it == operations_.end() || --it->second.depth > 0) return;
        ended = std::move(it->second);
        operations_.erase(it);
    }
    // The operation's writes go out as it ends, one request per window.
    sendWrites(ended);
}

X11Desktop::OperationState* X11Desktop::operation() {
    // Only this thread adds or removes its own entry, so the pointer stays
    // good until it ends the operation.
    std::lock_guard lock(operationsMutex_);
    const auto it = operations_.find(std::this_thread::get_id());
    return it == operations_.end() ? nullptr : &it->second;
}

void X11Desktop::noteWrite() {
    if (OperationState* op = operation()) {
        // What the window manager makes of the write shows only to a read
        // that asks again.
        op->synced = false;
        op->frames.clear();
    }
}

void X11Desktop::refresh() {
    OperationState* op = operation();
    // A read after a write of the same operation sees the write.
    if (op) sendWrites(*op);
    if (op && op->synced) {
        pumpEvents();
        return;
    }
    // The monitors' answer is the round trip: every notice the server sent
    // before it is taken in with it.
    std::uint64_t seen;
    {
        std::lock_guard lock(monitorsMutex_);
        seen = monitorNotices_;
    }
    takeMonitors(requestMonitors(), seen);
    if (op) op->synced = true;
}

void X11Desktop::pumpEvents() {
    const auto now = std::chrono::steady_clock::now();
    while (const Event event = x_.pollEvent()) {
        facts_.handle(event.get());
        windowManager_.handle(*event, now);
        placements_.handle(*event);
        shapes_.handle(*event);
        handleMonitorNotice(*event);
    }
    x_.alive();
}

void X11Desktop::handleMonitorNotice(const xcb_generic_event_t& event) {
    const std::uint8_t type = event.response_type & 0x7f;
    const bool randr =
        randrEvents_ != 0 && (type == randrEvents_ + XCB_RANDR_SCREEN_CHANGE_NOTIFY ||
                              type == randrEvents_ + XCB_RANDR_NOTIFY);
    const bool root =
        type == XCB_CONFIGURE_NOTIFY &&
        reinterpret_cast<const xcb_configure_notify_event_t&>(event).window == x_.root();
    if (!randr && !root) return;
    std::lock_guard lock(monitorsMutex_);
    ++monitorNotices_;
    monitors_.reset();
    if (root) {
        const auto& e = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
        rootSize_ = {double(e.width), double(e.height)};
    }
}

std::vector<X11Desktop::Monitor> X11Desktop::takeMonitors(MonitorsRequest request,
                                                          std::uint64_t seen) {
    auto list = monitors(request);
    std::lock_guard lock(monitorsMutex_);
    // A notice taken in while they were read may describe a change after
    // them: they serve this read only.
    if (monitorNotices_ == seen && x_.alive()) monitors_ = list;
    return list;
}

std::vector<X11Desktop::Monitor> X11Desktop::monitors() {
    std::uint64_t seen;
    {
        std::lock_guard lock(monitorsMutex_);
        if (monitors_) return *monitors_;
        seen = monitorNotices_;
    }
    return takeMonitors(requestMonitors(), seen);
}

Size X11Desktop::rootSize() {
    std::lock_guard lock(monitorsMutex_);
    return rootSize_;
}

X11Desktop::MonitorsRequest X11Desktop::requestMonitors() {
    return {xcb_randr_get_monitors(x_.raw(), x_.root(), 1)};
}

std::vector<X11Desktop::Monitor> X11Desktop::monitors(MonitorsRequest request) {
    std::vector<Monitor> list;
    auto reply = x_.reply(xcb_randr_get_monitors_reply, request.monitors);
    // The notices sent before the answer, a resize of the root among them,
    // are taken in before the monitors are cut to it.
    pumpEvents();
    const Size root = rootSize();
    if (reply) {
        for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem;
             xcb_randr_monitor_info_next(&it)) {
            const xcb_randr_monitor_info_t* m = it.data;
            const auto frame =
                clippedToRoot({double(m->x), double(m->y), double(m->width), double(m->height)},
                              root.width, root.height);
            if (!frame) continue;
            Monitor monitor{*frame, m->primary != 0};
            // The primary monitor leads; without one the server's first does.
            if (monitor.primary) {
                list.insert(list.begin(), monitor);
            } else {
                list.push_back(monitor);
            }
        }
    }
    if (list.empty()) {
        x_.alive();
        list.push_back({{0, 0, root.width, root.height}, true});
    }
    return list;
}

Point X11Desktop::accessibilityOrigin() {
    const Operation operation(*this);
    refresh();
    const Rect primary = monitors().front().frame;
    return {primary.minX(), primary.minY()};
}

X11Desktop::FrameRequest X11Desktop::requestFrame(xcb_window_t window) {
    xcb_connection_t* c = x_.raw();
    return {window, xcb_get_geometry(c, window),
            xcb_translate_coordinates(c, window, x_.root(), 0, 0),
            x_.requestProperty(window, x_.ewmh()._NET_FRAME_EXTENTS, XCB_ATOM_CARDINAL, 4),
            x_.requestProperty(window, x_.atoms().gtkFrameExtents, XCB_ATOM_CARDINAL, 4)};
}

std::optional<Rect> X11Desktop::collectFrame(const FrameRequest& r,
                                             std::optional<std::uint64_t> shapeNotices) {
    auto geometry = x_.reply(xcb_get_geometry_reply, r.geometry);
    auto root = x_.reply(xcb_translate_coordinates_reply, r.root);
    const auto extents = XConnection::cardinals(x_.property(r.extents).get());
    const auto gtk = XConnection::cardinals(x_.property(r.gtk).get());
    if (!geometry || !root) {
        x_.alive();
        return std::nullopt;
    }
    const Insets decorations = decorationsOf(x_, extents, *geometry);
    if (shapeNotices) {
        // What a write of this window needs, read anyway: kept for the
        // writes that follow.
        pumpEvents();
        shapes_.keep(r.window,
                     {double(geometry->width), double(geometry->height),
                      double(geometry->border_width), decorations, gtk},
                     *shapeNotices);
    }
    const Insets shadows = clientShadows(gtk, geometry->width, geometry->height);
    // The outer frame: the client grown by the window manager's decorations
    // and shrunk by the shadows a client draws around itself.
    const double border = geometry->border_width;
    const double x = root->dst_x - border - decorations.left + shadows.left;
    const double y = root->dst_y - border - decorations.top + shadows.top;
    const double w = geometry->width + 2 * border + decorations.horizontal() - shadows.horizontal();
    const double h = geometry->height + 2 * border + decorations.vertical() - shadows.vertical();
    return Rect{x, y, w, h};
}

std::optional<Rect> X11Desktop::outerFrame(xcb_window_t window) {
    OperationState* op = operation();
    if (op) sendWrites(*op);
    windowManager_.await(window);
    if (op) {
        if (const auto it = op->frames.find(window); it != op->frames.end()) return it->second;
    }
    // The operation's round trip goes with the frame's requests; a window
    // read for the first time is asked for its notices first.
    std::optional<std::uint64_t> seenMonitors;
    std::optional<MonitorsRequest> monitorsCookie;
    if (!op || !op->synced) {
        std::lock_guard lock(monitorsMutex_);
        seenMonitors = monitorNotices_;
        monitorsCookie = requestMonitors();
    }
    std::optional<std::uint64_t> shapeNotices;
    if (!shapes_.find(window)) {
        shapeNotices = shapes_.notices();
        xcb_change_window_attributes(x_.raw(), window, XCB_CW_EVENT_MASK, &windowNotices);
    }
    const FrameRequest request = requestFrame(window);
    if (monitorsCookie) {
        takeMonitors(*monitorsCookie, *seenMonitors);
        if (op) op->synced = true;
    }
    const auto frame = collectFrame(request, shapeNotices);
    if (op) op->frames[window] = frame;
    return frame;
}

std::optional<WindowShape> X11Desktop::shape(xcb_window_t window) {
    pumpEvents();
    if (auto kept = shapes_.find(window)) return kept;
    const std::uint64_t seen = shapes_.notices();
    xcb_connection_t* c = x_.raw();
    // Notices first, so no change after these reads goes unheard.
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &windowNotices);
    const auto geometryCookie = xcb_get_geometry(c, window);
    const auto extentsCookie =
        x_.requestProperty(window, x_.ewmh()._NET_FRAME_EXTENTS, XCB_ATOM_CARDINAL, 4);
    const auto gtkCookie =
        x_.requestProperty(window, x_.atoms().gtkFrameExtents, XCB_ATOM_CARDINAL, 4);
    const auto geometry = x_.reply(xcb_get_geometry_reply, geometryCookie);
    const auto extents = XConnection::cardinals(x_.property(extentsCookie).get());
    const auto gtk = XConnection::cardinals(x_.property(gtkCookie).get());
    if (!geometry) return std::nullopt;  // gone
    const Insets decorations = decorationsOf(x_, extents, *geometry);
    const WindowShape read{double(geometry->width), double(geometry->height),
                           double(geometry->border_width), decorations, gtk};
    pumpEvents();
    shapes_.keep(window, read, seen);
    return read;
}

std::optional<ClientFacts> X11Desktop::client(const Element& element) {
    if (element.kind != Element::Kind::window) return std::nullopt;
    const Operation operation(*this);
    refresh();
    auto c = facts_.client(static_cast<xcb_window_t>(element.id));
    if (!c || c->id == XCB_WINDOW_NONE || c->pid != element.pid) return std::nullopt;
    return c;
}

std::optional<Element> X11Desktop::windowElement(xcb_window_t client) {
    const Operation operation(*this);
    refresh();
    const auto c = facts_.client(client);
    if (!c || c->id == XCB_WINDOW_NONE) return std::nullopt;
    return Element::window(c->pid, client);
}

bool X11Desktop::isNormal(const ClientFacts& c) {
    // A window that names no type is normal unless it belongs to another.
    return c.types.empty() ? c.transientFor == XCB_WINDOW_NONE
                           : c.types.front() == x_.ewmh()._NET_WM_WINDOW_TYPE_NORMAL;
}

// ---- Writes that the window manager applies --------------------------------

void X11Desktop::clearMaximized(xcb_window_t window) {
    auto& e = x_.ewmh();
    const auto c = facts_.client(window);
    if (!c) return;
    // Window managers ignore moves of maximized or full-screen windows.
    if (contains(c->states, e._NET_WM_STATE_MAXIMIZED_VERT) ||
        contains(c->states, e._NET_WM_STATE_MAXIMIZED_HORZ)) {
        xcb_ewmh_request_change_wm_state(
            &e, x_.screenNumber(), window, XCB_EWMH_WM_STATE_REMOVE, e._NET_WM_STATE_MAXIMIZED_VERT,
            e._NET_WM_STATE_MAXIMIZED_HORZ, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
    }
    if (contains(c->states, e._NET_WM_STATE_FULLSCREEN)) {
        xcb_ewmh_request_change_wm_state(&e, x_.screenNumber(), window, XCB_EWMH_WM_STATE_REMOVE,
                                         e._NET_WM_STATE_FULLSCREEN, XCB_ATOM_NONE,
                                         XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
    }
}

// ---- Accessibility ---------------------------------------------------------

Element X11Desktop::application(Pid pid) {
    return Element::application(pid);
}

std::optional<Element> X11Desktop::elementAt(Point point) {
    const Operation operation(*this);
    refresh();
    const auto stacking = facts_.root().stacking;
    const std::vector<Placement> placed = placements_.placements(stacking);
    const Rect primary = monitors().front().frame;
    const Point rootPoint{point.x + primary.minX(), point.y + primary.minY()};
    const auto hit = std::find_if(placed.rbegin(), placed.rend(), [&](const Placement& p) {
        return p.viewable && p.frame && p.frame->contains(rootPoint);
    });
    if (hit == placed.rend()) return std::nullopt;
    const auto c = facts_.client(hit->window);
    if (!c || c->id == XCB_WINDOW_NONE) return std::nullopt;
    return Element::window(c->pid, hit->window);
}

std::vector<Placement> X11Desktop::readPlacements(const std::vector<xcb_window_t>& published) {
    // What the pointer hits is what the server stacks on top, whatever order
    // the window manager published.
    const std::vector<xcb_window_t> stacking = serverStacking(x_, published);
    // One pipelined batch for every client. Notices of changes are asked for
    // first, so a change after these reads cannot go unheard; the frames are
    // watched through the root window.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    std::vector<xcb_get_window_attributes_cookie_t> attributes;
    std::vector<FrameRequest> frames;
    attributes.reserve(stacking.size());
    frames.reserve(stacking.size());
    for (xcb_window_t id : stacking) {
        xcb_change_window_attributes(x_.raw(), id, XCB_CW_EVENT_MASK, &mask);
        attributes.push_back(xcb_get_window_attributes(x_.raw(), id));
        frames.push_back(requestFrame(id));
    }
    std::vector<Placement> placed;
    placed.reserve(stacking.size());
    for (std::size_t k = 0; k < stacking.size(); ++k) {
        auto attrs = x_.reply(xcb_get_window_attributes_reply, attributes[k]);
        placed.push_back({stacking[k], collectFrame(frames[k]),
                          attrs && attrs->map_state == XCB_MAP_STATE_VIEWABLE});
    }
    // A notice the server sent before these answers is queued by now.
    pumpEvents();
    return placed;
}

std::optional<Pid> X11Desktop::pid(const Element& element) {
    if (element.kind == Element::Kind::systemWide) return std::nullopt;
    return element.pid;
}

std::optional<Point> X11Desktop::position(const Element& element) {
    if (element.kind != Element::Kind::window) return std::nullopt;
    const auto window = static_cast<xcb_window_t>(element.id);
    const Operation operation(*this);
    const auto frame = outerFrame(window);
    refresh();
    const Rect primary = monitors().front().frame;
    if (!frame) return std::nullopt;
    return Point{frame->minX() - primary.minX(), frame->minY() - primary.minY()};
}

std::optional<Size> X11Desktop::size(const Element& element) {
    if (element.kind != Element::Kind::window) return std::nullopt;
    const Operation operation(*this);
    const auto frame = outerFrame(static_cast<xcb_window_t>(element.id));
    if (!frame) return std::nullopt;
    return frame->size;
}

std::optional<Element> X11Desktop::focusedWindow(const Element& app) {
    if (app.kind != Element::Kind::application) return std::nullopt;
    const Operation operation(*this);
    refresh();
    const RootFacts root = facts_.root();
    const auto clients = facts_.clients(root.stacking);
    for (const ClientFacts& c : clients) {
        if (c.id == root.active && c.pid == app.pid) return Element::window(c.pid, c.id);
    }
    // Not in front: the application's topmost window is the one it would
    // bring forward.
    for (auto it = clients.rbegin(); it != clients.rend(); ++it) {
        if (it->id != XCB_WINDOW_NONE && it->pid == app.pid &&
            !contains(it->states, x_.ewmh()._NET_WM_STATE_HIDDEN)) {
            return Element::window(it->pid, it->id);
        }
    }
    return std::nullopt;
}

std::optional<std::vector<Element>> X11Desktop::windows(const Element& app) {
    if (app.kind != Element::Kind::application) return std::nullopt;
    const Operation operation(*this);
    refresh();
    std::vector<Element> list;
    for (const ClientFacts& c : facts_.clients(facts_.root().clients)) {
        if (c.id != XCB_WINDOW_NONE && c.pid == app.pid)
            list.push_back(Element::window(c.pid, c.id));
    }
    return list;
}

std::optional<std::string> X11Desktop::subrole(const Element& element) {
    const Operation operation(*this);
    const auto c = client(element);
    if (!c) return std::nullopt;
    auto& e = x_.ewmh();
    if (!isNormal(*c)) {
        const bool dialog = c->types.empty() ? c->transientFor != XCB_WINDOW_NONE
                                             : c->types.front() == e._NET_WM_WINDOW_TYPE_DIALOG;
        return std::string(dialog ? dialogSubrole : otherSubrole);
    }
    if (c->transientFor != XCB_WINDOW_NONE) return std::string(dialogSubrole);
    const RootFacts root = facts_.root();
    if (std::find(root.clients.begin(), root.clients.end(), c->id) == root.clients.end()) {
        return std::string(otherSubrole);  // not managed
    }
    // A window on another virtual desktop is not one the user can see or
    // arrange now.
    if (c->desktop && *c->desktop != 0xFFFFFFFFu && *c->desktop != root.currentDesktop) {
        return std::string(otherSubrole);
    }
    return std::string(AXValue::standardWindow);
}

std::optional<bool> X11Desktop::minimized(const Element& window) {
    const auto c = client(window);
    if (!c) return std::nullopt;
    return contains(c->states, x_.ewmh()._NET_WM_STATE_HIDDEN);
}

std::optional<std::string> X11Desktop::role(const Element& element) {
    switch (element.kind) {
        case Element::Kind::window:
            return std::string(AXValue::windowRole);
        case Element::Kind::application:
            return std::string("AXApplication");
        default:
            return std::nullopt;
    }
}

std::optional<Element> X11Desktop::containingWindow(const Element& element) {
    if (element.kind == Element::Kind::window) return element;
    return std::nullopt;
}

std::optional<std::string> X11Desktop::title(const Element& element) {
    if (element.kind != Element::Kind::window) return std::nullopt;
    const Operation operation(*this);
    refresh();
    // Kept with the window's other properties until it changes one.
    const auto c = facts_.client(static_cast<xcb_window_t>(element.id));
    if (!c || c->id == XCB_WINDOW_NONE) return std::nullopt;
    return c->title;
}

std::optional<bool> X11Desktop::enhancedUserInterface(const Element&) {
    // No such switch exists for X clients.
    return std::nullopt;
}

void X11Desktop::setEnhancedUserInterface(const Element&, bool) {}

void X11Desktop::setPosition(const Element& element, Point p) {
    if (element.kind != Element::Kind::window || !std::isfinite(p.x) || !std::isfinite(p.y)) return;
    const auto window = static_cast<xcb_window_t>(element.id);
    const Operation operation(*this);
    // What a write needs is kept from earlier reads and follows the
    // window's notices. The first write of a move looks once whether a notice
    // is on its way (the window manager may have just decorated the window);
    // the writes that follow while it moves (an animation's steps) wait for
    // no answer.
    if (!windowManager_.writing(window)) refresh();
    const auto s = shape(window);
    if (!s) return;  // gone
    const Rect primary = monitors().front().frame;
    const Insets shadows = clientShadows(s->shadows, s->width, s->height);
    clearMaximized(window);
    windowManager_.noteWrite(window);
    noteWrite();
    // North-west gravity: the position names the outer frame's top-left
    // corner, decorations included. Client-side shadows lie outside it. The
    // whole frame, decorations included, stays within X's coordinates.
    const double border = 2.0 * s->border;
    const double frameWidth = s->width + border + s->decorations.horizontal();
    const double frameHeight = s->height + border + s->decorations.vertical();
    pendingWrite(window).position = {
        frameCoordinate(p.x + primary.minX() - shadows.left, frameWidth),
        frameCoordinate(p.y + primary.minY() - shadows.top, frameHeight)};
}

void X11Desktop::setSize(const Element& element, Size size) {
    if (element.kind != Element::Kind::window || !std::isfinite(size.width) ||
        !std::isfinite(size.height)) {
        return;
    }
    const auto window = static_cast<xcb_window_t>(element.id);
    const Operation operation(*this);
    if (!windowManager_.writing(window)) refresh();
    const auto s = shape(window);
    if (!s) return;  // gone
    const Insets shadows = clientShadows(s->shadows, s->width, s->height);
    clearMaximized(window);
    windowManager_.noteWrite(window);
    noteWrite();
    // The outer size holds the client's own border once (a window manager
    // that does not reparent, or keeps a border on its clients, leaves it
    // there), as it holds the decorations.
    const double border = 2.0 * s->border;
    pendingWrite(window).size = {
        clientLength(size.width, border + s->decorations.horizontal(), shadows.horizontal()),
        clientLength(size.height, border + s->decorations.vertical(), shadows.vertical())};
}

X11Desktop::PendingWrite& X11Desktop::pendingWrite(xcb_window_t window) {
    // Every write runs inside an operation (its own, at least).
    OperationState* op = operation();
    auto [it, added] = op->writes.try_emplace(window);
    if (added) op->writeOrder.push_back(window);
    return it->second;
}

void X11Desktop::sendWrites(OperationState& op) {
    if (op.writeOrder.empty()) return;
    for (xcb_window_t window : op.writeOrder) {
        const PendingWrite& w = op.writes[window];
        std::uint32_t flags = 0;
        if (w.position) flags |= XCB_EWMH_MOVERESIZE_WINDOW_X | XCB_EWMH_MOVERESIZE_WINDOW_Y;
        if (w.size) flags |= XCB_EWMH_MOVERESIZE_WINDOW_WIDTH | XCB_EWMH_MOVERESIZE_WINDOW_HEIGHT;
        // Where the client lands when the window manager takes the request
        // as it is: the frame's corner moved in by the decorations and the
        // border. Without a
        // kept shape, the probe alone says when the write is done.
        if (const auto s = shapes_.find(window)) {
            WindowManagerBarrier::Expected expected;
            expected.size = w.size;
            if (w.position) {
                const auto inset = [&](double decoration) {
                    return static_cast<std::int32_t>(decoration + s->border);
                };
                expected.position = {w.position->first + inset(s->decorations.left),
                                     w.position->second + inset(s->decorations.top)};
            }
            windowManager_.expect(window, expected);
        }
        // One request for the frame: the window manager places and sizes
        // the window at once, as for a position and a size sent apart.
        xcb_ewmh_request_moveresize_window(
            &x_.ewmh(), x_.screenNumber(), window, XCB_GRAVITY_NORTH_WEST,
            XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
            static_cast<xcb_ewmh_moveresize_window_opt_flags_t>(flags),
            w.position ? static_cast<std::uint32_t>(w.position->first) : 0,
            w.position ? static_cast<std::uint32_t>(w.position->second) : 0,
            w.size ? w.size->first : 0, w.size ? w.size->second : 0);
    }
    op.writes.clear();
    op.writeOrder.clear();
    x_.flush();
}

X11Desktop::ClientSize X11Desktop::clientSize(xcb_window_t window, Size outer,
                                              xcb_size_hints_t* hints) {
    if (OperationState* op = operation()) sendWrites(*op);
    xcb_connection_t* c = x_.raw();
    const auto geometryCookie = xcb_get_geometry(c, window);
    const auto extentsCookie =
        x_.requestProperty(window, x_.ewmh()._NET_FRAME_EXTENTS, XCB_ATOM_CARDINAL, 4);
    const auto gtkCookie =
        x_.requestProperty(window, x_.atoms().gtkFrameExtents, XCB_ATOM_CARDINAL, 4);
    std::optional<xcb_get_property_cookie_t> hintsCookie;
    if (hints != nullptr) hintsCookie = xcb_icccm_get_wm_normal_hints(c, window);
    const auto geometry = answer(c, xcb_get_geometry_reply, geometryCookie);
    const auto extents = XConnection::cardinals(x_.property(extentsCookie).get());
    const auto gtk = XConnection::cardinals(x_.property(gtkCookie).get());
    if (hintsCookie) {
        xcb_generic_error_t* error = nullptr;
        if (xcb_icccm_get_wm_normal_hints_reply(c, *hintsCookie, hints, &error) == 0) {
            *hints = xcb_size_hints_t{};  // none: any size is taken
        }
        std::free(error);
    }
    ClientSize size;
    if (!geometry) return size;
    const Insets decorations = decorationsOf(x_, extents, *geometry);
    const Insets shadows = clientShadows(gtk, geometry->width, geometry->height);
    // The client's own border lies outside its size, as the decorations do.
    const double border = 2.0 * geometry->border_width;
    size.known = true;
    size.width = clientLength(outer.width, border + decorations.horizontal(), shadows.horizontal());
    size.height = clientLength(outer.height, border + decorations.vertical(), shadows.vertical());
    // What a read adds back to a client size to give the outer frame.
    size.outerExtra = {
        2.0 * geometry->border_width + decorations.horizontal() - shadows.horizontal(),
        2.0 * geometry->border_width + decorations.vertical() - shadows.vertical()};
    return size;
}

std::optional<Size> X11Desktop::acceptedSize(const Element& element, Size requested) {
    if (element.kind != Element::Kind::window || !std::isfinite(requested.width) ||
        !std::isfinite(requested.height)) {
        return std::nullopt;
    }
    xcb_size_hints_t hints{};
    const ClientSize request = clientSize(static_cast<xcb_window_t>(element.id), requested, &hints);
    if (!request.known) return std::nullopt;
    const Size client =
        constrainedClientSize({double(request.width), double(request.height)}, hints);
    return Size{client.width + request.outerExtra.width, client.height + request.outerExtra.height};
}

void X11Desktop::raise(const Element& element) {
    if (element.kind != Element::Kind::window) return;
    xcb_ewmh_request_change_active_window(
        &x_.ewmh(), x_.screenNumber(), static_cast<xcb_window_t>(element.id),
        XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, XCB_CURRENT_TIME, XCB_WINDOW_NONE);
    x_.flush();
}

Capability X11Desktop::capability() {
    // Under Wayland this connection reaches only the compatibility server,
    // which shows none of the native applications' windows.
    if (const char* type = std::getenv("XDG_SESSION_TYPE");
        type != nullptr && std::string_view(type) == "wayland") {
        return {reasons::wayland};
    }
    // A round trip, so a connection the server has closed shows as lost.
    const Operation operation(*this);
    refresh();
    if (!x_.alive()) return {x_.lostReason()};
    if (!hasXInput2()) {
        return {reasons::noXInput};
    }
    if (auto gap = windowManagerGap()) return {std::move(gap)};
    return {};
}

Capability X11Desktop::requestAccess() {
    // Every X client may arrange windows: there is no permission to ask for,
    // only pieces of the desktop that the user has to provide.
    return capability();
}

std::optional<Message> X11Desktop::windowManagerGap() {
    // An EWMH window manager names a window of its own on the root and on
    // that window itself; a stale root property outlives a crashed one.
    auto checkWindow = [this](xcb_window_t window) -> xcb_window_t {
        const auto ids = XConnection::cardinals(
            x_.property(x_.requestProperty(window, x_.ewmh()._NET_SUPPORTING_WM_CHECK,
                                           XCB_ATOM_WINDOW, 1))
                .get());
        return ids.empty() ? xcb_window_t{XCB_WINDOW_NONE} : static_cast<xcb_window_t>(ids.front());
    };
    const xcb_window_t wm = checkWindow(x_.root());
    if (wm == XCB_WINDOW_NONE || checkWindow(wm) != wm) {
        return reasons::noWindowManager;
    }
    const auto supportedReply =
        x_.property(x_.requestProperty(x_.root(), x_.ewmh()._NET_SUPPORTED, XCB_ATOM_ATOM, 4096));
    if (!supportedReply || supportedReply->type == XCB_ATOM_NONE) {
        // A manager that names a live check window and lists nothing at all
        // has had its list taken away: a manager that is replaced deletes
        // _NET_SUPPORTED as it leaves (openbox does), after its successor
        // has set its own. Nothing says what it lacks, so nothing is said;
        // a move it does not make is reported by the command that asked.
        // Whether it answers probes is unknown, so reads wait the short way.
        windowManager_.setProbesAnswered(false);
        return std::nullopt;
    }
    const auto supported = XConnection::cardinals(supportedReply.get());
    // Another manager may have taken over since the last look: whether
    // reads can ask it if our writes are applied is its own trait.
    windowManager_.setProbesAnswered(contains(supported, x_.ewmh()._NET_REQUEST_FRAME_EXTENTS));
    const std::pair<xcb_atom_t, const char*> needed[] = {
        {x_.ewmh()._NET_MOVERESIZE_WINDOW, "_NET_MOVERESIZE_WINDOW"},
        {x_.ewmh()._NET_ACTIVE_WINDOW, "_NET_ACTIVE_WINDOW"},
    };
    for (const auto& [atom, name] : needed) {
        if (std::find(supported.begin(), supported.end(), atom) == supported.end()) {
            const auto wmName = XConnection::text(
                x_.property(x_.requestProperty(wm, x_.ewmh()._NET_WM_NAME, x_.ewmh().UTF8_STRING))
                    .get());
            if (wmName && !wmName->empty()) {
                return Message{reasons::namedHintUnsupported, {*wmName, name}};
            }
            return Message{reasons::hintUnsupported, {name}};
        }
    }
    return std::nullopt;
}

std::optional<Message> X11Desktop::edgeDragConflict() {
    // Both root properties in one round trip, then the manager's name.
    const auto checkCookie =
        x_.requestProperty(x_.root(), x_.ewmh()._NET_SUPPORTING_WM_CHECK, XCB_ATOM_WINDOW, 1);
    const auto desktopsCookie =
        x_.requestProperty(x_.root(), x_.ewmh()._NET_NUMBER_OF_DESKTOPS, XCB_ATOM_CARDINAL, 1);
    const auto ids = XConnection::cardinals(x_.property(checkCookie).get());
    const auto desktops = XConnection::cardinals(x_.property(desktopsCookie).get());
    if (ids.empty()) return std::nullopt;
    const auto name = XConnection::text(
        x_.property(x_.requestProperty(ids.front(), x_.ewmh()._NET_WM_NAME, x_.ewmh().UTF8_STRING))
            .get());
    if (!name) return std::nullopt;
    const bool severalDesktops = !desktops.empty() && desktops.front() > 1;
    // Their defaults, as Debian ships them; a user who turned them off
    // reads a note that no longer applies, which costs less than a drag
    // that is arranged twice without a word.
    struct Known {
        std::string_view name;
        bool needsDesktops;  // what it does happens only with several desktops
        const char* does;
        const char* setting;
    };
    static constexpr Known known[] = {
        {"KWin", false, "tiles a window dragged to a screen edge",
         "System Settings, Window Management, Screen Edges: quick tiling"},
        {"Mutter", false, "tiles a window dragged to the left or right edge",
         "org.gnome.mutter edge-tiling"},
        {"Metacity", false, "tiles a window dragged to the left or right edge",
         "org.gnome.metacity edge-tiling"},
        {"Metacity (Marco)", false, "tiles a window dragged to a screen edge",
         "org.mate.Marco.general allow-tiling"},
        {"Xfwm4", false, "tiles a window dragged to a screen edge",
         "Window Manager Tweaks: tile windows when moving them to the screen edge"},
        {"Fluxbox", true, "switches to the next desktop when a window is dragged past an edge",
         "session.screen0.workspacewarping in ~/.fluxbox/init"},
    };
    for (const Known& k : known) {
        if (*name != k.name || (k.needsDesktops && !severalDesktops)) continue;
        return Message{notes::edgeDragConflict, {*name, k.does, k.setting}};
    }
    return std::nullopt;
}

// ---- Workspace -------------------------------------------------------------

RunningApplication X11Desktop::describe(Pid pid, const std::vector<const ClientFacts*>& windows) {
    RunningApplication app;
    app.pid = pid;
    WindowIdentity identity;
    bool regular = false;
    for (const ClientFacts* c : windows) {
        if (!identity.wmClassClass && !identity.gtkApplicationId) identity = c->identity;
        if (isNormal(*c) && !contains(c->states, x_.ewmh()._NET_WM_STATE_SKIP_TASKBAR)) {
            regular = true;
        }
    }
    app.activationPolicy = regular ? ActivationPolicy::regular : ActivationPolicy::accessory;
    if (const auto entry = entries().find(identity)) {
        app.bundleIdentifier = entry->id;
        app.localizedName = entry->name;
        app.icon = entry->icon;
    }
    if (!app.bundleIdentifier && identity.wmClassClass && !identity.wmClassClass->empty()) {
        app.bundleIdentifier = identity.wmClassClass;
    }
    if (app.localizedName.empty()) {
        app.localizedName = identity.wmClassClass.value_or(identity.wmClassInstance.value_or(""));
    }
    if (app.icon.empty() && identity.wmClassInstance) app.icon = *identity.wmClassInstance;
    return app;
}

std::vector<RunningApplication> X11Desktop::runningApplications() {
    const Operation operation(*this);
    refresh();
    const auto clients = facts_.clients(facts_.root().clients);
    std::vector<Pid> order;
    std::map<Pid, std::vector<const ClientFacts*>> byPid;
    for (const ClientFacts& c : clients) {
        if (c.id == XCB_WINDOW_NONE) continue;
        auto& group = byPid[c.pid];
        if (group.empty()) order.push_back(c.pid);
        group.push_back(&c);
    }
    std::vector<RunningApplication> apps;
    apps.reserve(order.size());
    for (Pid pid : order) apps.push_back(describe(pid, byPid[pid]));
    return apps;
}

std::optional<RunningApplication> X11Desktop::runningApplication(Pid pid) {
    const Operation operation(*this);
    refresh();
    const auto clients = facts_.clients(facts_.root().clients);
    std::vector<const ClientFacts*> windows;
    for (const ClientFacts& c : clients) {
        if (c.id != XCB_WINDOW_NONE && c.pid == pid) windows.push_back(&c);
    }
    if (windows.empty()) return std::nullopt;
    return describe(pid, windows);
}

std::optional<RunningApplication> X11Desktop::frontmostApplication() {
    const Operation operation(*this);
    refresh();
    const xcb_window_t active = facts_.root().active;
    if (active == XCB_WINDOW_NONE) return std::nullopt;
    const auto c = facts_.client(active);
    if (!c || c->id == XCB_WINDOW_NONE) return std::nullopt;
    return runningApplication(c->pid);
}

bool X11Desktop::activate(Pid pid) {
    const auto window = focusedWindow(Element::application(pid));
    if (!window) return false;
    raise(*window);
    return true;
}

bool X11Desktop::accessibilityDisplayShouldReduceMotion() {
    if (reduceMotion_) return true;
    // The desktop's shared settings say whether animations are wanted.
    xcb_connection_t* c = x_.raw();
    auto owner = x_.reply(xcb_get_selection_owner_reply,
                          xcb_get_selection_owner(c, x_.atoms().xsettingsSelection));
    if (!owner || owner->owner == XCB_WINDOW_NONE) return false;
    auto reply = x_.property(x_.requestProperty(owner->owner, x_.atoms().xsettingsSettings,
                                                x_.atoms().xsettingsSettings, 16384));
    if (!reply || reply->format != 8) return false;
    const auto* bytes = static_cast<const std::uint8_t*>(xcb_get_property_value(reply.get()));
    const std::vector<std::uint8_t> data(bytes, bytes + xcb_get_property_value_length(reply.get()));
    const auto settings = parseXSettingsIntegers(data);
    const auto it = settings.find("Gtk/EnableAnimations");
    return it != settings.end() && it->second == 0;
}

Pid X11Desktop::ownPid() {
    return ownPid_;
}

// ---- Displays --------------------------------------------------------------

std::vector<Display> X11Desktop::screens() {
    const Operation operation(*this);
    refresh();
    std::vector<Strut> struts;
    for (const ClientFacts& c : facts_.clients(facts_.root().clients)) {
        if (c.strut) struts.push_back(*c.strut);
    }
    const auto list = monitors();
    const Rect primary = list.front().frame;
    // Screen space: the primary monitor's bottom-left corner is the origin
    // and y grows upward.
    auto toScreen = [&](const Rect& r) {
        return ScreenSpace::flip(shifted(r, primary.origin), primary.height());
    };
    std::vector<Display> displays;
    displays.reserve(list.size());
    const Size root = rootSize();
    const RootFacts rootFacts = facts_.root();
    for (const Monitor& m : list) {
        const Rect usable =
            usableArea(m.frame, struts, root.width, root.height, rootFacts.workArea);
        displays.push_back({toScreen(m.frame), toScreen(usable)});
    }
    return displays;
}

std::optional<Display> X11Desktop::mainScreen() {
    const Operation operation(*this);
    const auto displays = screens();
    if (displays.empty()) return std::nullopt;
    // The display that holds the active window, as the user is working there.
    if (const xcb_window_t active = facts_.root().active; active != XCB_WINDOW_NONE) {
        if (const auto frame = outerFrame(active)) {
            const Point origin = accessibilityOrigin();
            const Rect ax = shifted(*frame, origin);
            const Point centre =
                ScreenSpace::flip(Point{ax.midX(), ax.midY()}, ScreenSpace::flipHeight(displays));
            for (const Display& d : displays) {
                if (d.frame.contains(centre)) return d;
            }
        }
    }
    return displays.front();
}

}  // namespace tarvo::x11
