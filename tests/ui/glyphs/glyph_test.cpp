#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "ui/glyphs/glyph.h"

namespace tarvo::glyphs {
namespace {

// The rows and columns of an image that hold any ink.
QRect inked(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

TEST(Glyph, LeftIsDrawnInItsColourWithTheFilledHalfOnTheLeft) {
    const QImage image = glyphs::image(positionGlyph(SnapPosition::left), 89, Qt::red);
    ASSERT_EQ(image.size(), QSize(89, 89));
    // At a scale of 1 the bounds (-40.5, -30.5, 89, 61) are centred in the
    // square: the filled half of the screen (x -36 to -8) is solid, the other
    // half (-8 to 20) is empty inside the outline.
    const double top = (89 - 61) / 2.0;  // 14
    auto at = [&](double gx, double gy) {
        return image.pixelColor(static_cast<int>(gx + 40.5), static_cast<int>(gy + 30.5 + top));
    };
    EXPECT_EQ(at(-22, 0), QColor(Qt::red));
    EXPECT_EQ(at(6, 0).alpha(), 0);
    // The middle motion line, right of the screen.
    EXPECT_EQ(at(36, 0), QColor(Qt::red));
    EXPECT_EQ(inked(image), QRect(0, 14, 89, 61));
}

TEST(Glyph, AWideBoxKeepsTheGlyphUndistortedAndCentred) {
    QImage image(200, 61, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const GlyphSpec left = positionGlyph(SnapPosition::left);
    draw(painter, QRectF(0, 0, 200, 61), left.fill, left.directions, Qt::white, lineWidth);
    painter.end();
    // Scale 1: 89 wide, centred horizontally, touching top and bottom.
    const QRect box = inked(image);
    EXPECT_EQ(box.height(), 61);
    EXPECT_NEAR(box.width(), 89, 1);
    EXPECT_NEAR(box.center().x(), 100, 1);
}

TEST(Glyph, APainterThatIsNotPaintingDrawsNothing) {
    QPainter idle;
    const GlyphSpec left = positionGlyph(SnapPosition::left);
    draw(idle, QRectF(0, 0, 16, 16), left.fill, left.directions, Qt::white, lineWidth);
    EXPECT_FALSE(idle.isActive());
}

TEST(Glyph, ImagesHonourTheDevicePixelRatio) {
    const QImage image = glyphs::image(logoGlyph(), 18, Qt::white, 2);
    EXPECT_EQ(image.size(), QSize(36, 36));
    EXPECT_EQ(image.devicePixelRatio(), 2);
    EXPECT_FALSE(inked(image).isEmpty());
}

}  // namespace
}  // namespace tarvo::glyphs
