// What window managers do differently from openbox, on a desktop without a
// window manager of its own (TARVO_XVFB_WM=none) where the test stands in for
// one: a border kept on the client itself, a stacking list published in the
// wrong order, and frame extents no window manager would set.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "stand_in_window_manager.h"

namespace tarvo::x11::testing {
namespace {

#define SKIP_WITHOUT_STAND_IN()                                                                 \
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (tests/x11/xvfb-session)"; \
    if (!withoutWindowManager()) GTEST_SKIP() << "the test stands in for the window manager"

// The root's client lists, as a window manager publishes them; deleted when
// it goes (before the windows, whose end waits for them to leave the list).
class PublishedLists {
  public:
    explicit PublishedLists(RawWindows& raw) : raw_(raw) {}
    ~PublishedLists() {
        xcb_connection_t* c = raw_.raw();
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_delete_property(c, root, raw_.atom("_NET_CLIENT_LIST"));
        xcb_delete_property(c, root, raw_.atom("_NET_CLIENT_LIST_STACKING"));
        roundTrip(c);
    }
    void publish(const std::vector<xcb_window_t>& clients,
                 const std::vector<xcb_window_t>& stacking) {
        xcb_connection_t* c = raw_.raw();
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, raw_.atom("_NET_CLIENT_LIST"),
                            XCB_ATOM_WINDOW, 32, std::uint32_t(clients.size()), clients.data());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, raw_.atom("_NET_CLIENT_LIST_STACKING"),
                            XCB_ATOM_WINDOW, 32, std::uint32_t(stacking.size()), stacking.data());
        roundTrip(c);
    }

  private:
    RawWindows& raw_;
};

xcb_window_t idOf(const Element& window) {
    return static_cast<xcb_window_t>(window.id);
}

// Three moves of the window to (0, 0), each at the outer size asked.
void movesKeepTheSizeAsked(StandInDesktop& d, double border);

// i3 keeps a 1-pixel border on the client of a floating window and sets no
// frame extents: the frame is the client and its border, and a write of an
// outer size sends the client size without the border, once. The border
// counted is the one the window has: a window manager's synthetic notice
// names the one the client asked for (here 1 pixel on a window without one,
// as openbox tells xterm), and is no reason to shrink the window.
TEST(StandInWindowManager, TheClientsOwnBorderIsCountedOnceInTheSizeSent) {
    SKIP_WITHOUT_STAND_IN();
    for (const std::uint16_t border : {1, 0}) {
        SCOPED_TRACE(border == 1 ? "a border of 1 pixel" : "no border, notices naming one");
        Manners manners;
        manners.border = border;
        manners.notifies = border == 0;
        StandInDesktop d(manners);
        d.open("bordered");
        ASSERT_FALSE(HasFailure());
        movesKeepTheSizeAsked(d, border);
    }
}

void movesKeepTheSizeAsked(StandInDesktop& d, double border) {
    EXPECT_EQ(d.desktop->size(d.window), (Size{400 + 2 * border, 300 + 2 * border}))
        << "the client and its border";
    EXPECT_EQ(d.desktop->acceptedSize(d.window, {960, 540}), (Size{960, 540}));
    for (const Size wanted : {Size{960, 540}, Size{401, 299}, Size{960, 540}}) {
        {
            const Accessibility::Operation snap(*d.desktop);
            d.desktop->setSize(d.window, wanted);
            d.desktop->setPosition(d.window, {0, 0});
            d.desktop->setSize(d.window, wanted);
        }
        EXPECT_EQ(d.desktop->size(d.window), wanted) << "no growth by the border, move after move";
        EXPECT_EQ(d.desktop->position(d.window), (Point{0, 0}));
        const auto g = answer(d.raw.raw(), xcb_get_geometry_reply,
                              xcb_get_geometry(d.raw.raw(), idOf(d.window)));
        ASSERT_TRUE(g);
        EXPECT_EQ(g->width, wanted.width - 2 * border);
        EXPECT_EQ(g->height, wanted.height - 2 * border);
    }
}

// A window manager that publishes _NET_CLIENT_LIST_STACKING top to bottom
// (jwm does) or out of step: the window under the pointer is the one the
// server stacks on top, and it follows a restack.
TEST(StandInWindowManager, TheWindowUnderThePointerIsTheOneTheServerStacksOnTop) {
    SKIP_WITHOUT_STAND_IN();
    StandInDesktop d(Manners{});
    d.open("below");
    ASSERT_FALSE(HasFailure());
    PublishedLists lists(d.raw);
    const xcb_window_t below = idOf(d.window);
    const xcb_window_t above = d.raw.create({.title = "above", .geometry = {300, 400, 400, 300}});
    ASSERT_TRUE(eventually(
        [&] {
            const auto a = answer(d.raw.raw(), xcb_get_window_attributes_reply,
                                  xcb_get_window_attributes(d.raw.raw(), above));
            return a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        },
        10));
    const Point origin = d.desktop->accessibilityOrigin();
    const Point overlap{350 - origin.x, 450 - origin.y};
    const Point belowOnly{150 - origin.x, 350 - origin.y};

    for (const auto& published :
         {std::vector<xcb_window_t>{below, above}, std::vector<xcb_window_t>{above, below}}) {
        lists.publish({below, above}, published);
        const auto hit = d.desktop->elementAt(overlap);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->id, above) << "published bottom first: " << (published.front() == below);
        const auto other = d.desktop->elementAt(belowOnly);
        ASSERT_TRUE(other);
        EXPECT_EQ(other->id, below);
    }

    // Raised without a word in the published list.
    const std::uint32_t raise = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(d.raw.raw(), below, XCB_CONFIG_WINDOW_STACK_MODE, &raise);
    roundTrip(d.raw.raw());
    EXPECT_TRUE(eventually(
        [&] {
            const auto hit = d.desktop->elementAt(overlap);
            return hit && hit->id == below;
        },
        10));
}

// Any client can write _NET_FRAME_EXTENTS and _GTK_FRAME_EXTENTS on its own
// window. Extents that cannot belong to it (wider than the screen, past X's
// sizes) are left out of every frame: the reads, the sizes a write sends,
// and what `tarvo windows` reports. Plausible ones still count.
TEST(StandInWindowManager, FrameExtentsThatCannotBelongToTheWindowAreIgnored) {
    SKIP_WITHOUT_STAND_IN();
    StandInDesktop d(Manners{});
    d.open("hostile");
    ASSERT_FALSE(HasFailure());
    const xcb_window_t id = idOf(d.window);
    struct Case {
        const char* name;
        std::vector<std::uint32_t> extents;
        std::vector<std::uint32_t> shadows;
        // Decorations counted (left, right, top, bottom), shadows counted.
        Insets decorations;
        Insets counted;
    };
    constexpr std::uint32_t huge = 0xFFFFFFFFu;
    const std::vector<Case> cases{
        {"every extent 2^32 - 1", {huge, huge, huge, huge}, {}, {}, {}},
        {"a title bar of 2^32 - 1", {0, 0, huge, 0}, {}, {}, {}},
        {"a title bar past X's sizes", {0, 0, 40000, 0}, {}, {}, {}},
        {"decorations as wide as the screen", {1680, 1680, 0, 0}, {}, {}, {}},
        {"shadows of 2^31", {}, {0x80000000u, 0x80000000u, 0, 0}, {}, {}},
        {"plausible decorations", {4, 4, 24, 4}, {}, {4, 4, 24, 4}, {}},
        {"plausible shadows", {}, {10, 10, 8, 12}, {}, {10, 10, 8, 12}},
    };
    xcb_connection_t* c = d.raw.raw();
    const xcb_atom_t frameExtents = d.raw.atom("_NET_FRAME_EXTENTS");
    const xcb_atom_t gtkExtents = d.raw.atom("_GTK_FRAME_EXTENTS");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Back at a known client size, with nothing declared.
        xcb_delete_property(c, id, frameExtents);
        xcb_delete_property(c, id, gtkExtents);
        const std::uint32_t size[] = {400, 300};
        xcb_configure_window(c, id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
        if (!k.extents.empty()) {
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, frameExtents, XCB_ATOM_CARDINAL, 32,
                                std::uint32_t(k.extents.size()), k.extents.data());
        }
        if (!k.shadows.empty()) {
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, gtkExtents, XCB_ATOM_CARDINAL, 32,
                                std::uint32_t(k.shadows.size()), k.shadows.data());
        }
        ASSERT_TRUE(roundTrip(c));
        // The stand-in grants the resize on its own thread.
        ASSERT_TRUE(eventually(
            [&] {
                const auto g = answer(c, xcb_get_geometry_reply, xcb_get_geometry(c, id));
                return g && g->width == 400 && g->height == 300;
            },
            10));
        const Size outer{400 + k.decorations.horizontal() - k.counted.horizontal(),
                         300 + k.decorations.vertical() - k.counted.vertical()};
        EXPECT_EQ(d.desktop->size(d.window), outer);
        const auto report = d.desktop->reportWindow(id);
        ASSERT_TRUE(report && report->frame && report->client);
        EXPECT_EQ(report->frame->size, outer);
        EXPECT_EQ(report->frame->minX(),
                  report->client->minX() - k.decorations.left + k.counted.left);

        // A write of an outer size gives the client that size less what
        // counts around it, never 1 x 1.
        d.desktop->setSize(d.window, {500, 350});
        EXPECT_EQ(d.desktop->size(d.window), (Size{500, 350}));
        const auto g = answer(c, xcb_get_geometry_reply, xcb_get_geometry(c, id));
        ASSERT_TRUE(g);
        EXPECT_EQ(g->width, 500 - k.decorations.horizontal() + k.counted.horizontal());
    }
}

}  // namespace
}  // namespace tarvo::x11::testing
