// The screen shrinks under a desktop that is open (`xrandr --fb`, as a user
// does when a monitor goes), on a test desktop of its own without a window
// manager (x11_shrinking_screen), since it changes the screen for everyone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

#include "backends/x11/x11_desktop.h"
#include "x_desktop_fixture.h"

namespace tarvo::x11::testing {
namespace {

bool withoutWindowManager() {
    const char* wm = std::getenv("TARVO_XVFB_WM");
    return wm != nullptr && std::string_view(wm) == "none";
}

// The monitors the user set stay as they were: the right one now reaches
// 1440 px past the root. An open desktop cuts it to the root, which it
// learns has shrunk from the root's configure notice (the connection's
// setup still gives the old size).
TEST(ShrinkingScreen, AnOpenDesktopCutsTheMonitorsToTheShrunkRoot) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (tests/x11/xvfb-session)";
    if (!withoutWindowManager()) {
        GTEST_SKIP() << "changes the screen: runs as x11_shrinking_screen on a desktop of its own";
    }
    auto x = connectToTestDesktop();
    ASSERT_TRUE(x);
    auto desktop = std::make_unique<X11Desktop>(*x, DesktopEntries{});
    auto widths = [&] {
        std::vector<double> w;
        for (const Display& d : desktop->screens()) w.push_back(d.frame.width());
        return w;
    };
    ASSERT_EQ(widths(), (std::vector<double>{1440, 1920}));
    ASSERT_EQ(std::system("xrandr --newmode tarvo-small 0 1920 1920 1920 1920 1080 1080 1080 1080"
                          " && xrandr --addmode screen tarvo-small"
                          " && xrandr --output screen --mode tarvo-small --fb 1920x1080"),
              0);
    std::vector<double> after;
    EXPECT_TRUE(eventually(
        [&] {
            after = widths();
            return after == std::vector<double>{1440, 480};
        },
        10))
        << ::testing::PrintToString(after);
    // Every display's usable area lies within it.
    for (const Display& d : desktop->screens()) {
        EXPECT_TRUE(d.frame.minX() <= d.visibleFrame.minX() &&
                    d.visibleFrame.maxX() <= d.frame.maxX())
            << d.frame << " " << d.visibleFrame;
    }
}

}  // namespace
}  // namespace tarvo::x11::testing
