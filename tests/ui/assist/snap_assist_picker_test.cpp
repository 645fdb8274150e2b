#include "ui/assist/snap_assist_picker.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "ui/assist/picker_grid.h"
#include "ui/assist/text_lines.h"
#include "ui/style/fonts.h"

namespace tarvo::ui {
namespace {

// The offscreen platform's one screen, as the desktop would describe it.
class OneDisplay final : public Displays {
  public:
    std::vector<Display> screens() override { return {display()}; }
    std::optional<Display> mainScreen() override { return display(); }

  private:
    static Display display() {
        const QRect g = QGuiApplication::primaryScreen()->geometry();
        const Rect frame{0, 0, double(g.width()), double(g.height())};
        return {frame, frame};
    }
};

std::vector<SnapAssistItem> items(std::size_t count) {
    std::vector<SnapAssistItem> list;
    for (std::size_t i = 0; i < count; ++i) {
        RunningApplication app;
        app.pid = static_cast<Pid>(100 + i);
        app.localizedName = "App " + std::to_string(i);
        list.push_back({static_cast<std::int64_t>(i), Element::window(app.pid, 1000 + i), app,
                        "Window " + std::to_string(i)});
    }
    return list;
}

struct Reports {
    std::vector<SnapAssistItem> chosen;
    int cancelled = 0;
    int resigned = 0;
};

class SnapAssistPickerTest : public ::testing::Test {
  protected:
    PickerCallbacks callbacks() {
        return {.choose = [this](SnapAssistItem item) { reports.chosen.push_back(item); },
                .cancel = [this] { ++reports.cancelled; },
                .resignKey = [this] { ++reports.resigned; }};
    }

    void openPicker(std::size_t count, const Rect& frame = {0, 0, 704, 560}) {
        picker.open(frame, items(count), callbacks());
        picker.makeKeyAndOrderFront();
        picker.fadeIn(PickerSurface::fadeInDuration);
        QCoreApplication::processEvents();
    }

    OneDisplay displays;
    SnapAssistPicker picker{displays};
    Reports reports;
};

TEST_F(SnapAssistPickerTest, OneItemSitsInTheLeadingColumnCentredInIt) {
    openPicker(1);
    ASSERT_TRUE(picker.view());
    PickerGridView& grid = picker.view()->grid();
    const PickerGrid expected = layoutPickerGrid(grid.width(), 1);
    ASSERT_GT(expected.columns, 1) << "a panel this wide has room for several columns";
    const PickerTile* tile = picker.view()->tiles().at(0);
    EXPECT_EQ(tile->size(), QSize(128, 120));
    EXPECT_EQ(tile->pos(), QPoint(int(std::lround(expected.tiles[0].minX())), 4));
    EXPECT_EQ(tile->x() + tile->width() / 2, int(std::lround(4 + expected.columnWidth / 2)))
        << "centred within the first column";
}

TEST_F(SnapAssistPickerTest, TwelveItemsFillSeveralColumnsAndScrollWhenRowsDoNotFit) {
    // Half of a 1440 × 900 display, but short: three rows do not fit.
    openPicker(12, {0, 0, 704, 380});
    SnapAssistView& view = *picker.view();
    ASSERT_EQ(view.tiles().size(), 12u);
    const int viewport = view.scrollArea().viewport()->width();
    const PickerGrid expected = layoutPickerGrid(viewport, 12);
    EXPECT_GE(expected.columns, 3);
    EXPECT_GE(expected.columnWidth, 128);
    EXPECT_GT(view.scrollArea().verticalScrollBar()->maximum(), 0) << "the rows must scroll";
    for (std::size_t i = 0; i < 12; ++i) {
        const PickerTile* tile = view.tiles()[i];
        EXPECT_EQ(tile->pos(), QPoint(int(std::lround(expected.tiles[i].minX())),
                                      int(std::lround(expected.tiles[i].minY()))))
            << "tile " << i;
        EXPECT_LE(tile->geometry().right(), viewport) << "tile " << i << " overflows the view";
    }
    // Heading and hint stay in the card, outside the scrolling area.
    EXPECT_LT(view.heading().geometry().bottom(), view.scrollArea().geometry().top());
    EXPECT_GT(view.hint().geometry().top(), view.scrollArea().geometry().bottom());
}

TEST_F(SnapAssistPickerTest, PanelCoversTheFrameItWasGiven) {
    const double screenHeight = QGuiApplication::primaryScreen()->geometry().height();
    openPicker(2, {100, 50, 500, 400});
    EXPECT_EQ(picker.panel()->geometry(), QRect(100, int(screenHeight) - 450, 500, 400));
    EXPECT_EQ(picker.view()->geometry(), QRect(QPoint(0, 0), QSize(500, 400)));
}

TEST_F(SnapAssistPickerTest, ClickingATileChoosesItsItem) {
    openPicker(3);
    QTest::mouseClick(picker.view()->tiles().at(1), Qt::LeftButton, {}, QPoint(64, 60));
    ASSERT_EQ(reports.chosen.size(), 1u);
    EXPECT_EQ(reports.chosen[0], items(3)[1]);
}

TEST_F(SnapAssistPickerTest, EscapeCancelsAndACallbackMayOrderThePickerOut) {
    picker.open({0, 0, 704, 560}, items(2),
                {.choose = nullptr,
                 .cancel =
                     [this] {
                         ++reports.cancelled;
                         picker.orderOut();
                     },
                 .resignKey = nullptr});
    picker.makeKeyAndOrderFront();
    QPointer<QWidget> panel = picker.panel();
    QTest::keyClick(panel.data(), Qt::Key_Escape);
    EXPECT_EQ(reports.cancelled, 1);
    EXPECT_EQ(picker.panel(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(panel.isNull()) << "a closed picker is discarded";
}

TEST_F(SnapAssistPickerTest, NothingIsReportedAfterOrderOut) {
    openPicker(2);
    QPointer<PickerTile> tile = picker.view()->tiles().at(0);
    QPointer<lumet::KeyPanel> panel = picker.panel();
    picker.orderOut();
    if (panel) emit panel->resignedKey();
    if (panel) emit panel->cancelled();
    if (tile) tile->click();
    EXPECT_TRUE(reports.chosen.empty());
    EXPECT_EQ(reports.cancelled, 0);
    EXPECT_EQ(reports.resigned, 0);
}

TEST_F(SnapAssistPickerTest, LosingTheKeyboardIsReported) {
    openPicker(2);
    emit picker.panel()->resignedKey();
    EXPECT_EQ(reports.resigned, 1);
}

TEST_F(SnapAssistPickerTest, OpeningAnotherPickerReplacesTheFirst) {
    openPicker(2);
    QPointer<lumet::KeyPanel> first = picker.panel();
    openPicker(5);
    EXPECT_NE(picker.panel(), first.data());
    EXPECT_EQ(picker.view()->tiles().size(), 5u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
}

TEST(PickerTileTest, HoverLightsTheTileAndTheLabelNamesWindowAndApplication) {
    SnapAssistItem item = items(1)[0];
    PickerTile tile(item);
    EXPECT_FALSE(tile.isHovering());
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(&tile, &enter);
    EXPECT_TRUE(tile.isHovering());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&tile, &leave);
    EXPECT_FALSE(tile.isHovering());
    EXPECT_EQ(tile.accessibleName(), QStringLiteral("Window 0, App 0"));
}

TEST(PickerTileTest, ALongTitleWrapsToTwoLinesThenEllipsisAndALongNameStaysOnOne) {
    SnapAssistItem item = items(1)[0];
    item.title = "A remarkably long window title that will never fit on two short lines";
    item.app.localizedName = "An application with a very long name";
    PickerTile tile(item);
    const QStringList lines = tile.titleLinesShown();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].endsWith(QChar(0x2026))) << lines[1].toStdString();
    const QFontMetricsF body(lumet::fonts::body());
    for (const QString& line : lines) EXPECT_LE(body.horizontalAdvance(line), 108);
    EXPECT_TRUE(tile.appNameShown().endsWith(QChar(0x2026)));
    EXPECT_LE(QFontMetricsF(lumet::fonts::label()).horizontalAdvance(tile.appNameShown()), 108);

    item.title = "Notes";
    EXPECT_EQ(PickerTile(item).titleLinesShown(), QStringList{"Notes"});
}

// xclock names no icon, and a name the theme lacks is as good as none: the
// tile still shows an icon, not a gap.
TEST(PickerTileTest, AnApplicationWithoutAnIconGetsAFallback) {
    for (const char* icon : {"", "no-such-icon-in-any-theme", "/no/such/icon.png"}) {
        RunningApplication app;
        app.icon = icon;
        const QIcon found = applicationIcon(app);
        EXPECT_FALSE(found.isNull()) << icon;
        EXPECT_FALSE(found.pixmap(48, 48).isNull()) << icon;
    }
}

}  // namespace
}  // namespace tarvo::ui
