#include "backends/x11/fact_cache.h"

#include <xcb/res.h>

#include <string_view>

#include "backends/x11/text_property.h"

namespace tarvo::x11 {
namespace {

std::vector<xcb_atom_t> atomList(const xcb_get_property_reply_t* reply) {
    std::vector<xcb_atom_t> atoms;
    for (std::uint32_t v : XConnection::cardinals(reply)) atoms.push_back(v);
    return atoms;
}

// Pids we cannot learn are made from the client leader (or the window), so
// windows of one application still group together; negative so they never
// collide with a real process.
Pid syntheticPid(xcb_window_t leader) {
    return -static_cast<Pid>(leader & 0x7fffffffu);
}

}  // namespace

FactCache::FactCache(XConnection& x) : x_(x) {
    // Root properties, the geometry and mapping of top-level windows (the
    // window manager's frames), which the desktop's hit test keeps, and the
    // root's own configure, which RandR sends when a monitor is set or
    // deleted (the desktop keeps the monitors).
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY |
                               XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(x_.raw(), x_.root(), XCB_CW_EVENT_MASK, &mask);
    x_.flush();
}

void FactCache::handle(const xcb_generic_event_t* event) {
    const std::uint8_t type = event->response_type & 0x7f;
    std::lock_guard lock(mutex_);
    if (type == XCB_PROPERTY_NOTIFY) {
        const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        ++changes_;
        if (e->window == x_.root()) {
            root_.reset();
        } else {
            clients_.erase(e->window);
        }
    } else if (type == XCB_DESTROY_NOTIFY || type == XCB_UNMAP_NOTIFY || type == XCB_MAP_NOTIFY) {
        ++changes_;
        clients_.erase(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
    }
}

RootFacts FactCache::root() {
    std::uint64_t seen;
    {
        std::lock_guard lock(mutex_);
        if (root_) return *root_;
        seen = changes_;
    }
    RootFacts facts = fetchRoot();
    std::lock_guard lock(mutex_);
    if (changes_ == seen && x_.alive()) root_ = facts;
    return facts;
}

RootFacts FactCache::fetchRoot() {
    auto& e = x_.ewmh();
    const auto list = x_.requestProperty(x_.root(), e._NET_CLIENT_LIST, XCB_ATOM_WINDOW, 4096);
    const auto stacking =
        x_.requestProperty(x_.root(), e._NET_CLIENT_LIST_STACKING, XCB_ATOM_WINDOW, 4096);
    const auto active = x_.requestProperty(x_.root(), e._NET_ACTIVE_WINDOW, XCB_ATOM_WINDOW, 1);
    const auto desktop =
        x_.requestProperty(x_.root(), e._NET_CURRENT_DESKTOP, XCB_ATOM_CARDINAL, 1);
    // Four numbers per desktop; a window manager has a few dozen at most.
    const auto workArea = x_.requestProperty(x_.root(), e._NET_WORKAREA, XCB_ATOM_CARDINAL, 4 * 64);
    RootFacts facts;
    for (std::uint32_t v : XConnection::cardinals(x_.property(list).get())) {
        facts.clients.push_back(v);
    }
    for (std::uint32_t v : XConnection::cardinals(x_.property(stacking).get())) {
        facts.stacking.push_back(v);
    }
    const auto a = XConnection::cardinals(x_.property(active).get());
    if (!a.empty()) facts.active = a[0];
    const auto d = XConnection::cardinals(x_.property(desktop).get());
    if (!d.empty()) facts.currentDesktop = d[0];
    const auto w = XConnection::cardinals(x_.property(workArea).get());
    // A window manager that keeps one work area for every desktop may list
    // it once.
    const std::size_t at = 4 * std::size_t(facts.currentDesktop) + 4 <= w.size()
                               ? 4 * std::size_t(facts.currentDesktop)
                               : 0;
    if (w.size() >= at + 4 && w[at + 2] > 0 && w[at + 3] > 0) {
        // CARDINALs, but the positions are signed in X's coordinates.
        facts.workArea = Rect{double(std::int32_t(w[at])), double(std::int32_t(w[at + 1])),
                              double(w[at + 2]), double(w[at + 3])};
    }
    return facts;
}

std::optional<ClientFacts> FactCache::client(xcb_window_t id) {
    auto list = clients({id});
    if (list.empty()) return std::nullopt;
    return std::move(list.front());
}

std::vector<ClientFacts> FactCache::clients(const std::vector<xcb_window_t>& ids) {
    std::vector<ClientFacts> result(ids.size());
    std::vector<xcb_window_t> missing;
    std::vector<std::size_t> missingAt;
    std::uint64_t seen;
    {
        std::lock_guard lock(mutex_);
        seen = changes_;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (const auto it = clients_.find(ids[i]); it != clients_.end()) {
                result[i] = it->second;
            } else {
                missing.push_back(ids[i]);
                missingAt.push_back(i);
            }
        }
    }
    if (missing.empty()) return result;
    std::vector<ClientFacts> fetched = fetch(missing);
    std::lock_guard lock(mutex_);
    const bool keep = changes_ == seen && x_.alive();
    for (std::size_t k = 0; k < fetched.size(); ++k) {
        if (keep && fetched[k].id != XCB_WINDOW_NONE) clients_[fetched[k].id] = fetched[k];
        result[missingAt[k]] = std::move(fetched[k]);
    }
    return result;
}

std::vector<ClientFacts> FactCache::fetch(const std::vector<xcb_window_t>& ids) {
    auto& e = x_.ewmh();
    const ExtraAtoms& a = x_.atoms();
    struct Cookies {
        xcb_get_property_cookie_t pid, type, transient, desktop, state, wmClass, gtkId, kdeFile,
            leader, strutPartial, strut, name, legacyName;
    };
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    std::vector<Cookies> cookies;
    cookies.reserve(ids.size());
    for (xcb_window_t id : ids) {
        // Ask for change notices first, so any change after the reads below
        // is seen.
        xcb_change_window_attributes(x_.raw(), id, XCB_CW_EVENT_MASK, &mask);
        cookies.push_back(
            {x_.requestProperty(id, e._NET_WM_PID, XCB_ATOM_CARDINAL, 1),
             x_.requestProperty(id, e._NET_WM_WINDOW_TYPE, XCB_ATOM_ATOM, 32),
             x_.requestProperty(id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 1),
             x_.requestProperty(id, e._NET_WM_DESKTOP, XCB_ATOM_CARDINAL, 1),
             x_.requestProperty(id, e._NET_WM_STATE, XCB_ATOM_ATOM, 32),
             x_.requestProperty(id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 256),
             x_.requestProperty(id, a.gtkApplicationId, e.UTF8_STRING, 256),
             x_.requestProperty(id, a.kdeDesktopFile, XCB_GET_PROPERTY_TYPE_ANY, 256),
             x_.requestProperty(id, a.wmClientLeader, XCB_ATOM_WINDOW, 1),
             x_.requestProperty(id, e._NET_WM_STRUT_PARTIAL, XCB_ATOM_CARDINAL, 12),
             x_.requestProperty(id, e._NET_WM_STRUT, XCB_ATOM_CARDINAL, 4),
             x_.requestProperty(id, e._NET_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 1024),
             x_.requestProperty(id, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 1024)});
    }
    std::vector<ClientFacts> facts(ids.size());
    std::vector<std::size_t> withoutPid;
    std::vector<xcb_window_t> leaders(ids.size(), XCB_WINDOW_NONE);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        ClientFacts& c = facts[i];
        const Cookies& k = cookies[i];
        // The first answer tells whether the window still exists at all.
        Error error;
        const auto pidReply = x_.reply(xcb_get_property_reply, k.pid, error);
        const bool gone = error != nullptr;
        if (!gone) c.id = ids[i];
        const auto pid = XConnection::cardinals(
            pidReply && pidReply->type != XCB_ATOM_NONE ? pidReply.get() : nullptr);
        if (!pid.empty() && pid[0] > 0 && pid[0] <= 0x7fffffffu) {
            c.pid = static_cast<Pid>(pid[0]);
        } else if (!gone) {
            withoutPid.push_back(i);
        }
        c.types = atomList(x_.property(k.type).get());
        const auto transient = XConnection::cardinals(x_.property(k.transient).get());
        if (!transient.empty()) c.transientFor = transient[0];
        const auto desktop = XConnection::cardinals(x_.property(k.desktop).get());
        if (!desktop.empty()) c.desktop = desktop[0];
        c.states = atomList(x_.property(k.state).get());
        if (const auto wmClass = XConnection::text(x_.property(k.wmClass).get())) {
            // "instance\0class\0"
            const auto split = wmClass->find('\0');
            c.identity.wmClassInstance = wmClass->substr(0, split);
            if (split != std::string::npos) c.identity.wmClassClass = wmClass->substr(split + 1);
        }
        c.identity.gtkApplicationId = XConnection::text(x_.property(k.gtkId).get());
        c.identity.kdeDesktopFile = XConnection::text(x_.property(k.kdeFile).get());
        const auto leader = XConnection::cardinals(x_.property(k.leader).get());
        if (!leader.empty()) leaders[i] = leader[0];
        const auto partial = XConnection::cardinals(x_.property(k.strutPartial).get());
        const auto full = XConnection::cardinals(x_.property(k.strut).get());
        if (partial.size() >= 12) {
            c.strut = Strut::partial(partial);
        } else if (full.size() >= 4) {
            c.strut = Strut::full(full, x_.rootWidth(), x_.rootHeight());
        }
        // _NET_WM_NAME counts only as UTF8_STRING, its one type; a client
        // that wrote another falls back to WM_NAME.
        const TextTypes types{e.UTF8_STRING, a.compoundText};
        const auto text = [&](const Reply<xcb_get_property_reply_t>& reply,
                              bool utf8Only) -> std::optional<std::string> {
            if (!reply || (utf8Only && reply->type != e.UTF8_STRING)) return std::nullopt;
            const std::string_view bytes(
                static_cast<const char*>(xcb_get_property_value(reply.get())),
                static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
            return decodeText(reply->type, reply->format, bytes, types);
        };
        const auto name = x_.property(k.name);
        const auto legacyName = x_.property(k.legacyName);
        c.title = text(name, true);
        if (!c.title) c.title = text(legacyName, false);
    }

    // Clients that do not say who they are: ask the server which process
    // owns the connection that created the window.
    std::vector<xcb_res_query_client_ids_cookie_t> resCookies;
    for (std::size_t i : withoutPid) {
        xcb_res_client_id_spec_t spec{facts[i].id, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
        resCookies.push_back(xcb_res_query_client_ids(x_.raw(), 1, &spec));
    }
    for (std::size_t k = 0; k < withoutPid.size(); ++k) {
        ClientFacts& c = facts[withoutPid[k]];
        const auto reply = x_.reply(xcb_res_query_client_ids_reply, resCookies[k]);
        if (reply) {
            for (auto it = xcb_res_query_client_ids_ids_iterator(reply.get()); it.rem;
                 xcb_res_client_id_value_next(&it)) {
                if ((it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) &&
                    xcb_res_client_id_value_value_length(it.data) >= 1) {
                    c.pid = static_cast<Pid>(*xcb_res_client_id_value_value(it.data));
                }
            }
        }
        if (c.pid <= 0) {
            const xcb_window_t leader = leaders[withoutPid[k]];
            c.pid = syntheticPid(leader != XCB_WINDOW_NONE ? leader : c.id);
        }
    }
    return facts;
}

}  // namespace tarvo::x11
