#include "snapper_fixture.h"

namespace tarvo::testing {
namespace {

using WindowAccess = SnapperTest;

TEST_F(WindowAccess, FrontmostAppIsNoneWhenThisProgramIsInFront) {
    EXPECT_EQ(snapper.frontmostApp(), Element::application(editor));
    desktop.addApp({own, "tarvo", "Tarvo"});
    desktop.setFrontmost(own);
    EXPECT_EQ(snapper.frontmostApp(), std::nullopt);
    desktop.setFrontmost(std::nullopt);
    EXPECT_EQ(snapper.frontmostApp(), std::nullopt);
}

TEST_F(WindowAccess, WindowAtClimbsFromChildrenAndIgnoresOwnWindows) {
    desktop.editWindow("w1", [](SimWindow& w) { w.children.push_back({{10, 10, 50, 20}}); });
    desktop.setStackingOrder({"w1", "w2"});
    EXPECT_EQ(snapper.windowAt({115, 115}), w1) << "a button answers its window";
    EXPECT_EQ(snapper.windowAt({650, 450}), w1) << "the window's own element";
    EXPECT_EQ(snapper.windowAt({750, 450}), w2);
    EXPECT_EQ(snapper.windowAt({1300, 800}), std::nullopt);

    desktop.addApp({own, "tarvo", "Tarvo", ActivationPolicy::accessory});
    desktop.addWindow({.id = "panel", .app = own, .frame = {0, 0, 1440, 900}});
    EXPECT_EQ(snapper.windowAt({115, 115}), std::nullopt);
}

TEST_F(WindowAccess, WindowsKeepStandardNotMinimizedOnes) {
    desktop.addWindow({.id = "sheet", .app = editor, .subrole = "AXDialog"});
    desktop.addWindow({.id = "noSubrole", .app = editor, .subrole = std::nullopt});
    desktop.addWindow({.id = "mini", .app = editor, .minimized = true});
    desktop.addWindow({.id = "unknownMini", .app = editor, .minimized = std::nullopt});
    EXPECT_EQ(snapper.windows(Element::application(editor)),
              (std::vector<Element>{w1, desktop.windowElement("unknownMini")}));
}

TEST_F(WindowAccess, AllWindowsSkipsHiddenBackgroundAndOwnApplications) {
    desktop.addApp({300, "org.example.Hidden", "Hidden", ActivationPolicy::regular, true});
    desktop.addWindow({.id = "h", .app = 300});
    desktop.addApp({400, "org.example.Agent", "Agent", ActivationPolicy::accessory});
    desktop.addWindow({.id = "a", .app = 400});
    desktop.addApp({own, "tarvo", "Tarvo"});
    desktop.addWindow({.id = "mine", .app = own});
    desktop.addWindow({.id = "w3", .app = editor});

    std::vector<std::string> listed;
    for (const WindowEntry& e : snapper.allWindows()) {
        listed.push_back(*desktop.windowId(e.window) + "@" + e.app.localizedName);
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"w1@Editor", "w3@Editor", "w2@Viewer"}));
}

TEST_F(WindowAccess, SetFrameWritesSizePositionSizeEvenInPlace) {
    const Rect same = desktop.frame("w1");
    snapper.setFrame(same, w1);
    std::vector<SimWrite::Kind> kinds;
    for (const SimWrite& w : desktop.writes("w1")) kinds.push_back(w.kind);
    EXPECT_EQ(kinds, (std::vector<SimWrite::Kind>{SimWrite::Kind::size, SimWrite::Kind::position,
                                                  SimWrite::Kind::size}));
}

TEST_F(WindowAccess, FrameOfUnreadableOrClosedWindowIsNone) {
    desktop.editWindow("w1", [](SimWindow& w) { w.readable = false; });
    EXPECT_EQ(snapper.frameOf(w1), std::nullopt);
    desktop.removeWindow("w2");
    EXPECT_EQ(snapper.frameOf(w2), std::nullopt);
    desktop.setTrusted(false);
    EXPECT_TRUE(snapper.allWindows().empty());
}

TEST(NearlyEqual, TwelvePointsApartIsNotNear) {
    const Rect base{0, 0, 100, 100};
    for (int component = 0; component < 4; ++component) {
        Rect at12 = base, at119 = base;
        double* a[] = {&at12.origin.x, &at12.origin.y, &at12.size.width, &at12.size.height};
        double* b[] = {&at119.origin.x, &at119.origin.y, &at119.size.width, &at119.size.height};
        *a[component] += 12;
        *b[component] -= 11.9;
        EXPECT_FALSE(WindowSnapper::nearlyEqual(base, at12)) << component;
        EXPECT_TRUE(WindowSnapper::nearlyEqual(base, at119)) << component;
    }
}

}  // namespace
}  // namespace tarvo::testing
