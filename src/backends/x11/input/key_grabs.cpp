#include "backends/x11/input/key_grabs.h"

#include <X11/keysym.h>

#include <array>
#include <utility>
#include <vector>

#include "backends/x11/input/event_thread.h"
#include "backends/x11/x_connection.h"

namespace tarvo::x11 {
namespace {

struct NamedKeysym {
    std::string_view name;
    std::uint32_t keysym;
};

constexpr std::array<NamedKeysym, 34> namedKeys{{
    {"F1", XK_F1},
    {"F2", XK_F2},
    {"F3", XK_F3},
    {"F4", XK_F4},
    {"F5", XK_F5},
    {"F6", XK_F6},
    {"F7", XK_F7},
    {"F8", XK_F8},
    {"F9", XK_F9},
    {"F10", XK_F10},
    {"F11", XK_F11},
    {"F12", XK_F12},
    {"Left", XK_Left},
    {"Right", XK_Right},
    {"Up", XK_Up},
    {"Down", XK_Down},
    {"Home", XK_Home},
    {"End", XK_End},
    {"Page_Up", XK_Page_Up},
    {"Page_Down", XK_Page_Down},
    {"Insert", XK_Insert},
    {"Delete", XK_Delete},
    {"Return", XK_Return},
    {"space", XK_space},
    {"Tab", XK_Tab},
    {"BackSpace", XK_BackSpace},
    {"comma", XK_comma},
    {"period", XK_period},
    {"minus", XK_minus},
    {"equal", XK_equal},
    {"slash", XK_slash},
    {"semicolon", XK_semicolon},
    {"bracketleft", XK_bracketleft},
    {"bracketright", XK_bracketright},
}};

}  // namespace

std::optional<std::uint32_t> KeyGrabs::keysym(std::string_view name) {
    // Letters and digits are their own Latin-1 symbols.
    if (name.size() == 1 &&
        ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
        return static_cast<std::uint32_t>(name[0]);
    if (name == "Escape") return XK_Escape;
    if (name == "KP_Enter") return XK_KP_Enter;
    if (name.size() == 4 && name.starts_with("KP_") && name[3] >= '0' && name[3] <= '9')
        return XK_KP_0 + static_cast<std::uint32_t>(name[3] - '0');
    for (const NamedKeysym& k : namedKeys) {
        if (k.name == name) return k.keysym;
    }
    return std::nullopt;
}

struct KeyGrabs::Impl {
    struct Grab {
        xcb_keycode_t keycode;
        std::uint16_t modifiers;  // without the lock keys
        ShortcutAction action;
    };

    std::unique_ptr<XConnection> x;
    std::unique_ptr<EventThread> thread;
    // Written only while the thread is stopped, read only by the thread.
    std::vector<Grab> grabs;
    std::uint16_t lockMask = 0;
    xcb_keycode_t lastReleased = 0;
    xcb_timestamp_t lastReleaseTime = 0;
    std::function<void(ShortcutAction)> post;
    std::function<void()> remapped;

    xcb_connection_t* c() const { return x->raw(); }

    void handle(const xcb_generic_event_t& e) {
        switch (e.response_type & 0x7f) {
            case XCB_KEY_PRESS: {
                const auto& k = reinterpret_cast<const xcb_key_press_event_t&>(e);
                const bool repeat = k.detail == lastReleased && k.time == lastReleaseTime;
                lastReleased = 0;
                if (repeat) return;
                const auto modifiers = static_cast<std::uint16_t>(k.state & ~lockMask);
                for (const Grab& g : grabs) {
                    if (g.keycode == k.detail && g.modifiers == modifiers) {
                        post(g.action);
                        return;
                    }
                }
                break;
            }
            case XCB_MAPPING_NOTIFY: {
                const auto& m = reinterpret_cast<const xcb_mapping_notify_event_t&>(e);
                if (m.request == XCB_MAPPING_KEYBOARD || m.request == XCB_MAPPING_MODIFIER) {
                    remapped();
                }
                break;
            }
            case XCB_KEY_RELEASE: {
                const auto& k = reinterpret_cast<const xcb_key_release_event_t&>(e);
                lastReleased = k.detail;
                lastReleaseTime = k.time;
                break;
            }
            default:
                break;
        }
    }

    void startThread() {
        thread = std::make_unique<EventThread>(
            c(), EventThread::Handlers{[this](const xcb_generic_event_t& e) { handle(e); }, {}});
    }
    void stopThread() {
        if (thread) thread->stop();
        thread.reset();
    }

    // Key codes per symbol, first level first.
    struct Keyboard {
        xcb_keycode_t first = 0;
        std::uint8_t perCode = 0;
        std::vector<xcb_keysym_t> symbols;

        std::vector<xcb_keycode_t> codesFor(std::uint32_t keysym) const {
            std::vector<xcb_keycode_t> codes;
            if (perCode == 0) return codes;
            const std::size_t count = symbols.size() / perCode;
            for (int pass = 0; pass < 2 && codes.empty(); ++pass) {
                for (std::size_t i = 0; i < count; ++i) {
                    const std::size_t levels = pass == 0 ? 1 : perCode;
                    for (std::size_t level = 0; level < levels; ++level) {
                        if (symbols[i * perCode + level] == keysym) {
                            codes.push_back(static_cast<xcb_keycode_t>(first + i));
                            break;
                        }
                    }
                }
            }
            return codes;
        }
    };

    Keyboard keyboard() {
        Keyboard k;
        const xcb_setup_t* setup = xcb_get_setup(c());
        k.first = setup->min_keycode;
        const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
        const auto reply =
            x->reply(xcb_get_keyboard_mapping_reply, xcb_get_keyboard_mapping(c(), k.first, count));
        if (!reply) return k;
        k.perCode = reply->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply.get());
        k.symbols.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(reply.get()));
        return k;
    }

    // The modifier bit each of these keys' codes is mapped to; 0 for none.
    struct Masks {
        std::uint16_t alt = XCB_MOD_MASK_1, super = XCB_MOD_MASK_4, num = XCB_MOD_MASK_2,
                      scroll = 0;
    };
    Masks masks(const Keyboard& k) {
        Masks m;
        const auto reply = x->reply(xcb_get_modifier_mapping_reply, xcb_get_modifier_mapping(c()));
        if (!reply) return m;
        const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply.get());
        const int per = reply->keycodes_per_modifier;
        const auto maskOf = [&](std::uint32_t keysym, std::uint16_t fallback) -> std::uint16_t {
            const auto wanted = k.codesFor(keysym);
            for (int mod = 0; mod < 8; ++mod) {
                for (int i = 0; i < per; ++i) {
                    const xcb_keycode_t code = codes[mod * per + i];
                    for (xcb_keycode_t w : wanted) {
                        if (code != 0 && code == w) return static_cast<std::uint16_t>(1u << mod);
                    }
                }
            }
            return fallback;
        };
        m.alt = maskOf(XK_Alt_L, XCB_MOD_MASK_1);
        m.super = maskOf(XK_Super_L, XCB_MOD_MASK_4);
        m.num = maskOf(XK_Num_Lock, XCB_MOD_MASK_2);
        m.scroll = maskOf(XK_Scroll_Lock, 0);
        return m;
    }

    void ungrabAll() {
        xcb_ungrab_key(c(), XCB_GRAB_ANY, x->root(), XCB_MOD_MASK_ANY);
        grabs.clear();
        x->roundTrip();
    }
};

KeyGrabs::KeyGrabs(Scheduler& scheduler, std::string display)
    : scheduler_(scheduler), display_(std::move(display)) {}

KeyGrabs::~KeyGrabs() {
    life_.end();
    if (!impl_) return;
    impl_->stopThread();
    if (impl_->x->alive()) impl_->ungrabAll();
}

bool KeyGrabs::start() {
    if (impl_) return true;
    auto impl = std::make_unique<Impl>();
    impl->x = XConnection::open(display_.empty() ? nullptr : display_.c_str(), error_);
    if (!impl->x) return false;
    impl->post = [this, life = life_.ticket()](ShortcutAction action) {
        scheduler_.async([this, life, action] {
            if (life.alive() && pressed_) pressed_(action);
        });
    };
    impl->remapped = [this, life = life_.ticket()] {
        scheduler_.async([this, life] {
            if (life.alive() && changed_) changed_();
        });
    };
    impl_ = std::move(impl);
    impl_->startThread();
    if (!impl_->thread->running()) {
        error_ = "could not start the thread that reads the keyboard shortcuts";
        impl_.reset();
        return false;
    }
    return true;
}

std::vector<ShortcutState> KeyGrabs::bind(const std::vector<ShortcutBinding>& bindings) {
    std::vector<ShortcutState> states(bindings.size(), ShortcutState::taken);
    if (!impl_) return states;
    Impl& impl = *impl_;
    // The connection is the thread's while it runs: requests with replies
    // are made with it stopped.
    impl.stopThread();
    impl.ungrabAll();
    const Impl::Keyboard keyboard = impl.keyboard();
    const Impl::Masks masks = impl.masks(keyboard);
    impl.lockMask = static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | masks.num | masks.scroll);
    std::vector<std::uint16_t> lockStates{0};
    for (std::uint16_t lock : {std::uint16_t{XCB_MOD_MASK_LOCK}, masks.num, masks.scroll}) {
        if (lock == 0) continue;
        const std::size_t n = lockStates.size();
        for (std::size_t i = 0; i < n; ++i) {
            lockStates.push_back(static_cast<std::uint16_t>(lockStates[i] | lock));
        }
    }

    struct Pending {
        std::size_t binding;
        std::vector<Impl::Grab> grabs;
        std::vector<xcb_void_cookie_t> cookies;
    };
    std::vector<Pending> pending;
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const KeyCombo& combo = bindings[i].combo;
        bool duplicate = false;
        for (std::size_t j = 0; j < i; ++j) duplicate = duplicate || bindings[j].combo == combo;
        if (duplicate) {
            states[i] = ShortcutState::duplicate;
            continue;
        }
        const auto sym = keysym(combo.key);
        const auto codes = sym ? keyboard.codesFor(*sym) : std::vector<xcb_keycode_t>{};
        if (codes.empty()) {
            states[i] = ShortcutState::noSuchKey;
            continue;
        }
        std::uint16_t modifiers = 0;
        if ((combo.modifiers & KeyCombo::ctrl) != 0) modifiers |= XCB_MOD_MASK_CONTROL;
        if ((combo.modifiers & KeyCombo::alt) != 0) modifiers |= masks.alt;
        if ((combo.modifiers & KeyCombo::shift) != 0) modifiers |= XCB_MOD_MASK_SHIFT;
        if ((combo.modifiers & KeyCombo::super) != 0) modifiers |= masks.super;
        Pending p{i, {}, {}};
        for (xcb_keycode_t code : codes) {
            p.grabs.push_back({code, modifiers, bindings[i].action});
            for (std::uint16_t lock : lockStates) {
                p.cookies.push_back(xcb_grab_key_checked(
                    impl.c(), 0, impl.x->root(), static_cast<std::uint16_t>(modifiers | lock), code,
                    XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
            }
        }
        pending.push_back(std::move(p));
    }
    // One round trip tells every grab's outcome.
    impl.x->roundTrip();
    for (Pending& p : pending) {
        bool taken = false;
        for (xcb_void_cookie_t cookie : p.cookies) {
            const Error error(xcb_request_check(impl.c(), cookie));
            // BadAccess: another client holds it. No other error is
            // expected (the values are checked); one would leave the
            // shortcut as useless, and is reported the same way.
            if (error) taken = true;
        }
        if (taken) {
            // Keep none of it: half a shortcut (working only with Num Lock
            // off, say) would be harder to understand than none.
            for (const Impl::Grab& g : p.grabs) {
                for (std::uint16_t lock : lockStates) {
                    xcb_ungrab_key(impl.c(), g.keycode, impl.x->root(),
                                   static_cast<std::uint16_t>(g.modifiers | lock));
                }
            }
            states[p.binding] = ShortcutState::taken;
        } else {
            impl.grabs.insert(impl.grabs.end(), p.grabs.begin(), p.grabs.end());
            states[p.binding] = ShortcutState::active;
        }
    }
    impl.x->roundTrip();
    impl.startThread();
    return states;
}

void KeyGrabs::unbindAll() {
    if (!impl_) return;
    impl_->stopThread();
    impl_->ungrabAll();
    impl_->startThread();
}

}  // namespace tarvo::x11
