#include "monitor_fixture.h"

namespace tarvo::testing {
namespace {

using TitleBar = MonitorTest;

TEST_F(TitleBar, TheZoneIsTheTopBandOfTheFocusedWindow) {
    EXPECT_EQ(monitor.titleBarHit({300, 151}), (Hit{w1, w1Frame, area}));
    EXPECT_EQ(monitor.titleBarHit({100, 100}), (Hit{w1, w1Frame, area}));
    EXPECT_EQ(monitor.titleBarHit({300, 152}), std::nullopt);
    EXPECT_EQ(monitor.titleBarHit({699.5, 120}), (Hit{w1, w1Frame, area}));
    EXPECT_EQ(monitor.titleBarHit({99.5, 120}), std::nullopt);  // beside the window
}

TEST_F(TitleBar, HeightIsReadAtEachTest) {
    defaults.set("titleBarHeight", 30.0);
    EXPECT_EQ(monitor.titleBarHit({300, 130}), std::nullopt);
    EXPECT_TRUE(monitor.titleBarHit({300, 129}).has_value());
    // Taller than the window: the whole window is the zone, and below it is
    // not over the window at all.
    defaults.set("titleBarHeight", 1000.0);
    EXPECT_TRUE(monitor.titleBarHit({300, 499}).has_value());
    EXPECT_EQ(monitor.titleBarHit({300, 500}), std::nullopt);
}

TEST_F(TitleBar, OnlyTheFocusedWindowOfTheFrontmostApplication) {
    const Point w2TitleBar{900, 560};
    EXPECT_EQ(monitor.titleBarHit(w2TitleBar), std::nullopt);  // visible, but in the background
    desktop.setFrontmost(viewer);
    EXPECT_EQ(monitor.titleBarHit(titleBar), std::nullopt);
    desktop.setFocusedWindow(viewer, "w2");
    EXPECT_EQ(monitor.titleBarHit(w2TitleBar), (Hit{w2, {800, 550, 500, 300}, area}));
    // This program's own windows are never a target.
    desktop.addApp({own, "org.example.Tarvo", "Tarvo"});
    desktop.addWindow({.id = "mine", .app = own, .frame = {800, 550, 500, 300}});
    desktop.setFocusedWindow(own, "mine");
    desktop.setFrontmost(own);
    EXPECT_EQ(monitor.titleBarHit(w2TitleBar), std::nullopt);
}

TEST_F(TitleBar, ExcludedApplicationsAreMatchedExactly) {
    struct Case {
        std::string excludedApps;
        bool excluded;
    };
    const std::vector<Case> cases{
        {"org.example.Editor", true},  {"org.example.Viewer\norg.example.Editor", true},
        {"org.example.editor", false}, {"org.example.Editor ", false},
        {"org.example", false},        {"", false},
    };
    for (const Case& c : cases) {
        defaults.set("excludedApps", c.excludedApps);
        EXPECT_EQ(monitor.isExcluded(w1), c.excluded) << c.excludedApps;
        EXPECT_EQ(monitor.titleBarHit(titleBar).has_value(), !c.excluded) << c.excludedApps;
        EXPECT_EQ(began(), !c.excluded) << c.excludedApps;
    }
}

TEST_F(TitleBar, AnApplicationWithoutIdentityIsNeverExcluded) {
    desktop.addApp({300, std::nullopt, "Anonymous"});
    const Element w = desktop.addWindow({.id = "w3", .app = 300, .frame = {0, 600, 300, 200}});
    defaults.set("excludedApps", std::string("Anonymous\n300"));
    EXPECT_FALSE(monitor.isExcluded(w));
    desktop.removeApp(300);  // no running application for the window any more
    EXPECT_FALSE(monitor.isExcluded(w));
}

TEST_F(TitleBar, AWindowOffEveryScreenTakesTheMainScreensArea) {
    const Rect away{-3000, 100, 600, 400};
    desktop.moveByUser("w1", away);
    EXPECT_EQ(monitor.titleBarHit({-2900, 110}), (Hit{w1, away, area}));
    desktop.setDisplays({primary}, std::nullopt);
    EXPECT_EQ(monitor.titleBarHit({-2900, 110}), std::nullopt);
}

TEST_F(TitleBar, UnreadableFrameOrLostTrustIsNoHit) {
    desktop.editWindow("w1", [](SimWindow& w) { w.readable = false; });
    EXPECT_EQ(monitor.titleBarHit(titleBar), std::nullopt);
    desktop.editWindow("w1", [](SimWindow& w) { w.readable = true; });
    desktop.setTrusted(false);
    EXPECT_EQ(monitor.titleBarHit(titleBar), std::nullopt);
}

}  // namespace
}  // namespace tarvo::testing
