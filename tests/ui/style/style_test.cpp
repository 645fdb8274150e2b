#include <gtest/gtest.h>

#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QWidget>
#include <cmath>

#include "ui/style/button_styles.h"
#include "ui/style/colors.h"
#include "ui/style/compositor.h"
#include "ui/style/fonts.h"
#include "ui/style/lumet_background.h"
#include "ui/style/lumet_card.h"

namespace tarvo::lumet {
namespace {

QImage render(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Without the window background a top-level widget would get.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// What colours look like painted over transparent pixels, one over the
// other, as the image keeps them.
QRgb painted(std::initializer_list<QColor> layers) {
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    for (const QColor& color : layers) painter.fillRect(image.rect(), color);
    painter.end();
    return image.pixel(0, 0);
}
QRgb painted(const QColor& color) {
    return painted({color});
}

// Within rounding of a gradient's interpolation.
bool near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 1 && std::abs(qGreen(a) - qGreen(b)) <= 1 &&
           std::abs(qBlue(a) - qBlue(b)) <= 1 && qAlpha(a) == qAlpha(b);
}

TEST(Colors, TheResourceDefinesExactlyTheFourteenNames) {
    QFile file(QStringLiteral(":/tarvo/style/colors.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    object.remove(QStringLiteral("//"));
    QStringList keys = object.keys();
    QStringList names = colors::names();
    keys.sort();
    names.sort();
    EXPECT_EQ(names.size(), 14);
    EXPECT_EQ(keys, names);
    for (const QString& name : colors::names()) {
        EXPECT_TRUE(QColor::fromString(object.value(name).toString()).isValid())
            << name.toStdString();
        EXPECT_NE(colors::named(name), QColor(Qt::magenta)) << name.toStdString();
    }
    EXPECT_EQ(colors::named(QStringLiteral("no-such-colour")), QColor(Qt::magenta));
}

TEST(Colors, TheLookIsDark) {
    // Light text on a dark background, whatever the desktop's theme.
    EXPECT_LT(colors::bgTop().lightnessF(), 0.25);
    EXPECT_LT(colors::bgBottom().lightnessF(), colors::bgTop().lightnessF());
    EXPECT_GT(colors::textBody().lightnessF(), 0.85);
    EXPECT_GT(colors::textSecondary().lightnessF(), colors::textMuted().lightnessF());
}

TEST(Fonts, TheFiveTextStyles) {
    struct Case {
        QFont font;
        int size;
        QFont::Weight weight;
    };
    for (const auto& [font, size, weight] :
         {Case{fonts::title(), 22, QFont::ExtraBold}, Case{fonts::section(), 15, QFont::Bold},
          Case{fonts::body(), 15, QFont::Normal}, Case{fonts::legend(), 14, QFont::Normal},
          Case{fonts::label(), 13, QFont::DemiBold}}) {
        EXPECT_EQ(font.pixelSize(), size);
        EXPECT_EQ(font.weight(), weight);
    }
}

TEST(Background, GradientRunsFromTopToBottomAcrossEveryEdge) {
    LumetBackground background;
    background.resize(40, 200);
    const QImage image = render(background);
    EXPECT_EQ(image.pixel(0, 0), painted(colors::bgTop()));
    EXPECT_EQ(image.pixel(39, 199), painted(colors::bgBottom()));
    // The middle stop sits at 0.42 of the height.
    EXPECT_PRED2(near, image.pixel(20, 84), painted(colors::bgMid()));
}

TEST(Card, PadsItsContentOverASurfaceWithAHairlineInside) {
    auto* content = new QWidget;
    content->setFixedSize(50, 30);
    std::unique_ptr<LumetCard> card(lumetCard(content, 16));
    card->show();
    EXPECT_EQ(card->size(), QSize(82, 62));
    EXPECT_EQ(content->geometry(), QRect(16, 16, 50, 30));
    const QImage image = render(*card);
    // Rounded corners (radius 20) leave the corner pixel empty; the border
    // is on the outermost pixel row; the inside is the surface.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(image.pixel(41, 0), painted({colors::surface(), colors::hairline()}));
    EXPECT_EQ(image.pixel(8, 31), painted(colors::surface()));
}

class ButtonStyles : public ::testing::Test {
  protected:
    static QRgb fillOf(QPushButton& button) {
        const QImage image = render(button);
        // Left of the label, inside the capsule's round end.
        return image.pixel(6, button.height() / 2);
    }
};

TEST_F(ButtonStyles, PrimaryFillFollowsPressedAndEnabled) {
    QPushButton button(QStringLiteral("Allow Access…"));
    PrimaryButtonStyle::apply(&button);
    button.resize(300, button.sizeHint().height());
    EXPECT_EQ(button.height(), 44);

    EXPECT_EQ(fillOf(button), painted(colors::surfaceSelected()));
    button.setDown(true);
    EXPECT_EQ(fillOf(button), painted(colors::surfaceDisabled()));
    button.setDown(false);
    button.setEnabled(false);
    EXPECT_EQ(fillOf(button), painted(colors::surfaceDisabled()));

    auto* style = static_cast<CapsuleButtonStyle*>(button.style());
    EXPECT_EQ(style->look(true, true).text, colors::textBody());
    EXPECT_EQ(style->look(false, false).text, colors::textMuted());
    EXPECT_EQ(style->font().pixelSize(), 15);
    EXPECT_EQ(style->font().weight(), QFont::DemiBold);
}

// A switched-off secondary button looks it: "Remove" with nothing selected
// looked exactly like one that acts.
TEST_F(ButtonStyles, SecondaryFillFollowsPressedAndDimsWhenDisabled) {
    QPushButton button(QStringLiteral("Quit Tarvo"));
    SecondaryButtonStyle::apply(&button);
    button.resize(button.sizeHint());
    EXPECT_EQ(button.height(), 32);
    EXPECT_EQ(fillOf(button), painted(colors::surfaceControl()));
    button.setDown(true);
    EXPECT_EQ(fillOf(button), painted(colors::surfaceSelected()));
    button.setDown(false);
    button.setEnabled(false);
    EXPECT_EQ(fillOf(button), painted(colors::surfaceDisabled()));
    auto* style = static_cast<CapsuleButtonStyle*>(button.style());
    EXPECT_EQ(style->look(false, false).text, colors::textMuted());
    EXPECT_EQ(style->look(true, false).text, colors::textBody());
}

TEST_F(ButtonStyles, PrimaryStretchesSecondaryFollowsItsLabel) {
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* primary = new QPushButton(QStringLiteral("Get Started"));
    PrimaryButtonStyle::apply(primary);
    layout->addWidget(primary);
    row.resize(400, 60);
    layout->activate();
    EXPECT_EQ(primary->width(), 400);

    QPushButton secondary(QStringLiteral("Settings…"));
    SecondaryButtonStyle::apply(&secondary);
    secondary.ensurePolished();
    const int label = static_cast<int>(
        std::ceil(QFontMetricsF(secondary.font()).horizontalAdvance(secondary.text())));
    EXPECT_EQ(secondary.sizeHint().width(), label + 32);
    EXPECT_EQ(secondary.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
}

TEST(Compositor, OtherPlatformsThanX11Composite) {
    // The tests run on the offscreen platform.
    EXPECT_TRUE(compositorRunning());
}

TEST(Compositor, RoundedShapeCutsTheCornersOnly) {
    const QRegion region = roundedRegion(QSize(100, 60), 20);
    EXPECT_FALSE(region.contains(QPoint(0, 0)));
    EXPECT_FALSE(region.contains(QPoint(99, 59)));
    EXPECT_FALSE(region.contains(QPoint(3, 3)));
    EXPECT_TRUE(region.contains(QPoint(50, 0)));
    EXPECT_TRUE(region.contains(QPoint(0, 30)));
    EXPECT_TRUE(region.contains(QPoint(50, 30)));
    EXPECT_TRUE(region.contains(QPoint(10, 10)));
}

TEST(Compositor, WithoutCompositorAPanelIsShapedAndFollowsItsSize) {
    QWidget panel;
    makeRoundedPanel(&panel, 20, false);
    panel.resize(100, 60);
    panel.show();
    EXPECT_FALSE(panel.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(panel.mask(), roundedRegion(QSize(100, 60), 20));
    panel.resize(200, 80);
    EXPECT_EQ(panel.mask(), roundedRegion(QSize(200, 80), 20));

    QWidget translucent;
    makeRoundedPanel(&translucent, 20, true);
    EXPECT_TRUE(translucent.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(translucent.mask().isEmpty());
}

}  // namespace
}  // namespace tarvo::lumet
