// What `tarvo windows` reads: titles in every encoding a client may use,
// minimized windows, and the two monitors of the test desktop.
#include "x_desktop_fixture.h"

namespace tarvo::x11::testing {
namespace {

using Inspection = XDesktopTest;

std::optional<WindowReport> reportOf(X11Desktop& desktop, xcb_window_t id) {
    for (WindowReport& r : desktop.reportWindows()) {
        if (r.id == id) return r;
    }
    return std::nullopt;
}

TEST_F(Inspection, TitlesDecodeWhateverEncodingTheClientWrote) {
    RawWindows raw;
    struct TitleCase {
        const char* what;
        std::string netWmName;  // empty: none set
        std::string netWmNameType;
        std::string wmName;
        std::string wmNameType;
        std::string expected;
    };
    const std::vector<TitleCase> cases = {
        {"UTF-8 _NET_WM_NAME wins",
         "Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x9C\x93",
         "UTF8_STRING", "old", "STRING",
         "Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x9C\x93"},
        {"WM_NAME in Latin-1", "", "",
         "Gr\xFC\xDF"
         "e",
         "STRING",
         "Gr\xC3\xBC\xC3\x9F"
         "e"},
        // Latin-1 right half by default, then Cyrillic (ISO 8859-5), then
        // back to Latin-1: "é Мир é".
        {"WM_NAME in COMPOUND_TEXT", "", "", "\xE9 \x1B-L\xBC\xD8\xE0\x1B-A \xE9", "COMPOUND_TEXT",
         "\xC3\xA9 \xD0\x9C\xD0\xB8\xD1\x80 \xC3\xA9"},
        {"_NET_WM_NAME of the wrong type falls back to WM_NAME", "wrongly typed", "STRING",
         "the real title", "STRING", "the real title"},
    };
    std::vector<xcb_window_t> windows;
    for (const TitleCase& c : cases) {
        const xcb_window_t w = raw.create({.title = "placeholder", .map = false});
        xcb_change_property(raw.raw(), XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME,
                            raw.atom(c.wmNameType), 8, static_cast<std::uint32_t>(c.wmName.size()),
                            c.wmName.data());
        if (!c.netWmName.empty()) {
            xcb_change_property(raw.raw(), XCB_PROP_MODE_REPLACE, w, raw.atom("_NET_WM_NAME"),
                                raw.atom(c.netWmNameType), 8,
                                static_cast<std::uint32_t>(c.netWmName.size()), c.netWmName.data());
        }
        xcb_map_window(raw.raw(), w);
        xcb_flush(raw.raw());
        windows.push_back(w);
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ASSERT_TRUE(windowOf(windows[i])) << cases[i].what;
        const auto report = reportOf(*desktop, windows[i]);
        ASSERT_TRUE(report) << cases[i].what;
        EXPECT_EQ(report->title, cases[i].expected) << cases[i].what;
    }
}

TEST_F(Inspection, MinimizedWindowsAreListedWithTheirState) {
    RawWindows raw;
    const xcb_window_t shown = raw.create({.title = "shown", .geometry = {100, 300, 300, 200}});
    const xcb_window_t hidden = raw.create({.title = "hidden", .geometry = {500, 300, 300, 200}});
    ASSERT_TRUE(windowOf(shown) && windowOf(hidden));
    raw.iconify(hidden);
    ASSERT_TRUE(eventually(
        [&] {
            nudge();
            const auto r = reportOf(*desktop, hidden);
            return r && r->minimized;
        },
        5, wakeFd()))
        << "the minimized window is listed as minimized";
    const auto r = reportOf(*desktop, shown);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->minimized);
    EXPECT_FALSE(r->maximized);
    EXPECT_EQ(r->desktop, 0u);
    EXPECT_EQ(r->title, "shown");
    ASSERT_TRUE(r->frame && r->client);
    EXPECT_TRUE(r->frame->contains(r->client->origin)) << "the client lies inside its frame";
    EXPECT_EQ(desktop->windowStatus(hidden), WindowStatus::minimized);
    EXPECT_EQ(desktop->windowStatus(shown), WindowStatus::normal);
}

TEST_F(Inspection, BothMonitorsWithNamesFramesAndUsableAreasInRootSpace) {
    const auto monitors = desktop->reportMonitors();
    ASSERT_EQ(monitors.size(), 2u);
    EXPECT_EQ(monitors[0].name, "TARVO-LEFT");
    EXPECT_EQ(monitors[0].frame, (Rect{0, 180, 1440, 900}));
    EXPECT_EQ(monitors[0].usable, (Rect{0, 180, 1440, 900}));
    EXPECT_EQ(monitors[1].name, "TARVO-RIGHT");
    EXPECT_EQ(monitors[1].frame, (Rect{1440, 0, 1920, 1080}));
    EXPECT_EQ(monitors[1].usable, (Rect{1440, 0, 1920, 1080}));
    EXPECT_FALSE(desktop->windowManagerGap()) << "openbox runs on the test desktop";
}

}  // namespace
}  // namespace tarvo::x11::testing
