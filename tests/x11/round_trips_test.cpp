// What one operation costs on the wire: round trips (waits for an answer
// after requests went out) and requests, counted on the connection. On a
// real server these counts do not depend on timing, so they are asserted
// exactly where the design fixes them.
#include <unistd.h>

#include "assist/snap_assist.h"
#include "x_desktop_fixture.h"

namespace tarvo::x11::testing {
namespace {

class RoundTrips : public XDesktopTest {
  protected:
    // Requests sent on the desktop's connection by `work`.
    template <typename Work>
    std::uint64_t requests(XConnection& c, Work work) {
        const auto before = xcb_no_operation(c.raw()).sequence;
        work();
        return xcb_no_operation(c.raw()).sequence - before - 1;
    }
    template <typename Work>
    std::uint64_t roundTrips(XConnection& c, Work work) {
        const auto before = c.roundTrips();
        work();
        return c.roundTrips() - before;
    }

    // Thirty windows of this process, once the window manager lists them all.
    std::vector<xcb_window_t> thirtyWindows(RawWindows& raw) {
        std::vector<xcb_window_t> ids;
        for (int i = 0; i < 30; ++i) {
            ids.push_back(raw.create({.title = "window " + std::to_string(i),
                                      .wmClass = "thirty",
                                      .geometry = {20.0 * i, 200.0 + 10 * i, 300, 200}}));
        }
        EXPECT_TRUE(eventually(
            [&] {
                nudge();
                std::size_t listed = 0;
                for (const WindowEntry& e : snapper->allWindows()) {
                    listed += std::count(ids.begin(), ids.end(), e.window.id);
                }
                return listed == ids.size();
            },
            10, wakeFd()))
            << "the window manager never listed all thirty windows";
        // The window manager goes on setting their properties for a while;
        // each change is a notice that makes the next read look again.
        // Settled: a read finds nothing changed since the one before.
        EXPECT_TRUE(
            eventually([&] { return roundTrips(*x, [&] { (void)snapper->allWindows(); }) == 1; },
                       10, wakeFd()))
            << "the desktop never settled";
        return ids;
    }

    // Framed by the window manager, its decorations declared, and the
    // desktop told so (as by the read that starts every snap).
    void framed(RawWindows& raw, xcb_window_t id, const Element& window) {
        const xcb_atom_t extents = raw.atom("_NET_FRAME_EXTENTS");
        EXPECT_TRUE(eventually(
            [&] {
                nudge();
                const auto reply =
                    answer(raw.raw(), xcb_get_property_reply,
                           xcb_get_property(raw.raw(), 0, id, extents, XCB_ATOM_CARDINAL, 0, 4));
                if (!reply || xcb_get_property_value_length(reply.get()) != 16) return false;
                // Declared at first with no decorations; the real ones follow.
                const auto* v =
                    static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
                return v[0] + v[1] + v[2] + v[3] > 0;
            },
            10, xcb_get_file_descriptor(raw.raw())))
            << "never framed";
        (void)snapper->frameOf(window);
    }
};

TEST_F(RoundTrips, TheWindowListAndSnapAssistsGatheringLookAtTheDesktopOnce) {
    RawWindows raw;
    const auto ids = thirtyWindows(raw);
    ASSERT_EQ(ids.size(), 30u);

    // A desktop that has read nothing yet: the root, every client's facts
    // and the pids the server knows, each one pipelined batch. A change the
    // window manager makes meanwhile costs a second look, so a read is
    // measured again, on a new desktop, until one meets no change.
    std::unique_ptr<XConnection> cold;
    std::unique_ptr<X11Desktop> fresh;
    std::unique_ptr<WindowSnapper> freshSnapper;
    std::uint64_t coldRoundTrips = 0;
    std::size_t listed = 0;
    EXPECT_TRUE(eventually(
        [&] {
            freshSnapper.reset();
            fresh.reset();
            cold = connectToTestDesktop();
            if (!cold) return false;
            fresh = std::make_unique<X11Desktop>(*cold, DesktopEntries{});
            fresh->setOwnPid(0);
            freshSnapper =
                std::make_unique<WindowSnapper>(*fresh, *fresh, *fresh, scheduler, defaults);
            coldRoundTrips = roundTrips(*cold, [&] { listed = freshSnapper->allWindows().size(); });
            return coldRoundTrips <= 6;
        },
        10))
        << "the first read of the list took " << coldRoundTrips << " round trips";
    ASSERT_TRUE(cold && fresh && freshSnapper);
    EXPECT_GE(listed, 30u);

    // Kept facts: the operation's one round trip, however many windows; more
    // only when the window manager has changed something since (it goes on
    // touching the root and its clients for a while).
    const int coldFd = xcb_get_file_descriptor(cold->raw());
    EXPECT_TRUE(eventually(
        [&] { return roundTrips(*cold, [&] { (void)freshSnapper->allWindows(); }) == 1; }, 5,
        coldFd))
        << "every read of the list looks at the desktop more than once";
    std::vector<SnapAssist::Item> items;
    EXPECT_TRUE(eventually(
        [&] {
            return roundTrips(*cold, [&] {
                       items = SnapAssist::gather(*freshSnapper, *fresh, Element{});
                   }) == 1;
        },
        5, coldFd))
        << "Snap Assist's gathering looks at the desktop more than once";
    ASSERT_EQ(items.size(), SnapAssist::maxItems);
    for (const SnapAssist::Item& item : items) {
        if (std::count(ids.begin(), ids.end(), item.window.id) == 0) continue;
        EXPECT_EQ(item.title.rfind("window ", 0), 0u) << item.title;
    }
}

TEST_F(RoundTrips, AFrameIsOneRoundTripAndAnAnimationStepWaitsForNoAnswer) {
    RawWindows raw;
    const xcb_window_t id = raw.create({.title = "animated", .geometry = {200, 300, 500, 400}});
    const auto window = windowOf(id);
    ASSERT_TRUE(window);
    framed(raw, id, *window);
    const Rect start{100, 100, 500, 400};
    snapper->setFrame(start, *window);
    ASSERT_TRUE(settle(*window, start));

    // The monitors, the geometry and both extents, asked for together.
    EXPECT_EQ(roundTrips(*x, [&] { (void)snapper->frameOf(*window); }), 1u);
    // What a window command reads first: the active window, its frame and
    // its display's area. One look to see the desktop as the server has it
    // (which names the active window), one for that window's frame; not one
    // look per read.
    ASSERT_TRUE(eventually(
        [&] {
            nudge();
            const auto active = snapper->activeWindow();
            return active && active->window == *window;
        },
        10, wakeFd()))
        << "the window never became the active one";
    std::uint64_t activeRoundTrips = 0;
    EXPECT_TRUE(eventually(
        [&] {
            activeRoundTrips = roundTrips(*x, [&] { (void)snapper->activeWindow(); });
            return activeRoundTrips == 2;
        },
        5, wakeFd()))
        << "reading the active window took " << activeRoundTrips << " round trips";

    const auto area = snapper->visibleArea(start);
    ASSERT_TRUE(area);
    snapper->snap(*window, SnapPosition::left);
    ASSERT_TRUE(snapper->isAnimating());
    // Every step of the move: its position and size, sent without a wait.
    for (int step = 0; step < 5 && snapper->isAnimating(); ++step) {
        std::uint64_t waits = 0;
        const std::uint64_t sent = requests(*x, [&] {
            waits = roundTrips(*x, [&] { scheduler.advance(WindowSnapper::tickInterval); });
        });
        if (!snapper->isAnimating()) break;  // the last step reads where it landed
        EXPECT_LE(sent, 2u) << "step " << step;
        // The first write of a move looks once for notices on their way.
        EXPECT_EQ(waits, step == 0 ? 1u : 0u) << "step " << step;
    }
    settle(*window, SnapPosition(SnapPosition::left).frame(*area, 0.5), {},
           Snapped{SnapPosition::left, *area});
}

// What is kept between operations follows the window: a new title, and
// shadows the client declares after it was last written.
TEST_F(RoundTrips, KeptTitlesAndShapesFollowTheClientsChanges) {
    RawWindows raw;
    const xcb_window_t id = raw.create({.title = "before", .geometry = {200, 300, 500, 400}});
    const auto window = windowOf(id);
    ASSERT_TRUE(window);
    framed(raw, id, *window);
    EXPECT_EQ(desktop->title(*window), "before");
    const std::string after = "after";
    xcb_icccm_set_wm_name(raw.raw(), id, XCB_ATOM_STRING, 8,
                          static_cast<std::uint32_t>(after.size()), after.c_str());
    xcb_flush(raw.raw());
    EXPECT_TRUE(eventually([&] { return desktop->title(*window) == after; }, 5, wakeFd()))
        << "the title stayed " << ::testing::PrintToString(desktop->title(*window));

    const Rect first{100, 100, 500, 400};
    snapper->setFrame(first, *window);
    ASSERT_TRUE(settle(*window, first));
    // Shadows declared now change what the outer frame is; the next write
    // must place the frame without them, as for a client that had them from
    // the start.
    const std::vector<std::uint32_t> shadows{11, 23, 7, 31};
    xcb_change_property(raw.raw(), XCB_PROP_MODE_REPLACE, id, raw.atom("_GTK_FRAME_EXTENTS"),
                        XCB_ATOM_CARDINAL, 32, 4, shadows.data());
    xcb_flush(raw.raw());
    const Rect shrunk{first.minX() + 11, first.minY() + 7, first.width() - 34, first.height() - 38};
    ASSERT_TRUE(eventually([&] { return snapper->frameOf(*window) == shrunk; }, 5, wakeFd()))
        << "the frame never lost its shadows: "
        << ::testing::PrintToString(snapper->frameOf(*window));
    const Rect second{300, 200, 600, 300};
    snapper->setFrame(second, *window);
    settle(*window, second);
}

}  // namespace
}  // namespace tarvo::x11::testing
