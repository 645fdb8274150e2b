// The resident program's keyboard shortcuts on the test desktop (Xvfb +
// openbox): a key press sent with XTest moves the active window as the tray
// tiles and the bus do, a repeated half cycles its width, Snap Assist follows,
// and a combination another client holds is reported taken.
#include <gtest/gtest.h>

#include <sstream>

#include "app/resident/resident_program.h"
#include "backends/sim/recording_log.h"
#include "backends/sim/recording_surfaces.h"
#include "core/feature.h"
#include "core/memory_defaults.h"
#include "resident/recording_shell.h"
#include "support/eventually.h"
#include "x11/input/typist.h"
#include "x11/x_desktop_fixture.h"

namespace tarvo::testing {
namespace {

using x11::testing::ctrlAltSuperKeys;

class ResidentShortcuts : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* why = x11::testing::missingTestDesktop()) GTEST_SKIP() << why;
        defaults.set(SettingKey::onboardingDone, true);
    }

    void open() {
        std::string error;
        program = ResidentProgram::open({.shell = &shell,
                                         .log = &log,
                                         .err = &err,
                                         .display = {},
                                         .scheduler = &queue,
                                         .defaults = &defaults,
                                         .titleBarGuard = false,
                                         .routeAx = nullptr},
                                        error);
        ASSERT_TRUE(program) << error;
        // The raw windows below belong to this process.
        program->session().desktop().setOwnPid(0);
        program->start();
        ASSERT_NE(program->shortcuts(), nullptr) << err.str();
    }

    WindowSnapper& snapper() { return program->session().snapper(); }

    // A raw window, once it is the active window. Openbox focuses a new
    // window only when no other had input just before; the test asks for it
    // as a pager would, until it is.
    Element openActive(x11::testing::RawWindows& raw, Rect geometry) {
        const xcb_window_t id = raw.create({.title = "keys", .geometry = geometry});
        x11::testing::TestClient pager;
        const xcb_atom_t activeAtom = raw.atom("_NET_ACTIVE_WINDOW");
        std::optional<Element> window;
        EXPECT_TRUE(eventually(
            [&] {
                const auto active = snapper().activeWindow();
                if (active && active->window.id == id) window = active->window;
                if (!window) {
                    xcb_client_message_event_t m{};
                    m.response_type = XCB_CLIENT_MESSAGE;
                    m.format = 32;
                    m.window = id;
                    m.type = activeAtom;
                    m.data.data32[0] = 2;  // from a pager
                    xcb_send_event(
                        pager.raw(), 0, pager.root(),
                        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                        reinterpret_cast<const char*>(&m));
                    pager.sync();
                }
                return window.has_value();
            },
            5))
            << "the window manager never activated the window";
        return window.value_or(Element{});
    }

    // Runs the main queue, and the animation's virtual time, until the
    // window stands at `frame`.
    bool reaches(const Element& window, const Rect& frame) {
        return eventually(
            [&] {
                queue.virtualTime().advance(WindowSnapper::tickInterval);
                const auto now = snapper().frameOf(window);
                return now && WindowSnapper::nearlyEqual(*now, frame);
            },
            5);
    }

    Rect area(const Element& window) { return *snapper().visibleArea(*snapper().frameOf(window)); }

    x11::testing::PostedQueue queue;
    MemoryDefaults defaults;
    RecordingShell shell;
    RecordingLog log;
    std::ostringstream err;
    std::unique_ptr<ResidentProgram> program;
};

TEST_F(ResidentShortcuts, EveryPositionCyclesAndSwapFromTheKeyboard) {
    defaults.set(Feature(Feature::snapAssist).rawValue(), false);
    open();
    x11::testing::RawWindows raw;
    x11::testing::TestClient client;
    x11::testing::Typist typist(client);
    const Element window = openActive(raw, {300, 300, 400, 300});
    const Rect screen = area(window);

    struct Case {
        std::uint32_t keysym;
        SnapPosition position;
        double fraction;
    };
    const Case cases[] = {
        {XK_Left, SnapPosition::left, 0.5},
        // Again: the width cycles as a repeated swipe does.
        {XK_Left, SnapPosition::left, 2.0 / 3.0},
        {XK_Left, SnapPosition::left, 1.0 / 3.0},
        {XK_Left, SnapPosition::left, 0.5},
        {XK_Right, SnapPosition::right, 0.5},
        {XK_Right, SnapPosition::right, 2.0 / 3.0},
        {XK_Up, SnapPosition::top, 0.5},
        {XK_Down, SnapPosition::bottom, 0.5},
        {XK_u, SnapPosition::topLeft, 0.5},
        {XK_i, SnapPosition::topRight, 0.5},
        {XK_j, SnapPosition::bottomLeft, 0.5},
        {XK_k, SnapPosition::bottomRight, 0.5},
        {XK_c, SnapPosition::center, 0.5},
        {XK_Return, SnapPosition::maximize, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.position.name()) + " " + std::to_string(c.fraction));
        typist.chord(ctrlAltSuperKeys, c.keysym);
        EXPECT_TRUE(reaches(window, c.position.frame(screen, c.fraction))) << err.str();
    }

    // Swap: a second window on the right half, the first on the left.
    typist.chord(ctrlAltSuperKeys, XK_Left);
    ASSERT_TRUE(reaches(window, SnapPosition(SnapPosition::left).frame(screen, 0.5)));
    const Element other = openActive(raw, {700, 300, 300, 300});
    typist.chord(ctrlAltSuperKeys, XK_Right);
    ASSERT_TRUE(reaches(other, SnapPosition(SnapPosition::right).frame(screen, 0.5)));
    typist.chord(ctrlAltSuperKeys, XK_s);
    EXPECT_TRUE(reaches(other, SnapPosition(SnapPosition::left).frame(screen, 0.5)));
    EXPECT_TRUE(reaches(window, SnapPosition(SnapPosition::right).frame(screen, 0.5)));
}

TEST_F(ResidentShortcuts, ThrowsGoToTheMonitorOnEitherSideAndRoundFromTheLast) {
    open();
    x11::testing::RawWindows raw;
    x11::testing::TestClient client;
    x11::testing::Typist typist(client);
    const Element window = openActive(raw, {300, 300, 400, 300});
    const std::vector<Rect> areas = snapper().visibleAreas();
    ASSERT_EQ(areas.size(), 2u) << "the test desktop has two monitors side by side";
    const Rect start = *snapper().frameOf(window);
    const Rect home = area(window);
    const Rect other = areas[0] == home ? areas[1] : areas[0];
    const Rect there = *WindowSnapper::map(start, home, other);

    typist.chord(ctrlAltSuperKeys, XK_End);  // to the right
    EXPECT_TRUE(reaches(window, there)) << err.str();
    typist.chord(ctrlAltSuperKeys, XK_Home);  // back to the left
    EXPECT_TRUE(reaches(window, start)) << err.str();
    // From the leftmost monitor to the left: round to the rightmost.
    typist.chord(ctrlAltSuperKeys, XK_Home);
    EXPECT_TRUE(reaches(window, there)) << err.str();
}

TEST_F(ResidentShortcuts, SnapAssistFollowsAKeyboardSnap) {
    open();
    x11::testing::RawWindows raw;
    x11::testing::TestClient client;
    x11::testing::Typist typist(client);
    const Element waiting = openActive(raw, {500, 200, 300, 300});
    const Element window = openActive(raw, {300, 300, 400, 300});
    auto& picker = static_cast<RecordingPickerSurface&>(shell.pickerSurface());
    typist.chord(ctrlAltSuperKeys, XK_Left);
    ASSERT_TRUE(reaches(window, SnapPosition(SnapPosition::left).frame(area(window), 0.5)));
    EXPECT_TRUE(eventually(
        [&] {
            queue.virtualTime().advance(WindowSnapper::tickInterval);
            return picker.isOpen();
        },
        5));
    bool offered = false;
    for (const SnapAssistItem& item : picker.items()) offered = offered || item.window == waiting;
    EXPECT_TRUE(offered) << "the picker offers the other window for the free right half";
}

TEST_F(ResidentShortcuts, OffSwitchClearedAndTakenShortcutsAreReported) {
    x11::testing::TestClient client;
    x11::testing::Typist typist(client);
    // Another program holds Ctrl+Alt+Super+C.
    constexpr std::uint16_t mask = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
    xcb_grab_key(client.raw(), 0, client.root(), mask, typist.code(XK_c), XCB_GRAB_MODE_ASYNC,
                 XCB_GRAB_MODE_ASYNC);
    client.sync();
    Shortcuts::store(defaults, ShortcutAction::swap, std::nullopt);
    open();
    ShortcutControl& control = *program->shortcuts();
    EXPECT_EQ(control.state(ShortcutAction::center), ShortcutState::taken);
    EXPECT_EQ(control.state(ShortcutAction::left), ShortcutState::active);
    EXPECT_EQ(control.state(ShortcutAction::swap), std::nullopt);

    defaults.set(SettingKey::shortcutsEnabled, false);
    control.reload();
    EXPECT_EQ(control.state(ShortcutAction::left), std::nullopt);
    EXPECT_TRUE(typist.mayGrab(mask, XK_Left)) << "off lets every key go";

    defaults.set(SettingKey::shortcutsEnabled, true);
    control.reload();
    EXPECT_FALSE(typist.mayGrab(mask, XK_Left));
    program->shutdown();
    EXPECT_TRUE(typist.mayGrab(mask, XK_Left)) << "quitting lets every key go";
    EXPECT_TRUE(typist.mayGrab(mask | XCB_MOD_MASK_2, XK_Return));
}

}  // namespace
}  // namespace tarvo::testing
