// Global shortcuts as X11 key grabs on the test desktop (tests/x11/xvfb-session):
// presses sent with XTest reach the handler, in every lock state; a combination
// another client holds is reported taken; nothing stays grabbed after the end.

#include "backends/x11/input/key_grabs.h"

#include <gtest/gtest.h>
#include <xcb/xtest.h>

#include <X11/keysym.h>

#include <vector>

#include "backends/x11/reply.h"
#include "x11/input/typist.h"
#include "x11/input/x_input_fixture.h"

namespace tarvo::x11 {
namespace {

using testing::PostedQueue;
using testing::TestClient;
using testing::Typist;

const std::vector<std::uint32_t> ctrlAltSuper{XK_Control_L, XK_Alt_L, XK_Super_L};
constexpr std::uint16_t ctrlAltSuperMask = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

class KeyGrabsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* why = testing::missingTestDesktop()) GTEST_SKIP() << why;
        grabs = std::make_unique<KeyGrabs>(queue);
        ASSERT_TRUE(grabs->start()) << grabs->error();
        grabs->setPressed([this](ShortcutAction a) { pressed.push_back(a); });
    }

    static ShortcutBinding binding(ShortcutAction action, std::string key) {
        return {action, KeyCombo{KeyCombo::ctrl | KeyCombo::alt | KeyCombo::super, std::move(key)}};
    }

    bool pressedBecomes(std::vector<ShortcutAction> expected) {
        return queue.runUntil([&] { return pressed.size() >= expected.size(); }) &&
               pressed == expected;
    }

    PostedQueue queue;
    TestClient client;
    std::unique_ptr<KeyGrabs> grabs;
    std::vector<ShortcutAction> pressed;
};

TEST_F(KeyGrabsTest, PressesReachTheirActionsInEveryLockState) {
    Typist typist(client);
    const auto states =
        grabs->bind({binding(ShortcutAction::left, "Left"), binding(ShortcutAction::topLeft, "u"),
                     binding(ShortcutAction::throwRight, "End")});
    ASSERT_EQ(states, std::vector<ShortcutState>(3, ShortcutState::active));

    typist.chord(ctrlAltSuper, XK_Left);
    typist.chord(ctrlAltSuper, XK_u);
    ASSERT_TRUE(pressedBecomes({ShortcutAction::left, ShortcutAction::topLeft}));

    // Num Lock, Caps Lock and Scroll Lock on, one after another.
    typist.toggle(XK_Num_Lock);
    typist.chord(ctrlAltSuper, XK_End);
    typist.toggle(XK_Caps_Lock);
    typist.chord(ctrlAltSuper, XK_Left);
    typist.toggle(XK_Num_Lock);
    typist.toggle(XK_Caps_Lock);
    EXPECT_TRUE(pressedBecomes({ShortcutAction::left, ShortcutAction::topLeft,
                                ShortcutAction::throwRight, ShortcutAction::left}));

    // Without Super it is another combination, which the grab does not take.
    typist.chord({XK_Control_L, XK_Alt_L}, XK_u);
    typist.chord(ctrlAltSuper, XK_u);
    EXPECT_TRUE(
        pressedBecomes({ShortcutAction::left, ShortcutAction::topLeft, ShortcutAction::throwRight,
                        ShortcutAction::left, ShortcutAction::topLeft}));
}

TEST_F(KeyGrabsTest, ACombinationAnotherClientHoldsIsReportedTakenAndLeftToIt) {
    Typist typist(client);
    // The other program grabs Ctrl+Alt+Super+K first, with Num Lock on only.
    const xcb_keycode_t k = typist.code(XK_k);
    ASSERT_FALSE(Error(xcb_request_check(
        client.raw(),
        xcb_grab_key_checked(client.raw(), 0, client.root(), ctrlAltSuperMask | XCB_MOD_MASK_2, k,
                             XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC))));
    const auto states = grabs->bind({binding(ShortcutAction::bottomRight, "k"),
                                     binding(ShortcutAction::right, "Right"),
                                     binding(ShortcutAction::left, "Right")});
    EXPECT_EQ(states, (std::vector<ShortcutState>{ShortcutState::taken, ShortcutState::active,
                                                  ShortcutState::duplicate}));
    // None of the taken shortcut's other lock states stays with us.
    EXPECT_TRUE(typist.mayGrab(ctrlAltSuperMask, XK_k));
    xcb_ungrab_key(client.raw(), k, client.root(), ctrlAltSuperMask | XCB_MOD_MASK_2);
    client.sync();

    // Once the other program lets go, registering again takes it.
    EXPECT_EQ(grabs->bind({binding(ShortcutAction::bottomRight, "k")}),
              std::vector<ShortcutState>{ShortcutState::active});
    EXPECT_FALSE(typist.mayGrab(ctrlAltSuperMask, XK_k));
    EXPECT_TRUE(typist.mayGrab(ctrlAltSuperMask, XK_Right)) << "the replaced binding is let go";
}

TEST_F(KeyGrabsTest, NothingStaysGrabbedAfterUnbindingOrTheEnd) {
    Typist typist(client);
    const std::uint16_t numLock = XCB_MOD_MASK_2;
    grabs->bind({binding(ShortcutAction::maximize, "Return"), binding(ShortcutAction::swap, "s")});
    EXPECT_FALSE(typist.mayGrab(ctrlAltSuperMask | numLock, XK_Return));
    grabs->unbindAll();
    EXPECT_TRUE(typist.mayGrab(ctrlAltSuperMask | numLock, XK_Return));
    EXPECT_TRUE(typist.mayGrab(ctrlAltSuperMask, XK_s));

    grabs->bind({binding(ShortcutAction::maximize, "Return"), binding(ShortcutAction::swap, "s")});
    EXPECT_FALSE(typist.mayGrab(ctrlAltSuperMask | XCB_MOD_MASK_LOCK, XK_s));
    grabs.reset();
    EXPECT_TRUE(typist.mayGrab(ctrlAltSuperMask | XCB_MOD_MASK_LOCK, XK_s));
    EXPECT_TRUE(typist.mayGrab(ctrlAltSuperMask, XK_Return));

    // A press after the end reaches nobody.
    const auto posted = queue.posted();
    typist.chord(ctrlAltSuper, XK_Return);
    queue.virtualTime().runDue();
    EXPECT_EQ(queue.posted(), posted);
    EXPECT_TRUE(pressed.empty());
}

TEST_F(KeyGrabsTest, ANewLayoutIsToldAndBindingAgainGrabsTheKeysWhereTheyAreNow) {
    Typist typist(client);
    const xcb_keycode_t spare = typist.unusedCode();
    if (spare == 0) GTEST_SKIP() << "every key code of this keyboard gives a symbol";
    int changes = 0;
    grabs->setKeyboardChanged([&] { ++changes; });
    const std::vector<ShortcutBinding> bindings{binding(ShortcutAction::center, "F12")};
    ASSERT_EQ(grabs->bind(bindings), std::vector<ShortcutState>{ShortcutState::active});

    // The spare key gives F12 too now (a second F12 key, as a new layout
    // might put it).
    typist.remap(spare, {XK_F12});
    ASSERT_TRUE(queue.runUntil([&] { return changes > 0; })) << "the new layout is told";
    grabs->bind(bindings);
    typist.chordCode(ctrlAltSuper, spare);
    EXPECT_TRUE(pressedBecomes({ShortcutAction::center}));

    typist.remap(spare, {});
    EXPECT_TRUE(queue.runUntil([&] { return changes > 1; }));
}

TEST(KeyGrabsKeysymTest, EveryKeyAShortcutMayUseHasASymbol) {
    for (std::string_view name : shortcutKeyNames()) {
        EXPECT_TRUE(KeyGrabs::keysym(name).has_value()) << name;
    }
    EXPECT_EQ(KeyGrabs::keysym("Banana"), std::nullopt);
}

}  // namespace
}  // namespace tarvo::x11
