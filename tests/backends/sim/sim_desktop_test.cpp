#include "backends/sim/sim_desktop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace tarvo {
namespace {

constexpr Pid own = 1;
constexpr Pid editor = 100;
constexpr Pid mail = 200;

class SimDesktopTest : public ::testing::Test {
  protected:
    SimDesktopTest() : desk(own) {
        desk.addApp({.pid = own, .name = "Tarvo"});
        desk.addApp({.pid = editor, .bundleIdentifier = "org.example.editor", .name = "Editor"});
        desk.addApp({.pid = mail, .name = "Mail", .enhancedUserInterface = false});
    }

    // What lies under a point: a window's id, or a child's role and the id of
    // the window it names.
    std::string windowUnder(Point p) {
        const auto element = desk.elementAt(p);
        if (!element) return "none";
        if (desk.role(*element) == AXValue::windowRole) return desk.windowId(*element).value();
        const auto window = desk.containingWindow(*element);
        return desk.role(*element).value_or("?") + " in " +
               (window ? desk.windowId(*window).value() : "?");
    }

    SimDesktop desk;
};

TEST_F(SimDesktopTest, SizeWritesAreClampedToTheMinimumAndRoundedDownToIncrements) {
    struct Case {
        Size minimum, increments, requested, expected;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}, {812.5, 603.25}, {812.5, 603.25}},  // no constraints: taken as is
        {{400, 300}, {0, 0}, {300, 200}, {400, 300}},        // below the minimum
        {{400, 300}, {0, 0}, {-50, 900}, {400, 900}},
        {{0, 0}, {0, 0}, {-50, -1}, {0, 0}},             // never negative
        {{400, 300}, {10, 20}, {457, 365}, {450, 360}},  // down to whole steps above minimum
        {{400, 300}, {10, 20}, {450, 360}, {450, 360}},  // exactly on a step
        {{400, 300}, {10, 20}, {405, 310}, {400, 300}},  // less than one step
        {{0, 0}, {0.1, 0.1}, {0.7, 0.3}, {0.7, 0.3}},    // a step lost to rounding error
        {{100, 0}, {7, 1}, {960, 805.9}, {100 + 122 * 7, 805}},
    };
    for (const Case& c : cases) {
        const Element w = desk.addWindow({.id = "w",
                                          .app = editor,
                                          .frame = {10, 20, 500, 500},
                                          .minimumSize = c.minimum,
                                          .sizeIncrements = c.increments});
        desk.setSize(w, c.requested);
        const Rect frame = desk.frame("w");
        EXPECT_NEAR(frame.size.width, c.expected.width, 1e-9) << c.requested;
        EXPECT_NEAR(frame.size.height, c.expected.height, 1e-9) << c.requested;
        EXPECT_EQ(frame.origin, (Point{10, 20})) << "a size write keeps the origin";
        EXPECT_EQ(desk.size(w), frame.size);
        desk.removeWindow("w");
    }
}

TEST_F(SimDesktopTest, RefusingUnreadableRemovedAndBadWritesLeaveTheFrameAlone) {
    const Element refusing = desk.addWindow(
        {.id = "refusing", .app = editor, .frame = {0, 0, 300, 200}, .writable = false});
    const Element blind = desk.addWindow(
        {.id = "blind", .app = editor, .frame = {0, 0, 300, 200}, .readable = false});
    const Element gone = desk.addWindow({.id = "gone", .app = editor, .frame = {0, 0, 300, 200}});
    desk.removeWindow("gone");

    desk.setPosition(refusing, {50, 60});
    desk.setSize(refusing, {800, 600});
    EXPECT_EQ(desk.frame("refusing"), (Rect{0, 0, 300, 200}));
    EXPECT_EQ(desk.position(refusing), (Point{0, 0})) << "a refusing window still reads";

    desk.setPosition(blind, {50, 60});
    desk.setSize(blind, {800, 600});
    EXPECT_EQ(desk.position(blind), std::nullopt);
    EXPECT_EQ(desk.size(blind), std::nullopt);
    EXPECT_EQ(desk.frame("blind"), (Rect{50, 60, 800, 600})) << "an unreadable window still moves";

    desk.setPosition(gone, {1, 1});
    EXPECT_EQ(desk.position(gone), std::nullopt);
    EXPECT_EQ(desk.subrole(gone), std::nullopt);
    EXPECT_EQ(desk.pid(gone), std::nullopt);
    EXPECT_EQ(desk.windows(desk.application(editor))->size(), 2u);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Element good = desk.addWindow({.id = "good", .app = editor, .frame = {0, 0, 300, 200}});
    desk.setPosition(good, {nan, 5});
    desk.setSize(good, {400, inf});
    EXPECT_EQ(desk.frame("good"), (Rect{0, 0, 300, 200}));

    struct Expected {
        std::string window;
        bool applied;
    };
    const std::vector<Expected> expected = {
        {"refusing", false}, {"refusing", false}, {"blind", true}, {"blind", true},
        {"gone", false},     {"good", false},     {"good", false}};
    const auto writes = desk.writes();
    ASSERT_EQ(writes.size(), expected.size());
    for (std::size_t i = 0; i < writes.size(); ++i) {
        EXPECT_EQ(writes[i].window, expected[i].window) << writes[i];
        EXPECT_EQ(writes[i].applied, expected[i].applied) << writes[i];
    }
    EXPECT_TRUE(std::isnan(writes[5].position.x)) << "the bad value itself is recorded";
}

TEST_F(SimDesktopTest, ElementAtFindsTheTopmostVisibleWindowOrChild) {
    desk.addApp({.pid = 300, .name = "Hidden", .hidden = true});
    // Added back to front: each new window opens in front.
    desk.addWindow({.id = "back", .app = editor, .frame = {0, 0, 1000, 800}});
    desk.addWindow({.id = "front",
                    .app = mail,
                    .frame = {100, 100, 400, 300},
                    .children = {{.rect = {10, 10, 50, 20}},
                                 {.rect = {20, 15, 10, 10}, .role = "AXImage"},
                                 {.rect = {900, 700, 50, 50}, .absolute = true},
                                 {.rect = {0, 200, 50, 50}, .reportsWindow = false}}});
    desk.addWindow(
        {.id = "minimized", .app = editor, .frame = {600, 0, 300, 300}, .minimized = true});
    desk.addWindow(
        {.id = "unknownMin", .app = editor, .frame = {0, 700, 50, 50}, .minimized = std::nullopt});
    desk.addWindow({.id = "hiddenApp", .app = 300, .frame = {0, 600, 200, 200}});
    desk.addWindow({.id = "ours", .app = own, .frame = {950, 0, 50, 50}});

    struct Case {
        Point p;
        std::string expected;
    };
    const Case cases[] = {
        {{50, 50}, "back"},
        {{100, 100}, "front"},  // minimum edges are inside
        {{500, 250}, "back"},   // maximum edge of "front" is outside
        {{115, 115}, "AXButton in front"},
        {{125, 120}, "AXImage in front"},  // the later child lies over the earlier
        {{925, 725}, "back"},              // a child outside its window is not hit
        {{120, 320}, "AXButton in ?"},     // a child that cannot name its window
        {{700, 100}, "back"},              // under a minimized window
        {{10, 710}, "unknownMin"},         // unreadable minimized state: still shown
        {{100, 650}, "back"},              // under a hidden application's window
        {{960, 10}, "ours"},               // this program's own window is not filtered here
        {{1000, 10}, "none"},
        {{-1, 10}, "none"},
    };
    for (const Case& c : cases) EXPECT_EQ(windowUnder(c.p), c.expected) << c.p;

    const auto button = desk.elementAt({115, 115}).value();
    EXPECT_EQ(button, desk.childElement("front", 0)) << "child handles are stable";
    EXPECT_EQ(desk.role(button), "AXButton");
    EXPECT_EQ(desk.pid(button), mail);
    EXPECT_EQ(desk.position(button), (Point{110, 110}));

    // A relative child follows its window; the hidden application shows again.
    desk.moveByUser("front", {300, 300, 400, 300});
    EXPECT_EQ(windowUnder({315, 315}), "AXButton in front");
    EXPECT_EQ(windowUnder({115, 115}), "back");
    desk.editApp(300, [](SimApp& a) { a.hidden = false; });
    EXPECT_EQ(windowUnder({100, 650}), "hiddenApp");
    EXPECT_TRUE(desk.writes().empty()) << "changes by hand are not writes";
}

TEST_F(SimDesktopTest, WritesAreRecordedInTheOrderMade) {
    const Element w1 = desk.addWindow({.id = "w1", .app = editor, .frame = {0, 0, 300, 200}});
    const Element w2 = desk.addWindow({.id = "w2", .app = mail, .frame = {0, 0, 300, 200}});
    const Element editorApp = desk.application(editor);
    const Element mailApp = desk.application(mail);

    desk.setEnhancedUserInterface(mailApp, true);
    desk.setSize(w1, {720, 805});
    desk.setPosition(w1, {0, 25});
    desk.setSize(w1, {720, 805});
    desk.raise(w2);
    desk.setEnhancedUserInterface(editorApp, true);  // the attribute is missing there

    using K = SimWrite::Kind;
    const std::vector<SimWrite> expected = {
        {.kind = K::enhancedUserInterface, .element = mailApp, .on = true, .applied = true},
        {.kind = K::size, .element = w1, .window = "w1", .size = {720, 805}, .applied = true},
        {.kind = K::position, .element = w1, .window = "w1", .position = {0, 25}, .applied = true},
        {.kind = K::size, .element = w1, .window = "w1", .size = {720, 805}, .applied = true},
        {.kind = K::raise, .element = w2, .window = "w2", .applied = true},
        {.kind = K::enhancedUserInterface, .element = editorApp, .on = true, .applied = false},
    };
    EXPECT_EQ(desk.writes(), expected);
    EXPECT_EQ(desk.writes("w1"), (std::vector<SimWrite>{expected[1], expected[2], expected[3]}));
    EXPECT_EQ(desk.enhancedUserInterface(mailApp), true);
    EXPECT_EQ(desk.enhancedUserInterface(editorApp), std::nullopt);
    EXPECT_EQ(desk.frame("w1"), (Rect{0, 25, 720, 805}));

    desk.clearWrites();
    desk.setPosition(w2, {5, 5});
    EXPECT_EQ(desk.writes().size(), 1u);
}

TEST_F(SimDesktopTest, RaiseAndActivateReorderWindowsAndFocus) {
    const Element a = desk.addWindow({.id = "a", .app = editor, .frame = {0, 0, 500, 500}});
    desk.addWindow({.id = "b", .app = editor, .frame = {0, 0, 500, 500}});
    desk.addWindow({.id = "m", .app = mail, .frame = {0, 0, 500, 500}});
    desk.setFocusedWindow(editor, "b");
    ASSERT_EQ(desk.stackingOrder(), (std::vector<std::string>{"m", "b", "a"}));

    desk.raise(a);
    EXPECT_EQ(desk.stackingOrder(), (std::vector<std::string>{"a", "m", "b"}));
    EXPECT_EQ(desk.focusedWindow(desk.application(editor)), a);
    EXPECT_EQ(windowUnder({10, 10}), "a");
    EXPECT_EQ(desk.windows(desk.application(editor)),
              (std::vector<Element>{a, desk.windowElement("b")}))
        << "raising does not change the application's own window order";

    desk.setStackingOrder({"m"});
    desk.setFocusedWindow(editor, "b");
    desk.editApp(editor, [](SimApp& app) { app.hidden = true; });
    EXPECT_TRUE(desk.activate(editor));
    EXPECT_EQ(desk.frontmostApplication()->pid, editor);
    EXPECT_FALSE(desk.runningApplication(editor)->hidden) << "activation shows a hidden app";
    EXPECT_EQ(desk.stackingOrder(), (std::vector<std::string>{"b", "m", "a"}));

    desk.addApp({.pid = 400, .name = "Daemon", .activationPolicy = ActivationPolicy::prohibited});
    EXPECT_FALSE(desk.activate(400));
    EXPECT_FALSE(desk.activate(999));
    EXPECT_EQ(desk.frontmostApplication()->pid, editor);
    EXPECT_EQ(desk.activations(), (std::vector<Pid>{editor, 400, 999}));
}

TEST_F(SimDesktopTest, ElementsMapToWindowsAndReadsOnUnknownElementsFail) {
    const Element w = desk.addWindow({.id = "w", .app = editor, .frame = {0, 0, 10, 10}});
    const Element sheet = desk.addWindow({.id = "sheet",
                                          .app = editor,
                                          .frame = {0, 0, 10, 10},
                                          .subrole = "AXSheet",
                                          .minimized = true});
    EXPECT_EQ(desk.windowElement("w"), w);
    EXPECT_EQ(desk.windowId(w), "w");
    EXPECT_EQ(desk.windows(desk.application(editor)), (std::vector<Element>{w, sheet}))
        << "non-standard and minimized windows are listed; filtering is the logic's job";

    const Element foreign = Element::window(mail, w.id);  // right number, wrong pid
    const Element app = desk.application(4242);
    EXPECT_EQ(app, Element::application(4242));
    for (const Element& e : {foreign, app, Element{}}) {
        EXPECT_EQ(desk.pid(e), std::nullopt) << e;
        EXPECT_EQ(desk.position(e), std::nullopt) << e;
        EXPECT_EQ(desk.role(e), std::nullopt) << e;
        EXPECT_EQ(desk.windows(e), std::nullopt) << e;
        EXPECT_EQ(desk.windowId(e), std::nullopt) << e;
    }

    desk.setTrusted(false);
    EXPECT_EQ(desk.position(w), std::nullopt) << "an untrusted process reads nothing";
    EXPECT_EQ(desk.elementAt({1, 1}), std::nullopt);
    EXPECT_FALSE(desk.requestAccess().granted());
    EXPECT_TRUE(desk.capability().missing.has_value()) << "a reason comes with the refusal";
    desk.setPosition(w, {3, 3});
    desk.setTrusted(true);
    EXPECT_TRUE(desk.requestAccess().granted());
    EXPECT_EQ(desk.accessRequests(), 2);
    EXPECT_EQ(desk.accessPromptsShown(), 1);
    EXPECT_EQ(desk.frame("w").origin, (Point{0, 0}));
    EXPECT_FALSE(desk.writes().at(0).applied);
}

// Run under the sanitizer build: readers on another thread while the main
// thread writes, moves, raises and adds windows.
TEST_F(SimDesktopTest, ReadsFromAnotherThreadSeeWholeValues) {
    std::vector<Element> elements;
    for (int i = 0; i < 25; ++i) {
        // Appended rather than `"w" + std::to_string(i)`: GCC 12 at -O3 reports a false
        // -Wrestrict overlap in the inlined concatenation of a literal and a string.
        std::string id = "w";
        id += std::to_string(i);
        elements.push_back(
            desk.addWindow({.id = id, .app = i % 2 ? editor : mail, .frame = {0, 0, 400, 300}}));
    }
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        while (!done.load()) {
            for (const Pid pid : {editor, mail}) {
                for (const Element& e :
                     desk.windows(desk.application(pid)).value_or(std::vector<Element>{})) {
                    const auto s = desk.size(e);
                    if (s && !(*s == Size{400, 300} || *s == Size{800, 600})) ++torn;
                    (void)desk.subrole(e);
                    (void)desk.minimized(e);
                    ++reads;
                }
            }
            (void)desk.elementAt({10, 10});
        }
    });
    for (int round = 0; round < 200 || reads.load() == 0; ++round) {
        const Element& e = elements[round % elements.size()];
        desk.setSize(e, round % 2 ? Size{800, 600} : Size{400, 300});
        desk.setPosition(e, {double(round), 0});
        desk.raise(e);
        desk.moveByUser("w0", {0, 0, 400, 300});
        desk.addWindow({.id = "temp", .app = editor, .frame = {0, 0, 800, 600}});
        desk.removeWindow("temp");
    }
    done = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_GT(reads.load(), 0);
}

}  // namespace
}  // namespace tarvo
