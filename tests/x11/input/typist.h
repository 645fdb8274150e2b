#pragma once
// Key presses sent with XTest, by key symbol, on the test desktop.

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <X11/keysym.h>

#include <vector>

#include "backends/x11/reply.h"
#include "x11/input/x_input_fixture.h"

namespace tarvo::x11::testing {

// The keyboard as a client that types with XTest sees it.
class Typist {
  public:
    explicit Typist(TestClient& client) : client_(client), c_(client.raw()) {
        const xcb_setup_t* setup = xcb_get_setup(c_);
        first_ = setup->min_keycode;
        const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
        const auto reply =
            answer(c_, xcb_get_keyboard_mapping_reply, xcb_get_keyboard_mapping(c_, first_, count));
        if (!reply) return;
        perCode_ = reply->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply.get());
        symbols_.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(reply.get()));
    }

    xcb_keycode_t code(std::uint32_t keysym) const {
        for (std::size_t i = 0; perCode_ != 0 && i < symbols_.size() / perCode_; ++i) {
            if (symbols_[i * perCode_] == keysym) return static_cast<xcb_keycode_t>(first_ + i);
        }
        return 0;
    }

    void key(std::uint32_t keysym, bool down) {
        xcb_test_fake_input(c_, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code(keysym),
                            XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
    // Holds the modifiers, taps the key, lets go.
    void chord(const std::vector<std::uint32_t>& modifiers, std::uint32_t keysym) {
        for (std::uint32_t m : modifiers) key(m, true);
        key(keysym, true);
        key(keysym, false);
        for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) key(*m, false);
        client_.sync();
    }
    // The same with a key given by its code.
    void chordCode(const std::vector<std::uint32_t>& modifiers, xcb_keycode_t code) {
        for (std::uint32_t m : modifiers) key(m, true);
        xcb_test_fake_input(c_, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(c_, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) key(*m, false);
        client_.sync();
    }
    // A key code that gives no symbol at all; 0 when every code gives one.
    xcb_keycode_t unusedCode() const {
        for (std::size_t i = 0; perCode_ != 0 && i < symbols_.size() / perCode_; ++i) {
            bool empty = true;
            for (std::size_t level = 0; level < perCode_; ++level) {
                empty = empty && symbols_[i * perCode_ + level] == 0;
            }
            if (empty) return static_cast<xcb_keycode_t>(first_ + i);
        }
        return 0;
    }
    // Gives the key code these symbols (or none), as a new layout would.
    void remap(xcb_keycode_t code, std::vector<xcb_keysym_t> levels) {
        levels.resize(perCode_, 0);
        xcb_change_keyboard_mapping(c_, 1, code, perCode_, levels.data());
        client_.sync();
    }
    void toggle(std::uint32_t lockKeysym) {
        key(lockKeysym, true);
        key(lockKeysym, false);
        client_.sync();
    }
    // Whether this client may grab the combination now (nobody else holds it);
    // the grab is let go again at once.
    bool mayGrab(std::uint16_t modifiers, std::uint32_t keysym) {
        const xcb_keycode_t k = code(keysym);
        const xcb_void_cookie_t cookie = xcb_grab_key_checked(
            c_, 0, client_.root(), modifiers, k, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        const Error error(xcb_request_check(c_, cookie));
        xcb_ungrab_key(c_, k, client_.root(), modifiers);
        client_.sync();
        return !error;
    }

  private:
    TestClient& client_;
    xcb_connection_t* c_;
    xcb_keycode_t first_ = 0;
    std::uint8_t perCode_ = 0;
    std::vector<xcb_keysym_t> symbols_;
};

inline const std::vector<std::uint32_t> ctrlAltSuperKeys{XK_Control_L, XK_Alt_L, XK_Super_L};

}  // namespace tarvo::x11::testing
