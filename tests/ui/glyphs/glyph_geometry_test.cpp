#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ui/glyphs/glyph.h"
#include "ui/glyphs/glyph_geometry.h"

namespace tarvo::glyphs {
namespace {

struct Case {
    std::string name;
    QRectF fill;
    std::vector<Direction> directions;
    QPointF shift;
    QRectF screen;
    std::vector<QLineF> lines;
    QRectF bounds;
    QRectF fillRect;
    double radius;
};

const double r2 = std::sqrt(2.0);

std::vector<Case> cases() {
    // The diagonal (1, -1): unit vector (1/√2, -1/√2).
    const double ux = 1 / r2;
    const double uy = -1 / r2;
    const QPointF dShift(8 * ux, 8 * uy);
    const QRectF dScreen = QRectF(-28, -26, 56, 52).translated(dShift);
    const double reach = 0.5 * (56 + 52) / r2 + 8;
    const QPointF t = dScreen.center() - reach * QPointF(ux, uy);
    const QPointF a(12 * ux, 12 * uy);
    const QPointF u(ux, uy);
    const std::vector<QLineF> dLines{
        {t + QPointF(a.y(), -a.x()), t + QPointF(a.y(), -a.x()) - 12 * u},
        {t, t - 16 * u},
        {t + QPointF(-a.y(), a.x()), t + QPointF(-a.y(), a.x()) - 12 * u},
    };
    double minX = dScreen.left(), minY = dScreen.top(), maxX = dScreen.right(),
           maxY = dScreen.bottom();
    for (const auto& l : dLines) {
        for (const auto& p : {l.p1(), l.p2()}) {
            minX = std::min(minX, p.x());
            minY = std::min(minY, p.y());
            maxX = std::max(maxX, p.x());
            maxY = std::max(maxY, p.y());
        }
    }
    const QRectF dBounds(minX - 4.5, minY - 4.5, maxX - minX + 9, maxY - minY + 9);
    const QRectF dFill(dScreen.left() + 28, dScreen.top(), 28, 26);

    return {
        // The worked example.
        {"left",
         {0, 0, 0.5, 1},
         {{-1, 0}},
         {-8, 0},
         {-36, -26, 56, 52},
         {{{28, 12}, {40, 12}}, {{28, 0}, {44, 0}}, {{28, -12}, {40, -12}}},
         {-40.5, -30.5, 89, 61},
         {-36, -26, 28, 52},
         9},
        {"topRight", {0.5, 0, 0.5, 0.5}, {{1, -1}}, dShift, dScreen, dLines, dBounds, dFill, 9},
        // Two opposite directions: the shifts cancel, lines on both sides.
        {"center",
         {0.2, 0.2, 0.6, 0.6},
         {{1, 0}, {-1, 0}},
         {0, 0},
         {-28, -26, 56, 52},
         {{{-36, -12}, {-48, -12}},
          {{-36, 0}, {-52, 0}},
          {{-36, 12}, {-48, 12}},
          {{36, 12}, {48, 12}},
          {{36, 0}, {52, 0}},
          {{36, -12}, {48, -12}}},
         {-56.5, -30.5, 113, 61},
         {-28 + 56 * 0.2, -26 + 52 * 0.2, 0.6 * 56, 0.6 * 52},
         9},
        // Motion upward: the screen leans up, the lines trail below it.
        {"maximize",
         {0, 0, 1, 1},
         {{0, -1}},
         {0, -8},
         {-28, -34, 56, 52},
         {{{-12, 26}, {-12, 38}}, {{0, 26}, {0, 42}}, {{12, 26}, {12, 38}}},
         {-32.5, -38.5, 65, 85},
         {-28, -34, 56, 52},
         9},
        // No motion: outline and fill only, centred.
        {"empty",
         {0, 0, 0.5, 1},
         {},
         {0, 0},
         {-28, -26, 56, 52},
         {},
         {-32.5, -30.5, 65, 61},
         {-28, -26, 28, 52},
         9},
        // A zero vector counts for nothing.
        {"zero",
         {0, 0, 0.5, 1},
         {{0, 0}},
         {0, 0},
         {-28, -26, 56, 52},
         {},
         {-32.5, -30.5, 65, 61},
         {-28, -26, 28, 52},
         9},
        // A thin fill rounds by half its smaller side.
        {"thin",
         {0, 0, 0.1, 1},
         {},
         {0, 0},
         {-28, -26, 56, 52},
         {},
         {-32.5, -30.5, 65, 61},
         {-28, -26, 0.1 * 56, 52},
         0.1 * 56 / 2},
    };
}

void expectNear(const QPointF& actual, const QPointF& expected, const std::string& what) {
    EXPECT_DOUBLE_EQ(actual.x(), expected.x()) << what;
    EXPECT_DOUBLE_EQ(actual.y(), expected.y()) << what;
}

void expectNear(const QRectF& actual, const QRectF& expected, const std::string& what) {
    expectNear(actual.topLeft(), expected.topLeft(), what);
    EXPECT_DOUBLE_EQ(actual.width(), expected.width()) << what;
    EXPECT_DOUBLE_EQ(actual.height(), expected.height()) << what;
}

TEST(GlyphGeometry, Table) {
    for (const Case& c : cases()) {
        const GlyphGeometry g = glyphGeometry(c.fill, c.directions, 9);
        const bool exact = c.name != "topRight";
        if (exact) {
            // Axis-aligned directions give exact numbers.
            EXPECT_EQ(g.shift, c.shift) << c.name;
            EXPECT_EQ(g.screen, c.screen) << c.name;
            EXPECT_EQ(g.bounds, c.bounds) << c.name;
            EXPECT_EQ(g.fill, c.fillRect) << c.name;
            EXPECT_EQ(g.motionLines, c.lines) << c.name;
        } else {
            expectNear(g.shift, c.shift, c.name);
            expectNear(g.screen, c.screen, c.name);
            expectNear(g.bounds, c.bounds, c.name);
            expectNear(g.fill, c.fillRect, c.name);
            ASSERT_EQ(g.motionLines.size(), c.lines.size()) << c.name;
            for (std::size_t i = 0; i < c.lines.size(); ++i) {
                expectNear(g.motionLines[i].p1(), c.lines[i].p1(), c.name);
                expectNear(g.motionLines[i].p2(), c.lines[i].p2(), c.name);
            }
        }
        EXPECT_EQ(g.fillRadius, c.radius) << c.name;
    }
}

TEST(GlyphGeometry, DiagonalIsNormalized) {
    // (1, -1) and (5, -5) are the same direction.
    const GlyphGeometry a = glyphGeometry({0.5, 0, 0.5, 0.5}, {{1, -1}}, 9);
    const GlyphGeometry b = glyphGeometry({0.5, 0, 0.5, 0.5}, {{5, -5}}, 9);
    EXPECT_DOUBLE_EQ(a.shift.x(), 8 / r2);
    EXPECT_DOUBLE_EQ(a.shift.y(), -8 / r2);
    EXPECT_EQ(a.motionLines, b.motionLines);
    // The middle line starts `reach` behind the screen's centre.
    const double reach = 0.5 * (56 + 52) / r2 + 8;
    EXPECT_DOUBLE_EQ(QLineF(a.screen.center(), a.motionLines[1].p1()).length(), reach);
}

TEST(GlyphGeometry, ScaleFitsTheBoundsUniformly) {
    const GlyphGeometry left = glyphGeometry({0, 0, 0.5, 1}, {{-1, 0}}, 9);
    EXPECT_EQ(fitScale({0, 0, 16, 16}, left.bounds), 16.0 / 89);
    // A wide box: the height decides, the glyph touches the box only there.
    EXPECT_EQ(fitScale({0, 0, 400, 61}, left.bounds), 1.0);
    EXPECT_EQ(fitScale({0, 0, 89, 400}, left.bounds), 1.0);
    EXPECT_EQ(fitScale({0, 0, 16, 16}, QRectF()), 0.0);
}

TEST(GlyphGeometry, PositionFillsAreTheirFramesInTheUnitSquare) {
    EXPECT_EQ(positionGlyph(SnapPosition::left).fill, QRectF(0, 0, 0.5, 1));
    EXPECT_EQ(positionGlyph(SnapPosition::top).fill, QRectF(0, 0, 1, 0.5));
    EXPECT_EQ(positionGlyph(SnapPosition::bottomRight).fill, QRectF(0.5, 0.5, 0.5, 0.5));
    EXPECT_EQ(positionGlyph(SnapPosition::center).fill, QRectF(0.2, 0.2, 0.6, 0.6));
    EXPECT_EQ(positionGlyph(SnapPosition::maximize).fill, QRectF(0, 0, 1, 1));
    EXPECT_EQ(positionGlyph(SnapPosition::center).directions.size(), 2u);
    EXPECT_EQ(logoGlyph().fill, QRectF(0.5, 0, 0.5, 1));
}

}  // namespace
}  // namespace tarvo::glyphs
