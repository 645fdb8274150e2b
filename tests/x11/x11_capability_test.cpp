// What the desktop lacks for Tarvo, in words the user can act on. Runs on the
// test desktop (openbox), and again as x11_capability_without_wm on one that
// has no window manager (TARVO_XVFB_WM=none), where the test stands in for
// window managers of its own through the root window's properties.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/x11/reply.h"
#include "backends/x11/x11_desktop.h"
#include "x_desktop_fixture.h"

namespace tarvo::x11::testing {
namespace {

bool withoutWindowManager() {
    const char* wm = std::getenv("TARVO_XVFB_WM");
    return wm != nullptr && std::string_view(wm) == "none";
}

// Sets an environment variable for one scope.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

class X11CapabilityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (tests/x11/xvfb-session)";
        x = connectToTestDesktop();
        ASSERT_TRUE(x);
        desktop = std::make_unique<X11Desktop>(*x, DesktopEntries{});
    }

    std::unique_ptr<XConnection> x;
    std::unique_ptr<X11Desktop> desktop;
};

TEST_F(X11CapabilityTest, GrantedOnADesktopWithAnEwmhWindowManager) {
    if (withoutWindowManager()) GTEST_SKIP() << "this desktop has no window manager";
    EXPECT_EQ(desktop->capability(), Capability{});
    EXPECT_EQ(desktop->requestAccess(), Capability{});
}

TEST_F(X11CapabilityTest, AWaylandSessionIsMissingWhateverTheServerOffers) {
    const ScopedEnvironment wayland("XDG_SESSION_TYPE", "wayland");
    const Capability c = desktop->capability();
    ASSERT_FALSE(c.granted());
    EXPECT_NE(c.missing->text().find("Wayland"), std::string::npos) << c.missing->text();
}

// The root names the window manager's check window, which names itself; the
// window manager lists what it supports in _NET_SUPPORTED.
TEST_F(X11CapabilityTest, WithoutAFittingWindowManagerTheReasonNamesWhatIsMissing) {
    if (!withoutWindowManager()) {
        GTEST_SKIP() << "needs a desktop without a window manager (x11_capability_without_wm)";
    }
    RawWindows raw;
    xcb_connection_t* c = raw.raw();
    const xcb_window_t root = x->root();
    const xcb_atom_t check = raw.atom("_NET_SUPPORTING_WM_CHECK");
    const xcb_atom_t supported = raw.atom("_NET_SUPPORTED");
    const xcb_atom_t moveResize = raw.atom("_NET_MOVERESIZE_WINDOW");
    const xcb_atom_t active = raw.atom("_NET_ACTIVE_WINDOW");
    const auto newWindow = [&] {
        const xcb_window_t w = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, w, root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        return w;
    };
    const xcb_window_t wm = newWindow();
    const std::string name = "stand-in";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, wm, raw.atom("_NET_WM_NAME"),
                        raw.atom("UTF8_STRING"), 8, static_cast<std::uint32_t>(name.size()),
                        name.data());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, wm, check, XCB_ATOM_WINDOW, 32, 1, &wm);
    // What a window manager that crashed leaves behind: the root still
    // names its check window, which is gone.
    const xcb_window_t crashed = newWindow();
    xcb_destroy_window(c, crashed);

    struct Case {
        const char* what;
        std::optional<xcb_window_t> checkOnRoot;          // none: no property
        std::optional<std::vector<xcb_atom_t>> supports;  // none: no property
        const char* reason;                               // a part of the reason; nullptr: granted
    };
    const std::vector<Case> cases{
        {"no window manager at all", std::nullopt, std::vector<xcb_atom_t>{},
         "_NET_SUPPORTING_WM_CHECK"},
        {"a crashed window manager", crashed, std::vector{moveResize, active},
         "_NET_SUPPORTING_WM_CHECK"},
        {"one that neither moves nor activates windows", wm, std::vector<xcb_atom_t>{},
         "_NET_MOVERESIZE_WINDOW"},
        {"one that does not activate windows", wm, std::vector{moveResize}, "_NET_ACTIVE_WINDOW"},
        {"one that does not move windows", wm, std::vector{active}, "_NET_MOVERESIZE_WINDOW"},
        {"one that does both", wm, std::vector{active, moveResize}, nullptr},
        // A manager replaced by another deletes _NET_SUPPORTED as it leaves
        // (openbox does), after its successor has set its own: the new
        // manager is not judged by the list it no longer has.
        {"one whose predecessor took its list away", wm, std::nullopt, nullptr},
        {"the same one once it lists its hints again", wm, std::vector{active},
         "_NET_MOVERESIZE_WINDOW"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        if (k.checkOnRoot) {
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, check, XCB_ATOM_WINDOW, 32, 1,
                                &*k.checkOnRoot);
        } else {
            xcb_delete_property(c, root, check);
        }
        if (k.supports) {
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, supported, XCB_ATOM_ATOM, 32,
                                static_cast<std::uint32_t>(k.supports->size()), k.supports->data());
        } else {
            xcb_delete_property(c, root, supported);
        }
        // Done before the desktop's next request, which comes after this.
        ASSERT_TRUE(roundTrip(c));
        const Capability capability = desktop->capability();
        if (!k.reason) {
            EXPECT_TRUE(capability.granted()) << capability.missing->text();
            continue;
        }
        ASSERT_FALSE(capability.granted());
        EXPECT_NE(capability.missing->text().find(k.reason), std::string::npos)
            << capability.missing->text();
        if (k.checkOnRoot == wm) {
            EXPECT_NE(capability.missing->text().find(name), std::string::npos)
                << "names the window manager: " << capability.missing->text();
        }
    }
    xcb_delete_property(c, root, check);
    xcb_delete_property(c, root, supported);
    xcb_destroy_window(c, wm);
    ASSERT_TRUE(roundTrip(c));
}

// The window managers that arrange a window dragged to an edge themselves
// are named, with what they do and their own setting; the others are not.
TEST_F(X11CapabilityTest, WindowManagersThatArrangeADraggedWindowThemselvesAreNamed) {
    if (!withoutWindowManager()) {
        GTEST_SKIP() << "needs a desktop without a window manager (x11_capability_without_wm)";
    }
    RawWindows raw;
    xcb_connection_t* c = raw.raw();
    const xcb_window_t root = x->root();
    const xcb_atom_t check = raw.atom("_NET_SUPPORTING_WM_CHECK");
    const xcb_atom_t desktops = raw.atom("_NET_NUMBER_OF_DESKTOPS");
    const xcb_window_t wm = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, wm, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, wm, check, XCB_ATOM_WINDOW, 32, 1, &wm);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, check, XCB_ATOM_WINDOW, 32, 1, &wm);
    struct Case {
        std::string name;
        std::uint32_t desktops;
        const char* says;  // a part of the note; nullptr: none
    };
    const std::vector<Case> cases{
        {"KWin", 1, "quick tiling"},
        {"Mutter", 4, "edge-tiling"},
        {"Xfwm4", 4, "tile windows"},
        {"Fluxbox", 2, "workspacewarping"},
        {"Fluxbox", 1, nullptr},  // nowhere to switch to
        {"Metacity", 4, "edge-tiling"},
        {"Metacity (Marco)", 4, "allow-tiling"},
        {"Openbox", 4, nullptr},
        {"IceWM 3.3.1 (Linux/x86_64)", 4, nullptr},
        {"i3", 2, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name + " with " + std::to_string(k.desktops) + " desktops");
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, wm, raw.atom("_NET_WM_NAME"),
                            raw.atom("UTF8_STRING"), 8, static_cast<std::uint32_t>(k.name.size()),
                            k.name.data());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, desktops, XCB_ATOM_CARDINAL, 32, 1,
                            &k.desktops);
        ASSERT_TRUE(roundTrip(c));
        const auto note = desktop->edgeDragConflict();
        if (!k.says) {
            EXPECT_FALSE(note) << note->text();
            continue;
        }
        ASSERT_TRUE(note);
        EXPECT_NE(note->text().find(k.name), std::string::npos) << note->text();
        EXPECT_NE(note->text().find(k.says), std::string::npos) << note->text();
    }
    xcb_delete_property(c, root, check);
    xcb_delete_property(c, root, desktops);
    xcb_destroy_window(c, wm);
    ASSERT_TRUE(roundTrip(c));
}

}  // namespace
}  // namespace tarvo::x11::testing
