#include "backends/x11/input/title_bar_scroll_guard.h"

#include <atomic>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "backends/x11/input/event_thread.h"
#include "backends/x11/x_connection.h"

namespace tarvo::x11 {
namespace {

constexpr std::uint8_t firstWheelButton = 4, lastWheelButton = 7;

}  // namespace

// Everything the guard's thread works on. Before the thread starts, `start`
// uses it on the main queue; after that, only the thread does, apart from
// the counters.
struct TitleBarScrollGuard::Impl {
    struct Decoration {
        int y = 0;  // top edge, relative to the frame
        bool viewable = false;
        bool grabbed = false;
    };
    struct Frame {
        xcb_window_t branch = XCB_NONE;  // the frame's child that holds the client
        int clients = 0;
        std::unordered_map<xcb_window_t, Decoration> decorations;
    };

    std::unique_ptr<XConnection> x;
    Height height;
    std::unordered_map<xcb_window_t, xcb_window_t> frameOf;  // client -> frame, or none
    std::unordered_map<xcb_window_t, Frame> frames;
    std::atomic<std::uint64_t> kept{0}, frameCount{0}, decorationCount{0};
    // Decorations grabbed by the requests sent so far; published as
    // `decorationCount` once a round trip shows the server has them all, so
    // that whoever reads the count may rely on the grabs for input sent after.
    std::uint64_t grabbed = 0;
    bool unpublished = false;
    std::unique_ptr<EventThread> thread;

    xcb_connection_t* c() const { return x->raw(); }

    void handle(const xcb_generic_event_t& e) {
        take(e);
        publish();
    }

    // One round trip for all the grabs one event (or the start) brought.
    void publish() {
        if (!unpublished) return;
        x->roundTrip();
        decorationCount.store(grabbed);
        unpublished = false;
    }

    void take(const xcb_generic_event_t& e) {
        switch (e.response_type & 0x7f) {
            case XCB_BUTTON_PRESS: {
                const auto& b = reinterpret_cast<const xcb_button_press_event_t&>(e);
                if (b.detail >= firstWheelButton && b.detail <= lastWheelButton) kept.fetch_add(1);
                break;
            }
            case XCB_PROPERTY_NOTIFY: {
                const auto& p = reinterpret_cast<const xcb_property_notify_event_t&>(e);
                if (p.window == x->root() && p.atom == x->ewmh()._NET_CLIENT_LIST) syncClients();
                break;
            }
            case XCB_CREATE_NOTIFY: {
                const auto& n = reinterpret_cast<const xcb_create_notify_event_t&>(e);
                if (Frame* f = frame(n.parent)) update(n.parent, *f, n.window, n.y, false);
                break;
            }
            case XCB_CONFIGURE_NOTIFY: {
                const auto& n = reinterpret_cast<const xcb_configure_notify_event_t&>(e);
                if (Frame* f = frame(n.event); f && n.window != n.event) {
                    const auto d = f->decorations.find(n.window);
                    if (d != f->decorations.end())
                        update(n.event, *f, n.window, n.y, d->second.viewable);
                }
                break;
            }
            case XCB_MAP_NOTIFY: {
                const auto& n = reinterpret_cast<const xcb_map_notify_event_t&>(e);
                if (Frame* f = frame(n.event); f && n.window != n.event) {
                    const auto d = f->decorations.find(n.window);
                    if (d != f->decorations.end()) update(n.event, *f, n.window, d->second.y, true);
                }
                break;
            }
            case XCB_UNMAP_NOTIFY: {
                const auto& n = reinterpret_cast<const xcb_unmap_notify_event_t&>(e);
                if (Frame* f = frame(n.event); f && n.window != n.event) {
                    const auto d = f->decorations.find(n.window);
                    if (d != f->decorations.end())
                        update(n.event, *f, n.window, d->second.y, false);
                }
                break;
            }
            case XCB_REPARENT_NOTIFY: {
                const auto& n = reinterpret_cast<const xcb_reparent_notify_event_t&>(e);
                if (n.event == n.window && frameOf.contains(n.window)) {
                    // A client moved to another frame (or out of one).
                    untrack(n.window);
                    track(n.window);
                } else if (Frame* f = frame(n.event)) {
                    if (n.parent == n.event) {
                        update(n.event, *f, n.window, n.y, false);
                    } else {
                        forget(*f, n.window);
                    }
                }
                break;
            }
            case XCB_DESTROY_NOTIFY: {
                const auto& n = reinterpret_cast<const xcb_destroy_notify_event_t&>(e);
                if (n.event == n.window && frameOf.contains(n.window)) {
                    untrack(n.window);
                } else if (Frame* f = frame(n.event)) {
                    forget(*f, n.window);
                }
                break;
            }
            default:
                // Errors of requests on windows that vanished meanwhile, the
                // releases of kept presses: nothing to do.
                break;
        }
    }

    Frame* frame(xcb_window_t window) {
        const auto it = frames.find(window);
        return it == frames.end() ? nullptr : &it->second;
    }

    // Grabs or releases a decoration window after a change.
    void update(xcb_window_t frameWindow, Frame& f, xcb_window_t child, int y, bool viewable) {
        if (child == f.branch || child == frameWindow) return;
        Decoration& d = f.decorations[child];
        d.y = y;
        d.viewable = viewable;
        const bool want = viewable && y < height();
        if (want == d.grabbed) return;
        d.grabbed = want;
        grabbed = want ? grabbed + 1 : grabbed - 1;
        unpublished = true;
        for (std::uint8_t button = firstWheelButton; button <= lastWheelButton; ++button) {
            for (std::uint16_t state : modifierStates) {
                // Unchecked: a combination someone else holds, or a window
                // that is gone, answers with an error event, ignored above.
                if (want) {
                    xcb_grab_button(c(), 0, child,
                                    XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE,
                                    XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE,
                                    button, state);
                } else {
                    xcb_ungrab_button(c(), button, child, state);
                }
            }
        }
        xcb_flush(c());
    }

    void forget(Frame& f, xcb_window_t child) {
        const auto d = f.decorations.find(child);
        if (d == f.decorations.end()) return;
        if (d->second.grabbed) {  // its grabs went with it
            --grabbed;
            unpublished = true;
        }
        f.decorations.erase(d);
    }

    void syncClients() {
        const auto reply =
            x->property(x->requestProperty(x->root(), x->ewmh()._NET_CLIENT_LIST, XCB_ATOM_WINDOW));
        const std::vector<std::uint32_t> list = XConnection::cardinals(reply.get());
        const std::unordered_set<xcb_window_t> now(list.begin(), list.end());
        std::vector<xcb_window_t> gone;
        for (const auto& [client, frame] : frameOf) {
            if (!now.contains(client)) gone.push_back(client);
        }
        for (xcb_window_t client : gone) untrack(client);
        for (xcb_window_t client : list) {
            if (!frameOf.contains(client)) track(client);
        }
    }

    // The top-level ancestor of a client (its frame) and the frame's child
    // that holds the client; none for a client that has no frame.
    std::pair<xcb_window_t, xcb_window_t> frameAndBranch(xcb_window_t client) {
        xcb_window_t window = client, below = client;
        for (int depth = 0; depth < 16; ++depth) {
            const auto tree = x->reply(xcb_query_tree_reply, xcb_query_tree(c(), window));
            if (!tree) return {XCB_NONE, XCB_NONE};
            if (tree->parent == tree->root || tree->parent == XCB_NONE) {
                if (window == client) return {XCB_NONE, XCB_NONE};
                return {window, below};
            }
            below = window;
            window = tree->parent;
        }
        return {XCB_NONE, XCB_NONE};
    }

    void track(xcb_window_t client) {
        // Reparenting and destruction of the client, to follow its frame.
        const std::uint32_t clientMask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c(), client, XCB_CW_EVENT_MASK, &clientMask);
        const auto [frameWindow, branch] = frameAndBranch(client);
        frameOf[client] = frameWindow;
        if (frameWindow == XCB_NONE) return;  // not framed (yet): no decoration
        if (Frame* f = frame(frameWindow)) {
            ++f->clients;
            return;
        }
        Frame& f = frames[frameWindow];
        f.branch = branch;
        f.clients = 1;
        frameCount.store(frames.size());
        // Changes of the decoration from now on, then what it is now.
        const std::uint32_t frameMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c(), frameWindow, XCB_CW_EVENT_MASK, &frameMask);
        const auto tree = x->reply(xcb_query_tree_reply, xcb_query_tree(c(), frameWindow));
        if (!tree) return;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        const int count = xcb_query_tree_children_length(tree.get());
        std::vector<std::pair<xcb_get_window_attributes_cookie_t, xcb_get_geometry_cookie_t>>
            cookies;
        cookies.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            cookies.emplace_back(xcb_get_window_attributes(c(), children[i]),
                                 xcb_get_geometry(c(), children[i]));
        }
        for (int i = 0; i < count; ++i) {
            const auto attributes = x->reply(xcb_get_window_attributes_reply, cookies[i].first);
            const auto geometry = x->reply(xcb_get_geometry_reply, cookies[i].second);
            if (!attributes || !geometry) continue;
            update(frameWindow, f, children[i], geometry->y,
                   attributes->map_state == XCB_MAP_STATE_VIEWABLE);
        }
    }

    void untrack(xcb_window_t client) {
        const auto it = frameOf.find(client);
        if (it == frameOf.end()) return;
        const xcb_window_t frameWindow = it->second;
        frameOf.erase(it);
        Frame* f = frame(frameWindow);
        if (!f || --f->clients > 0) return;
        // The frame is usually gone already, and its grabs with it; the
        // errors of these requests are ignored.
        for (auto& [child, d] : f->decorations) {
            if (d.grabbed) update(frameWindow, *f, child, d.y, false);
        }
        const std::uint32_t none = 0;
        xcb_change_window_attributes(c(), frameWindow, XCB_CW_EVENT_MASK, &none);
        xcb_flush(c());
        frames.erase(frameWindow);
        frameCount.store(frames.size());
    }
};

TitleBarScrollGuard::TitleBarScrollGuard(Scheduler& scheduler, Height titleBarHeight,
                                         std::string display)
    : scheduler_(scheduler), height_(std::move(titleBarHeight)), display_(std::move(display)) {}

TitleBarScrollGuard::~TitleBarScrollGuard() {
    life_.end();
    if (impl_ && impl_->thread) impl_->thread->stop();
    impl_.reset();  // closing the connection drops every grab
}

void TitleBarScrollGuard::setOnLost(std::function<void()> onLost) {
    onLost_ = std::move(onLost);
}

TitleBarScrollGuard::Statistics TitleBarScrollGuard::statistics() const {
    if (!impl_) return {};
    return {impl_->kept.load(), impl_->frameCount.load(), impl_->decorationCount.load()};
}

bool TitleBarScrollGuard::start() {
    if (impl_) return true;
    auto impl = std::make_unique<Impl>();
    impl->x = XConnection::open(display_.empty() ? nullptr : display_.c_str(), error_);
    if (!impl->x) return false;
    impl->height = height_;
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(impl->c(), impl->x->root(), XCB_CW_EVENT_MASK, &mask);
    impl->syncClients();
    impl->publish();

    Impl* self = impl.get();
    auto lost = [this, life = life_.ticket()] {
        scheduler_.async([this, life] {
            if (life.alive() && onLost_) onLost_();
        });
    };
    impl->thread = std::make_unique<EventThread>(
        impl->c(),
        EventThread::Handlers{[self](const xcb_generic_event_t& e) { self->handle(e); }, lost});
    if (!impl->thread->running()) {
        error_ = "cannot start the title-bar guard's thread";
        return false;
    }
    impl_ = std::move(impl);
    error_.clear();
    return true;
}

}  // namespace tarvo::x11
