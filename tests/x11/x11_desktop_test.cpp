#include <signal.h>
#include <unistd.h>

#include "x_desktop_fixture.h"

namespace tarvo::x11::testing {
namespace {

const Rect primaryArea{0, 0, 1440, 900};
const Rect secondArea{1440, -180, 1920, 1080};

TEST_F(XDesktopTest, MonitorsAndDockStrutsGiveTheUsableAreas) {
    EXPECT_EQ(desktop->screens(),
              (std::vector<Display>{{{0, 0, 1440, 900}, {0, 0, 1440, 900}},
                                    {{1440, 0, 1920, 1080}, {1440, 0, 1920, 1080}}}));
    // A 40-point panel along the bottom of the primary monitor only.
    RawWindows raw;
    raw.create({.title = "panel",
                .wmClass = "panel",
                .geometry = {0, 1040, 1440, 40},
                .type = "_NET_WM_WINDOW_TYPE_DOCK",
                .strutPartial = {0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 1439}});
    ASSERT_TRUE(eventually(
        [&] {
            nudge();
            return desktop->screens().front().visibleFrame == Rect{0, 40, 1440, 860};
        },
        5, wakeFd()))
        << desktop->screens().front().visibleFrame;
    EXPECT_EQ(desktop->screens().back().visibleFrame, (Rect{1440, 0, 1920, 1080}))
        << "a panel on one monitor leaves the other alone";
    EXPECT_EQ(snapper->visibleAreas(), (std::vector<Rect>{{0, 0, 1440, 860}, secondArea}));
}

struct Client {
    const char* name;
    std::function<pid_t(XDesktopTest&)> start;
    Size increments;
};

TEST_F(XDesktopTest, EveryPositionLandsOnItsFrameForRealClients) {
    RawWindows raw;
    const xcb_window_t plain = raw.create({.title = "plain", .geometry = {200, 300, 500, 400}});
    const auto xterm =
        windowOfPid(spawn({"xterm", "-geometry", "80x24+300+300", "-title", "snap-xterm"}));
    const auto xlogo = windowOfPid(spawn({"xlogo", "-geometry", "300x200+400+400"}));
    const auto qt = windowOfPid(spawn({TARVO_QT_TEST_WINDOW, "Qt window"}));
    const auto mine = windowOf(plain);
    ASSERT_TRUE(xterm && xlogo && qt && mine);

    const std::vector<std::pair<Element, Size>> windows{
        {*mine, {}}, {*xterm, {6, 13}}, {*xlogo, {}}, {*qt, {}}};
    for (const auto& [window, increments] : windows) {
        for (SnapPosition p : SnapPosition::allCases) {
            defaults.set("cycleSizes", false);
            snapper->snap(window, p);
            const Rect expected = p.frame(primaryArea, 0.5);
            const Snapped snap{p, primaryArea};
            const auto frame = settle(window, expected, increments, snap);
            ASSERT_TRUE(frame);
            EXPECT_TRUE(landed(*frame, expected, increments, snap))
                << window << " " << p.name() << ": " << *frame << " for " << expected;
        }
    }
}

TEST_F(XDesktopTest, SizesCycleOnXtermAndTheMinimumWidthIsRemembered) {
    const auto xterm = windowOfPid(spawn({"xterm", "-geometry", "80x24+100+100"}));
    ASSERT_TRUE(xterm);
    for (double width : {720.0, 960.0, 480.0, 720.0}) {
        snapper->snap(*xterm, SnapPosition::left);
        const auto frame = settle(*xterm, {0, 0, width, 900}, {6, 13});
        ASSERT_TRUE(frame);
        EXPECT_TRUE(landed(*frame, {0, 0, width, 900}, {6, 13})) << *frame << " for " << width;
    }

    RawWindows raw;
    const auto wide = windowOf(
        raw.create({.title = "wide", .geometry = {300, 300, 700, 400}, .minimumSize = {600, 100}}));
    ASSERT_TRUE(wide);
    std::vector<double> widths;
    std::vector<double> rightEdges;
    for (int i = 0; i < 4; ++i) {
        snapper->snap(*wide, SnapPosition::right);
        scheduler.advance(2);
        // A read right after a move waits for the window manager to apply it.
        widths.push_back(snapper->frameOf(*wide)->width());
        rightEdges.push_back(snapper->frameOf(*wide)->maxX());
    }
    // The decorations add to the client's 600-pixel minimum.
    const double minimumOuter = widths[2];
    EXPECT_GT(minimumOuter, 600);
    EXPECT_LT(minimumOuter, 640);
    EXPECT_EQ(widths, (std::vector<double>{720, 960, minimumOuter, 720}));
    EXPECT_EQ(rightEdges, (std::vector<double>{1440, 1440, 1440, 1440}))
        << "flush with the screen's right edge at its minimum width too";
}

// xterm sizes itself in character cells. Next to a dock, a bottom half keeps
// its bottom edge on the dock and a right half its right edge on the screen's
// edge; the rounding gap goes toward the free side. The size hints tell the
// size before the move, so the animation heads straight for that frame.
TEST_F(XDesktopTest, AnXtermSnappedNextToADockKeepsItsPinnedEdgeOnTheAreasEdge) {
    RawWindows raw;
    raw.create({.title = "dock",
                .wmClass = "dock",
                .geometry = {0, 1040, 1440, 40},
                .type = "_NET_WM_WINDOW_TYPE_DOCK",
                .strutPartial = {0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 1439}});
    const Rect area{0, 0, 1440, 860};
    ASSERT_TRUE(eventually(
        [&] {
            nudge();
            return snapper->visibleAreas().front() == area;
        },
        5, wakeFd()));
    const auto xterm = windowOfPid(spawn({"xterm", "-geometry", "80x24+300+300"}));
    ASSERT_TRUE(xterm);
    defaults.set("cycleSizes", false);
    for (SnapPosition p : {SnapPosition::bottom, SnapPosition::right}) {
        SCOPED_TRACE(p.name());
        const Rect target = p.frame(area, 0.5);
        const auto foretold = desktop->acceptedSize(*xterm, target.size);
        snapper->snap(*xterm, p);
        const auto frame = settle(*xterm, target, {6, 13}, Snapped{p, area});
        ASSERT_TRUE(frame);
        if (p == SnapPosition::bottom) {
            EXPECT_EQ(frame->maxY(), area.maxY()) << *frame << " for " << target;
            EXPECT_EQ(frame->minX(), 0);
        } else {
            EXPECT_EQ(frame->maxX(), area.maxX()) << *frame << " for " << target;
            EXPECT_EQ(frame->minY(), 0);
        }
        EXPECT_NE(frame->size, target.size) << "whole cells: another size than the target";
        EXPECT_EQ(foretold, frame->size) << "WM_NORMAL_HINTS foretold the size it took";
    }
}

// Runs a command to its end; true when it succeeds.
bool run(std::vector<std::string> argv) {
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A monitor that reaches past the end of X's 16-bit coordinates, for as
// long as the test runs.
class FarMonitor {
  public:
    explicit FarMonitor(const std::string& geometry)
        : added_(run({"xrandr", "--setmonitor", "TARVO-FAR", geometry, "none"})) {}
    ~FarMonitor() {
        if (added_) {
            EXPECT_TRUE(run({"xrandr", "--delmonitor", "TARVO-FAR"}));
        }
    }
    bool added() const { return added_; }

  private:
    bool added_;
};

// A right half on a monitor at root x = 32000: the frame, with the window
// manager's decorations around the client, stays within X's coordinates
// instead of wrapping around to the other end.
TEST_F(XDesktopTest, AFrameAtTheFarEndOfXsCoordinatesKeepsItsDecorationsWithinThem) {
    RawWindows raw;
    const xcb_window_t id = raw.create({.title = "far", .geometry = {200, 300, 400, 300}});
    const auto window = windowOf(id);
    ASSERT_TRUE(window);
    // Listed is not yet decorated: a busy window manager names its border
    // widths a moment later, and a frame set before then would size the
    // client as if it had none.
    ASSERT_TRUE(eventually(
        [&] {
            nudge();
            const auto f = snapper->frameOf(*window);
            return f && f->width() > 400;
        },
        10, wakeFd()))
        << "the window manager never decorated the window";
    // Placed by the window manager at a frame of its own first: until then
    // it may still show the frame of a client that has just gone, whose
    // window id this one took over.
    snapper->setFrame({100, 100, 400, 300}, *window);
    ASSERT_TRUE(eventually(
        [&] {
            nudge();
            const auto f = raw.frame(id);
            return f && f->minX() == 100 && f->width() == 400;
        },
        10, xcb_get_file_descriptor(raw.raw())))
        << "never placed: " << ::testing::PrintToString(raw.frame(id));
    FarMonitor far("1920/500x900/300+32000+180");
    ASSERT_TRUE(far.added());
    const Rect right = SnapPosition(SnapPosition::right).frame({32000, 0, 1920, 900}, 0.5);
    snapper->setFrame({right.origin, {400, 300}}, *window);
    std::optional<Rect> frame;
    EXPECT_TRUE(eventually(
        [&] {
            frame = raw.frame(id);
            return frame && frame->minX() > 30000;
        },
        5, xcb_get_file_descriptor(raw.raw())))
        << "the frame is at " << ::testing::PrintToString(frame);
    ASSERT_TRUE(frame);
    EXPECT_LE(frame->maxX(), 32767);
}

TEST_F(XDesktopTest, SwapAndThrowToTheSecondMonitor) {
    RawWindows raw;
    const auto a = windowOf(raw.create({.title = "a", .geometry = {100, 300, 300, 300}}));
    const auto b = windowOf(raw.create({.title = "b", .geometry = {600, 300, 300, 300}}));
    ASSERT_TRUE(a && b);
    snapper->snap(*a, SnapPosition::left);
    settle(*a, {0, 0, 720, 900});
    snapper->snap(*b, SnapPosition::right);
    settle(*b, {720, 0, 720, 900});
    snapper->swap(*a, *b);
    EXPECT_TRUE(settle(*a, {720, 0, 720, 900}).has_value());
    EXPECT_EQ(settle(*b, {0, 0, 720, 900}), (Rect{0, 0, 720, 900}));
    EXPECT_EQ(snapper->frameOf(*a), (Rect{720, 0, 720, 900}));

    const auto thrown = WindowSnapper::map(*snapper->frameOf(*b), primaryArea, secondArea);
    ASSERT_TRUE(thrown);
    EXPECT_EQ(*thrown, (Rect{1440, -180, 960, 1080}));
    snapper->move(*b, *thrown, std::nullopt, std::nullopt, nullptr);
    EXPECT_EQ(settle(*b, *thrown), *thrown);
    EXPECT_EQ(snapper->visibleArea(*thrown), secondArea);
}

TEST_F(XDesktopTest, OfferedWindowsLeaveOutMinimizedOtherDesktopDockAndDialogWindows) {
    RawWindows raw;
    const xcb_window_t keep = raw.create({.title = "keep", .wmClass = "offered"});
    const xcb_window_t hidden = raw.create({.title = "minimized", .wmClass = "offered"});
    raw.create({.title = "elsewhere", .wmClass = "offered", .desktop = 1});
    raw.create({.title = "dock",
                .wmClass = "offered",
                .geometry = {0, 1060, 1440, 20},
                .type = "_NET_WM_WINDOW_TYPE_DOCK"});
    raw.create({.title = "dialog", .wmClass = "offered", .transientFor = keep});
    raw.create(
        {.title = "typed dialog", .wmClass = "offered", .type = "_NET_WM_WINDOW_TYPE_DIALOG"});
    ASSERT_TRUE(windowOf(keep));
    ASSERT_TRUE(windowOf(hidden));
    raw.iconify(hidden);

    std::vector<std::string> titles;
    ASSERT_TRUE(eventually(
        [&] {
            nudge();
            titles.clear();
            for (const WindowEntry& e : snapper->allWindows()) {
                if (e.app.pid == getpid()) titles.push_back(desktop->title(e.window).value_or("?"));
            }
            return titles == std::vector<std::string>{"keep"};
        },
        5, wakeFd()))
        << ::testing::PrintToString(titles);
}

TEST_F(XDesktopTest, IdentityPidsAndTheWindowUnderAPoint) {
    const pid_t xtermPid = spawn({"xterm", "-geometry", "80x24+500+400"});
    const auto xterm = windowOfPid(xtermPid);
    ASSERT_TRUE(xterm);
    const auto app = desktop->runningApplication(xtermPid);
    ASSERT_TRUE(app);
    EXPECT_EQ(app->bundleIdentifier, "debian-xterm") << "found through its desktop entry";
    EXPECT_EQ(app->activationPolicy, ActivationPolicy::regular);

    RawWindows raw;
    const auto mine = windowOf(raw.create({.title = "under", .geometry = {1600, 400, 300, 200}}));
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->pid, getpid()) << "a window without _NET_WM_PID is traced to its process";
    EXPECT_EQ(desktop->runningApplication(getpid())->bundleIdentifier, "Rawtest");

    const Rect frame = *snapper->frameOf(*mine);
    desktop->setOwnPid(getpid());
    EXPECT_EQ(snapper->windowAt({frame.midX(), frame.minY() + 5}), std::nullopt)
        << "our own windows are never acted on";
    EXPECT_EQ(desktop->elementAt({frame.midX(), frame.minY() + 5}), mine);
    const Rect xtermFrame = *snapper->frameOf(*xterm);
    EXPECT_EQ(snapper->windowAt({xtermFrame.minX() + 3, xtermFrame.minY() + 3}), xterm);
    EXPECT_EQ(snapper->windowAt({-5000, -5000}), std::nullopt);
}

// Hit tests keep where the clients lie between reads; whatever another
// client or the window manager changes must still show at the next one.
TEST_F(XDesktopTest, TheWindowUnderAPointFollowsChangesMadeByOthers) {
    RawWindows raw;
    const xcb_window_t belowId = raw.create({.title = "below", .geometry = {300, 400, 400, 300}});
    const auto below = windowOf(belowId);
    const xcb_window_t aboveId = raw.create({.title = "above", .geometry = {300, 400, 400, 300}});
    const auto above = windowOf(aboveId);
    ASSERT_TRUE(below && above);
    const Rect frame = *snapper->frameOf(*above);
    const Point p{frame.minX() + 10, frame.midY()};
    ASSERT_TRUE(eventually([&] { return desktop->elementAt(p) == above; }, 5, wakeFd()));
    EXPECT_EQ(desktop->elementAt(p), above);

    const auto under = [&](const std::optional<Element>& expected) {
        return eventually([&] { return desktop->elementAt(p) == expected; }, 5, wakeFd());
    };
    xcb_connection_t* c = raw.raw();
    const xcb_atom_t gtkExtents = raw.atom("_GTK_FRAME_EXTENTS");
    const std::uint32_t shadow[] = {40, 0, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, aboveId, gtkExtents, XCB_ATOM_CARDINAL, 32, 4,
                        shadow);
    xcb_flush(c);
    EXPECT_TRUE(under(below)) << "the point lies in the shadow the client draws around itself";
    xcb_delete_property(c, aboveId, gtkExtents);
    xcb_flush(c);
    EXPECT_TRUE(under(above));

    const std::uint32_t away[] = {1700, 300};
    xcb_configure_window(c, aboveId, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, away);
    xcb_flush(c);
    EXPECT_TRUE(under(below)) << "moved away";
    const std::uint32_t back[] = {300, 400};
    xcb_configure_window(c, aboveId, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, back);
    xcb_flush(c);
    EXPECT_TRUE(under(above)) << "moved back";

    raw.iconify(aboveId);
    EXPECT_TRUE(under(below)) << "minimized";
    raw.destroy(belowId);
    EXPECT_TRUE(under(std::nullopt)) << "nothing left there";
}

// A client that draws its own shadows declares them (_GTK_FRAME_EXTENTS);
// what the user sees, and what a snap places, is the frame without them.
// Checked against where the server says the window manager put the frame.
TEST_F(XDesktopTest, WritesPlaceTheFrameWithoutClientSideShadows) {
    struct Shadows {
        const char* what;
        std::vector<std::uint32_t> ltrb;  // left, right, top, bottom
        bool fit = true;
    };
    // Every side different, so a term taken from the wrong side shows too.
    // Shadows that cannot lie inside the window are ignored.
    const std::vector<Shadows> clients{
        {"no shadows", {}},
        {"shadows on every side", {11, 23, 7, 31}},
        {"shadows wider than the window", {40000, 0, 0, 0}, false},
        {"shadows of 0xffffffff", {0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu}, false}};
    enum class Write { position, size, frame };
    struct Case {
        const char* what;
        Write write;
        Rect target;  // accessibility space; for a single write, only its half counts
    };
    const std::vector<Case> cases{
        {"setPosition", Write::position, {130, 60, 0, 0}},
        {"setSize", Write::size, {0, 0, 610, 350}},
        {"size, position, size (a snap)", Write::frame, {720, 0, 720, 900}},
        {"size, position, size to a small frame", Write::frame, {40, 500, 300, 200}},
    };
    const Point root{0, primaryTop};  // the accessibility origin in root space
    RawWindows raw;
    for (const Shadows& shadows : clients) {
        const xcb_window_t id = raw.create(
            {.title = shadows.what, .geometry = {200, 300, 500, 400}, .shadows = shadows.ltrb});
        const auto window = windowOf(id);
        ASSERT_TRUE(window) << shadows.what;
        std::vector<std::uint32_t> s = shadows.fit ? shadows.ltrb : std::vector<std::uint32_t>{};
        s.resize(4, 0);
        // The frame the user sees, from the server alone.
        const auto visible = [&]() -> std::optional<Rect> {
            const auto frame = raw.frame(id);
            if (!frame) return std::nullopt;
            return Rect{frame->minX() + s[0] - root.x, frame->minY() + s[2] - root.y,
                        frame->width() - s[0] - s[1], frame->height() - s[2] - s[3]};
        };
        // Listed can come before framed, and framed before the frame has a
        // size (openbox makes it 1 x 1 first).
        ASSERT_TRUE(eventually(
            [&] {
                nudge();  // openbox may hold a map until a root property changes
                const auto v = visible();
                return v && v->width() > 1 && v->height() > 1;
            },
            10, xcb_get_file_descriptor(raw.raw())))
            << shadows.what << ": never framed; visible frame "
            << ::testing::PrintToString(visible());
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(shadows.what) + ", " + c.what);
            const auto before = visible();
            ASSERT_TRUE(before);
            Rect expected = c.target;
            switch (c.write) {
                case Write::position:
                    desktop->setPosition(*window, c.target.origin);
                    expected.size = before->size;
                    break;
                case Write::size:
                    desktop->setSize(*window, c.target.size);
                    expected.origin = before->origin;
                    break;
                case Write::frame:
                    desktop->setSize(*window, c.target.size);
                    desktop->setPosition(*window, c.target.origin);
                    desktop->setSize(*window, c.target.size);
                    break;
            }
            std::optional<Rect> now;
            EXPECT_TRUE(eventually(
                [&] {
                    now = visible();
                    return now == expected;
                },
                5, xcb_get_file_descriptor(raw.raw())))
                << "visible frame " << ::testing::PrintToString(now) << ", expected " << expected;
            // The desktop reads back what the user sees, as the snapper does.
            EXPECT_EQ(snapper->frameOf(*window), expected);
        }
    }
}

TEST_F(XDesktopTest, WindowDestroyedDuringAnAnimationEndsQuietly) {
    RawWindows raw;
    const xcb_window_t id = raw.create({.title = "doomed"});
    const auto doomed = windowOf(id);
    ASSERT_TRUE(doomed);
    bool completed = false;
    snapper->move(*doomed, {0, 0, 720, 900}, std::nullopt, std::nullopt, [&] { completed = true; });
    scheduler.advance(0.05);
    raw.destroy(id);
    ASSERT_TRUE(eventually([&] { return !snapper->frameOf(*doomed); }, 5, wakeFd()));
    scheduler.advance(1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(snapper->frameOf(*doomed), std::nullopt);
    EXPECT_TRUE(x->alive());
}

TEST_F(XDesktopTest, LostConnectionIsReportedOnceAndReadsComeBackEmpty) {
    std::string error;
    auto doomed = XConnection::open(nullptr, error);
    ASSERT_TRUE(doomed);
    int lost = 0;
    doomed->setOnLost([&] { ++lost; });
    X11Desktop victim(*doomed);
    // Another client closes our connection, as xkill would.
    const xcb_window_t resource = xcb_generate_id(doomed->raw());
    xcb_create_window(doomed->raw(), XCB_COPY_FROM_PARENT, resource, doomed->root(), 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    // A round trip, so the window exists before the other client names it.
    ASSERT_TRUE(roundTrip(doomed->raw()));
    xcb_kill_client(x->raw(), resource);
    x->flush();
    ASSERT_TRUE(eventually([&] { return !victim.capability().granted(); }));
    EXPECT_NE(
        victim.capability().missing.value_or(Message{}).text().find("connection to the X server"),
        std::string::npos)
        << "the reason says what is missing";
    EXPECT_TRUE(victim.runningApplications().empty());
    EXPECT_EQ(victim.frontmostApplication(), std::nullopt);
    victim.setPosition(Element::window(1, 1), {0, 0});
    EXPECT_EQ(lost, 1);
}

}  // namespace
}  // namespace tarvo::x11::testing
