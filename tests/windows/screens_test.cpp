#include "snapper_fixture.h"

namespace tarvo::testing {
namespace {

class Screens : public SnapperTest {
  protected:
    Screens() {
        // A 1440 x 900 primary with a 25-point menu bar and a 70-point dock,
        // and a 1920 x 1080 display to its right, bottom edges aligned.
        desktop.setDisplays({{{0, 0, 1440, 900}, {0, 70, 1440, 805}},
                             {{1440, 0, 1920, 1080}, {1440, 0, 1920, 1055}}});
    }
};

TEST_F(Screens, VisibleAreasInAccessibilitySpace) {
    EXPECT_EQ(snapper.visibleAreas(),
              (std::vector<Rect>{{0, 25, 1440, 805}, {1440, -155, 1920, 1055}}));
    EXPECT_EQ(snapper.flip({1440, 0, 1920, 1080}), (Rect{1440, -180, 1920, 1080}));
    for (const Rect& r : {Rect{1, 2, 3, 4}, Rect{-50, 900, 10, 0}, Rect{0.25, -1e6, 7, 8}}) {
        EXPECT_EQ(snapper.flip(snapper.flip(r)), r);
    }
}

TEST_F(Screens, VisibleAreaFollowsTheCentre) {
    // Mostly on the primary, but the centre is on the second display.
    EXPECT_EQ(snapper.visibleArea({1000, 100, 900, 300}), (Rect{1440, -155, 1920, 1055}));
    // Centre exactly on the shared border belongs to the display on its right.
    EXPECT_EQ(snapper.visibleArea({1340, 100, 200, 200}), (Rect{1440, -155, 1920, 1055}));
    // Centre on no display: the main display.
    desktop.setDisplays(
        {{{0, 0, 1440, 900}, {0, 70, 1440, 805}}, {{1440, 0, 1920, 1080}, {1440, 0, 1920, 1055}}},
        1);
    EXPECT_EQ(snapper.visibleArea({5000, 5000, 100, 100}), (Rect{1440, -155, 1920, 1055}));
    desktop.setDisplays({{{0, 0, 1440, 900}, {0, 70, 1440, 805}}}, std::nullopt);
    EXPECT_EQ(snapper.visibleArea({5000, 5000, 100, 100}), std::nullopt);
    desktop.setDisplays({}, std::nullopt);
    EXPECT_TRUE(snapper.visibleAreas().empty());
    EXPECT_EQ(snapper.flip({1, 2, 3, 4}), (Rect{1, -6, 3, 4}));
}

// Thrown to the smaller primary display, a window that keeps a width the
// mapped frame does not have stays on it, moved in from the right; one that
// takes the mapped frame lands exactly there.
TEST_F(Screens, AThrownWindowStaysInsideItsNewDisplay) {
    const Rect second{1440, -155, 1920, 1055}, primary{0, 25, 1440, 805};
    desktop.moveByUser("w1", {2360, -155, 1000, 1055});
    const auto target = WindowSnapper::map(desktop.frame("w1"), second, primary);
    ASSERT_EQ(target, (Rect{690, 25, 750, 805}));

    desktop.editWindow("w1", [](SimWindow& w) { w.minimumSize = {1000, 700}; });
    snapper.throwTo(w1, *target);
    scheduler.advance(1);
    EXPECT_EQ(desktop.frame("w1"), (Rect{440, 25, 1000, 805}));
    EXPECT_EQ(snapper.memoryOf(w1), std::nullopt) << "a throw remembers no size step";

    desktop.editWindow("w1", [](SimWindow& w) { w.minimumSize = {}; });
    desktop.moveByUser("w1", {2360, -155, 1000, 1055});
    snapper.throwTo(w1, *target);
    scheduler.advance(1);
    EXPECT_EQ(desktop.frame("w1"), *target);
}

TEST(Map, CarriesProportionsInsideTheNewAreaAndRefusesEmptySourceAreas) {
    EXPECT_EQ(WindowSnapper::map({0, 25, 720, 805}, {0, 25, 1440, 805}, {1440, -155, 1920, 1055}),
              (Rect{1440, -155, 960, 1055}));
    EXPECT_EQ(WindowSnapper::map({0, 0, 10, 10}, {0, 0, 0, 805}, {0, 0, 100, 100}), std::nullopt);
    // Partly off its old area (stopped 29 short of the monitor's edge), a
    // window lands inside the new one; larger than it, it is cut to it.
    const Rect left{0, 0, 1920, 1080}, right{1920, 0, 1920, 1080};
    EXPECT_EQ(WindowSnapper::map({1891, 0, 900, 500}, right, left), (Rect{0, 0, 900, 500}));
    EXPECT_EQ(WindowSnapper::map({3500, 700, 900, 500}, right, left), (Rect{1020, 580, 900, 500}));
    EXPECT_EQ(WindowSnapper::map({1800, -50, 2000, 1200}, right, left), (Rect{0, 0, 1920, 1080}));
    EXPECT_EQ(WindowSnapper::map({0, 0, 10, 10}, {0, 0, 100, 0}, {0, 0, 100, 100}), std::nullopt);
}

}  // namespace
}  // namespace tarvo::testing
