#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <string>
#include <vector>

#include "backends/sim/sim_session.h"
#include "ui/menu/access_card.h"
#include "ui/menu/active_window_snap.h"
#include "ui/menu/menu_panel.h"
#include "ui/menu/menu_view.h"
#include "ui/menu/tiles.h"
#include "ui/style/colors.h"
#include "ui/style/key_panel.h"

namespace tarvo::menu {
namespace {

// One 1440 x 900 display whose visible area is (0, 25, 1440, 875), an
// editor with a focused window, and this program (pid 1).
class MenuTest : public ::testing::Test {
  protected:
    static constexpr Pid own = 1;
    static constexpr Pid editor = 100;

    MenuTest() {
        session.desktop.setDisplays({{{0, 0, 1440, 900}, {0, 0, 1440, 875}}});
        session.desktop.addApp({own, "org.tarvo.Tarvo", "Tarvo"});
        session.desktop.addApp({editor, "org.example.Editor", "Editor"});
        session.desktop.addWindow({.id = "w1", .app = editor, .frame = {100, 100, 600, 400}});
        session.desktop.setFrontmost(editor);
        session.desktop.setFocusedWindow(editor, "w1");
    }

    // A view whose actions record what they did, in order.
    std::unique_ptr<MenuView> view(Observable<bool>& active, ActiveWindowSnap& target) {
        MenuActions actions{
            .close = [this] { done.push_back("close"); },
            .snap =
                [this, &target](SnapPosition p) {
                    done.push_back("snap " + std::string(p.name()));
                    target.snap(p);
                },
            .showSettings = [this] { done.push_back("settings"); },
            .quit = [this] { done.push_back("quit"); },
        };
        auto v = std::make_unique<MenuView>(std::move(actions), active,
                                            [this] { return session.desktop.capability(); });
        v->resize(v->fittingSize());
        v->show();
        return v;
    }

    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    SimSession session;
    std::vector<std::string> done;
};

TEST_F(MenuTest, ATileClosesThePanelThenSnapsTheWindowThatWasActiveWhenItOpened) {
    ActiveWindowSnap target(session.snapper());
    // The panel has the keyboard now: this program is the active one.
    session.desktop.setFrontmost(own);
    Observable<bool> active(true);
    auto v = view(active, target);

    click(v->tile(SnapPosition::left));
    session.clock.advance(1);
    EXPECT_EQ(done, (std::vector<std::string>{"close", "snap left"}));
    EXPECT_EQ(session.desktop.frame("w1"), Rect(0, 25, 720, 875));

    // The same tile again, size cycling on: the next size.
    click(v->tile(SnapPosition::left));
    session.clock.advance(1);
    EXPECT_EQ(session.desktop.frame("w1"), Rect(0, 25, 960, 875));

    click(v->tile(SnapPosition::center));
    session.clock.advance(1);
    EXPECT_EQ(session.desktop.frame("w1"), Rect(288, 200, 864, 525));
}

TEST_F(MenuTest, WithThisProgramOrNothingActiveATileOnlyCloses) {
    for (const std::optional<Pid> frontmost : {std::optional<Pid>(own), std::optional<Pid>()}) {
        session.desktop.setFrontmost(frontmost);
        ActiveWindowSnap target(session.snapper());
        EXPECT_FALSE(target.window().has_value());
        Observable<bool> active(true);
        auto v = view(active, target);
        done.clear();
        click(v->tile(SnapPosition::right));
        session.clock.advance(1);
        EXPECT_EQ(done, (std::vector<std::string>{"close", "snap right"}));
        EXPECT_TRUE(session.desktop.writes().empty());
    }
}

TEST_F(MenuTest, WithoutAccessTheCardSaysWhyAndTheTilesWaitUntilGesturesRun) {
    session.desktop.setTrusted(false);
    ActiveWindowSnap target(session.snapper());
    Observable<bool> active(false);
    auto v = view(active, target);

    ASSERT_NE(v->accessCard(), nullptr);
    EXPECT_TRUE(v->accessCard()->isVisible());
    const auto missing = session.desktop.capability().missing;
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(v->accessCard()->reason(), AccessCard::sentence(missing));
    EXPECT_TRUE(v->accessCard()->reason().at(0).isUpper());
    EXPECT_TRUE(v->accessCard()->reason().endsWith('.'));
    for (TileButton* tile : v->tiles()) EXPECT_FALSE(tile->isEnabled());
    click(v->tile(SnapPosition::left));
    EXPECT_TRUE(done.empty());

    // Gestures start while the panel is open: no card, live tiles.
    active.set(true);
    EXPECT_FALSE(v->accessCard()->isVisible());
    for (TileButton* tile : v->tiles()) EXPECT_TRUE(tile->isEnabled());
    click(v->tile(SnapPosition::left));
    EXPECT_EQ(done, (std::vector<std::string>{"close", "snap left"}));
}

TEST_F(MenuTest, TheFittingSizeHoldsTheCardsWrappedTextUnclipped) {
    session.desktop.setTrusted(false);
    ActiveWindowSnap target(session.snapper());
    Observable<bool> active(false);
    auto v = view(active, target);
    QApplication::processEvents();
    const auto labels = v->accessCard()->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 3);
    for (QLabel* label : labels) {
        EXPECT_GE(label->height(), label->heightForWidth(label->width()))
            << label->text().toStdString() << " " << v->fittingSize().height();
    }
}

TEST_F(MenuTest, WithAccessThereIsNoCard) {
    ActiveWindowSnap target(session.snapper());
    Observable<bool> active(true);
    auto v = view(active, target);
    EXPECT_EQ(v->accessCard(), nullptr);
    EXPECT_EQ(v->tiles().size(), 10u);
}

TEST_F(MenuTest, HoveringATileHighlightsIt) {
    ActiveWindowSnap target(session.snapper());
    Observable<bool> active(true);
    auto v = view(active, target);
    TileButton* tile = v->tile(SnapPosition::top);
    EXPECT_EQ(tile->background(), lumet::colors::surface());
    EXPECT_EQ(tile->foreground(), lumet::colors::textSecondary());
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(tile, &enter);
    EXPECT_EQ(tile->background(), lumet::colors::surfaceSelected());
    EXPECT_EQ(tile->foreground(), lumet::colors::textBody());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(tile, &leave);
    EXPECT_EQ(tile->background(), lumet::colors::surface());
    EXPECT_EQ(tile->foreground(), lumet::colors::textSecondary());
}

TEST_F(MenuTest, FooterButtonsSettingsClosesFirstQuitDoesNot) {
    ActiveWindowSnap target(session.snapper());
    Observable<bool> active(true);
    auto v = view(active, target);
    click(v->settingsButton());
    click(v->quitButton());
    EXPECT_EQ(done, (std::vector<std::string>{"close", "settings", "quit"}));
}

TEST_F(MenuTest, LayoutFollowsTheFixedWidthAndTheTileRows) {
    ActiveWindowSnap target(session.snapper());
    Observable<bool> active(true);
    auto v = view(active, target);
    EXPECT_EQ(v->width(), 352);
    // Four tiles share 352 - 2 * 16 - 3 * 8 = 296 points; two wide tiles 312.
    for (const SnapPosition p : {SnapPosition::left, SnapPosition::bottom, SnapPosition::topLeft}) {
        EXPECT_EQ(v->tile(p)->width(), 74) << p.name();
        EXPECT_GE(v->tile(p)->height(), 80) << p.name();
    }
    EXPECT_EQ(v->tile(SnapPosition::maximize)->width(), 156);
    EXPECT_EQ(v->tile(SnapPosition::maximize)->height(), 44);
    auto inView = [&](SnapPosition p) {
        TileButton* tile = v->tile(p);
        return QRect(tile->mapTo(v.get(), QPoint(0, 0)), tile->size());
    };
    EXPECT_EQ(inView(SnapPosition::left).x(), 16);
    EXPECT_EQ(inView(SnapPosition::bottom).right(), 352 - 16 - 1);
    EXPECT_EQ(inView(SnapPosition::center).right(), 352 - 16 - 1);
}

TEST(FitTitle, ALongTitleShrinksTo85PercentAndWrapsToTwoLines) {
    const QFont font = Tile::titleFont();
    const QFontMetricsF metrics(font);
    const QString word = QStringLiteral("Oben");
    // One line at full size.
    const FittedTitle one = fitTitle(word, font, 70);
    EXPECT_EQ(one.scale, 1.0);
    EXPECT_EQ(one.lines, QStringList{word});
    // A word that only fits when shrunk.
    const double wide = metrics.horizontalAdvance(QStringLiteral("Abcdefghij"));
    const FittedTitle shrunk = fitTitle(QStringLiteral("Abcdefghij"), font, wide * 0.9);
    EXPECT_EQ(shrunk.scale, 0.85);
    EXPECT_EQ(shrunk.lines.size(), 1);
    // Three words, room for one per line: two lines, the last one elided.
    const FittedTitle elided =
        fitTitle(QStringLiteral("Abcdefghij Abcdefghij Abcdefghij"), font, wide * 0.9);
    EXPECT_EQ(elided.scale, 0.85);
    ASSERT_EQ(elided.lines.size(), 2);
    EXPECT_TRUE(elided.lines[1].endsWith(QChar(0x2026)));
    EXPECT_LE(metrics.horizontalAdvance(elided.lines[1]), wide * 0.9 / 0.85);
}

class MenuPanelTest : public MenuTest {
  protected:
    MenuPanelTest()
        : panel({.snapper = session.snapper(),
                 .monitor = session.monitor(),
                 .ax = session.desktop,
                 .showSettings = [] {},
                 .quit = [] {},
                 .now = [this] { return now; }}) {
        panel.install();
    }

    std::chrono::steady_clock::time_point now{std::chrono::hours(1)};
    MenuPanel panel;
};

TEST_F(MenuPanelTest, AClickSoonAfterAClosingDoesNotReopen) {
    panel.toggle();
    ASSERT_TRUE(panel.isOpen());
    EXPECT_EQ(panel.panel()->size(), panel.view()->fittingSize());
    panel.toggle();
    EXPECT_FALSE(panel.isOpen());
    now += std::chrono::milliseconds(249);
    panel.toggle();
    EXPECT_FALSE(panel.isOpen());
    now += std::chrono::milliseconds(1);
    panel.toggle();
    EXPECT_TRUE(panel.isOpen());
}

TEST_F(MenuPanelTest, EscapeAndLosingTheKeyboardClose) {
    panel.toggle();
    ASSERT_TRUE(panel.isOpen());
    emit panel.panel()->cancelled();
    EXPECT_FALSE(panel.isOpen());
    now += std::chrono::seconds(1);
    panel.toggle();
    ASSERT_TRUE(panel.isOpen());
    emit panel.panel()->resignedKey();
    EXPECT_FALSE(panel.isOpen());
}

TEST_F(MenuPanelTest, ATileSnapsTheWindowActiveAtOpeningAndClosesThePanel) {
    session.engine().start();
    ASSERT_TRUE(session.monitor().isActive().get());
    panel.toggle();
    ASSERT_TRUE(panel.isOpen());
    QPointer<lumet::KeyPanel> shown = panel.panel();
    session.desktop.setFrontmost(own);
    QTest::mouseClick(panel.view()->tile(SnapPosition::right), Qt::LeftButton);
    EXPECT_FALSE(panel.isOpen());
    session.clock.advance(1);
    EXPECT_EQ(session.desktop.frame("w1"), Rect(720, 25, 720, 875));
    // The closed panel goes once the click is handled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
}

}  // namespace
}  // namespace tarvo::menu
