#include "core/geometry.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(Rect, AccessorsUseTheStandardizedRectangle) {
    const Rect r{100, 50, -40, -20};  // really (60, 30, 40, 20)
    EXPECT_EQ(r.minX(), 60);
    EXPECT_EQ(r.midX(), 80);
    EXPECT_EQ(r.maxX(), 100);
    EXPECT_EQ(r.minY(), 30);
    EXPECT_EQ(r.midY(), 40);
    EXPECT_EQ(r.maxY(), 50);
    EXPECT_EQ(r.width(), 40);
    EXPECT_EQ(r.height(), 20);
    EXPECT_EQ(r.standardized(), (Rect{60, 30, 40, 20}));
}

TEST(Rect, ContainmentIncludesMinimumEdgesOnly) {
    const Rect r{0, 0, 10, 10};
    struct Case {
        Point p;
        bool inside;
    };
    for (const Case& c : {Case{{0, 0}, true}, Case{{9.999, 9.999}, true}, Case{{10, 5}, false},
                          Case{{5, 10}, false}, Case{{-0.001, 5}, false}}) {
        EXPECT_EQ(r.contains(c.p), c.inside) << c.p;
    }
    EXPECT_FALSE((Rect{5, 5, 0, 0}).contains({5, 5})) << "an empty rectangle holds no point";
}

TEST(Rect, InsetOffsetAndUnion) {
    EXPECT_EQ((Rect{0, 0, 1000, 500}).insetBy(200, 100), (Rect{200, 100, 600, 300}));
    EXPECT_EQ((Rect{0, 0, 10, 40}).insetBy(6, 6), (Rect{5, 6, 0, 28}))
        << "edges that would cross meet in the middle";
    EXPECT_EQ((Rect{0, 0, 10, 10}).insetBy(-2, -1), (Rect{-2, -1, 14, 12}));
    EXPECT_EQ((Rect{10, 20, 30, 40}).offsetBy(-10, 5), (Rect{0, 25, 30, 40}));
    EXPECT_EQ((Rect{0, 0, 10, 10}).unionWith({20, -5, 5, 5}), (Rect{0, -5, 25, 15}));
}

TEST(Rect, EqualityIsExact) {
    EXPECT_NE((Rect{0, 0, 720, 875}), (Rect{0, 0, 720.0000001, 875}));
    EXPECT_EQ((Rect{0, 0, 720, 875}), (Rect{0, 0, 720, 875}));
}

}  // namespace
}  // namespace tarvo
