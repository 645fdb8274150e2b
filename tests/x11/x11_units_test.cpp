#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "backends/x11/client_geometry.h"
#include "backends/x11/desktop_entries.h"
#include "backends/x11/struts.h"
#include "backends/x11/text_property.h"
#include "backends/x11/xsettings.h"

namespace tarvo::x11 {
namespace {

// Two monitors on a 3360 x 1080 root: (0, 180, 1440, 900) and
// (1440, 0, 1920, 1080).
TEST(UsableArea, StrutsOnlyAffectTheMonitorsTheyReach) {
    const Rect left{0, 180, 1440, 900}, right{1440, 0, 1920, 1080};
    struct Case {
        const char* what;
        Strut strut;
        Rect left, right;
    };
    const std::vector<Case> cases{
        {"bottom panel under the left monitor",
         Strut::partial({0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 1439}),
         {0, 180, 1440, 860},
         right},
        {"top panel over the right monitor only",
         Strut::partial({0, 0, 30, 0, 0, 0, 0, 0, 1440, 3359, 0, 0}),
         left,
         {1440, 30, 1920, 1050}},
        {"left dock",
         Strut::partial({64, 0, 0, 0, 180, 1079, 0, 0, 0, 0, 0, 0}),
         {64, 180, 1376, 900},
         right},
        {"right dock",
         Strut::partial({0, 50, 0, 0, 0, 0, 0, 1079, 0, 0, 0, 0}),
         left,
         {1440, 0, 1870, 1080}},
        {"plain strut spans its whole edge",
         Strut::full({0, 0, 0, 40}, 3360, 1080),
         {0, 180, 1440, 860},
         {1440, 0, 1920, 1040}},
        {"a left strut whose span misses the monitor",
         Strut::partial({64, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0}), left, right},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(usableArea(left, {c.strut}, 3360, 1080), c.left) << c.what;
        EXPECT_EQ(usableArea(right, {c.strut}, 3360, 1080), c.right) << c.what;
    }
}

// Struts come from any client; nonsense must not take a monitor away.
TEST(UsableArea, StrutsAreCutAtTheMonitorAndIgnoredWhenTheyLeaveTooLittle) {
    const Rect left{0, 180, 1440, 900}, right{1440, 0, 1920, 1080};
    struct Case {
        const char* what;
        std::vector<Strut> struts;
        Rect left, right;
    };
    const std::vector<Case> cases{
        {"a left strut wider than the left monitor",
         {Strut::full({1480, 0, 0, 0}, 3360, 1080)},
         left,
         {1480, 0, 1880, 1080}},
        {"a garbage strut of 4e9 on every side",
         {Strut::full({4000000000u, 4000000000u, 4000000000u, 4000000000u}, 3360, 1080)},
         left,
         right},
        {"a left strut leaving just over a quarter",
         {Strut::partial({1000, 0, 0, 0, 180, 1079, 0, 0, 0, 0, 0, 0})},
         {1000, 180, 440, 900},
         right},
        {"a left strut leaving less than a quarter",
         {Strut::partial({1100, 0, 0, 0, 180, 1079, 0, 0, 0, 0, 0, 0})},
         left,
         right},
        {"a second strut that would squeeze out what the first left",
         {Strut::partial({700, 0, 0, 0, 180, 1079, 0, 0, 0, 0, 0, 0}),
          Strut::partial({0, 2620, 0, 0, 0, 0, 0, 1079, 0, 0, 0, 0})},
         {700, 180, 740, 900},
         right},
        {"a sane panel after a garbage one",
         {Strut::full({0, 0, 0, 4000000000u}, 3360, 1080),
          Strut::partial({0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 1439})},
         {0, 180, 1440, 860},
         right},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(usableArea(left, c.struts, 3360, 1080), c.left) << c.what;
        EXPECT_EQ(usableArea(right, c.struts, 3360, 1080), c.right) << c.what;
    }
}

// The window manager's _NET_WORKAREA next to the struts: it adds the bands
// the manager keeps for itself, and never takes what the struts place on
// one monitor from the others.
TEST(UsableArea, TheWorkAreaAddsOnlyTheBandsNoStrutExplains) {
    const Rect left{0, 180, 1440, 900}, right{1440, 0, 1920, 1080};
    const Strut leftBottomPanel = Strut::partial({0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 1439});
    struct Case {
        const char* what;
        std::vector<Strut> struts;
        std::optional<Rect> workArea;
        Rect left, right;
    };
    const std::vector<Case> cases{
        {"icewm's own task bar, no strut",
         {},
         Rect{0, 0, 3360, 1054},
         {0, 180, 1440, 874},
         {1440, 0, 1920, 1054}},
        {"fvwm's band on the left, no strut",
         {},
         Rect{120, 0, 3240, 1080},
         {120, 180, 1320, 900},
         right},
        {"openbox: a panel's strut on the left monitor, the work area cut everywhere",
         {leftBottomPanel},
         Rect{0, 0, 3360, 1040},
         {0, 180, 1440, 860},
         right},
        {"a strut below and the manager's own band above",
         {leftBottomPanel},
         Rect{0, 24, 3360, 1016},
         {0, 180, 1440, 860},
         {1440, 24, 1920, 1056}},
        {"xfwm4: a work area that holds the left monitor only",
         {},
         Rect{0, 0, 1440, 1080},
         left,
         right},
        {"a work area that would leave a sliver", {}, Rect{0, 0, 3360, 250}, left, right},
        {"an empty work area", {}, Rect{0, 0, 0, 0}, left, right},
        {"the whole root", {}, Rect{0, 0, 3360, 1080}, left, right},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(usableArea(left, c.struts, 3360, 1080, c.workArea), c.left) << c.what;
        EXPECT_EQ(usableArea(right, c.struts, 3360, 1080, c.workArea), c.right) << c.what;
    }
}

// After `xrandr --fb` shrinks the screen, a monitor the user set stays past
// the root.
TEST(ClippedToRoot, MonitorsPastTheRootAreCutOrLeftOut) {
    struct Case {
        Rect monitor;
        std::optional<Rect> clipped;
    };
    const std::vector<Case> cases{
        {{0, 180, 1440, 900}, Rect{0, 180, 1440, 900}},
        {{1440, 0, 1920, 1080}, Rect{1440, 0, 480, 1080}},
        {{1920, 0, 1920, 1080}, std::nullopt},
        {{2400, 0, 1920, 1080}, std::nullopt},
        {{-100, -20, 500, 500}, Rect{0, 0, 400, 480}},
        {{0, 1000, 1920, 1080}, Rect{0, 1000, 1920, 80}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clippedToRoot(c.monitor, 1920, 1080), c.clipped)
            << ::testing::PrintToString(c.monitor);
    }
}

TEST(ClientShadows, ShadowsThatDoNotFitInsideTheWindowAreIgnored) {
    struct Case {
        std::vector<std::uint32_t> values;
        Insets shadows;
    };
    const std::vector<Case> cases{
        {{11, 23, 7, 31}, {11, 23, 7, 31}},
        {{11}, {11, 0, 0, 0}},
        {{249, 250, 0, 0}, {249, 250, 0, 0}},
        {{250, 250, 0, 0}, {}},
        {{0, 0, 200, 200}, {}},
        {{40000, 0, 0, 0}, {}},
        {{0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clientShadows(c.values, 500, 400), c.shadows)
            << ::testing::PrintToString(c.values);
    }
}

TEST(FrameDecorations, DecorationsThatCannotBelongToTheWindowAreIgnored) {
    struct Case {
        std::vector<std::uint32_t> values;
        Insets decorations;
    };
    const std::vector<Case> cases{
        {{4, 4, 24, 4}, {4, 4, 24, 4}},
        {{1}, {1, 0, 0, 0}},
        {{959, 960, 0, 0}, {959, 960, 0, 0}},
        {{960, 960, 0, 0}, {}},  // as wide as the screen
        {{0, 0, 0, 1080}, {}},
        {{0, 0, 32400, 0}, {}},  // past the screen and, with the client, X's sizes
        {{0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu}, {}},
        {{0, 0, 0xffffffffu, 0}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frameDecorations(c.values, 500, 400, {1920, 1080}), c.decorations)
            << ::testing::PrintToString(c.values);
    }
    EXPECT_EQ(frameDecorations({0, 0, 30, 0}, 500, 32740, {1920, 40000}), Insets{})
        << "a frame past X's 16-bit sizes";
}

TEST(SixteenBitCoordinates, TheWholeFrameFitsWithItsDecorations) {
    EXPECT_EQ(frameCoordinate(100.4, 400), 100);
    EXPECT_EQ(frameCoordinate(40000, 400), 32367);
    EXPECT_EQ(frameCoordinate(32500, 400), 32367);
    EXPECT_EQ(frameCoordinate(-40000, 400), -32768);
    EXPECT_EQ(frameCoordinate(5, 70000), -32768) << "a frame too long to fit starts at the start";
    EXPECT_EQ(clientLength(720, 4, 0), 716u);
    EXPECT_EQ(clientLength(720, 4, 22), 738u);
    EXPECT_EQ(clientLength(0, 4, 0), 1u);
    EXPECT_EQ(clientLength(1e9, 4, 0), 32763u) << "room for the decorations";
    EXPECT_EQ(clientLength(1e9, 4e9, 0), 1u);
}

TEST(SizeHints, TheClientSizeTheWindowManagerSettlesOn) {
    struct Case {
        const char* what;
        std::uint32_t flags;
        Size min, max, base, inc;
        Size requested, settled;
    };
    const std::uint32_t minF = XCB_ICCCM_SIZE_HINT_P_MIN_SIZE;
    const std::uint32_t maxF = XCB_ICCCM_SIZE_HINT_P_MAX_SIZE;
    const std::uint32_t baseF = XCB_ICCCM_SIZE_HINT_BASE_SIZE;
    const std::uint32_t incF = XCB_ICCCM_SIZE_HINT_P_RESIZE_INC;
    const std::vector<Case> cases{
        {"no hints", 0, {}, {}, {}, {}, {720, 437}, {720, 437}},
        {"minimum", minF, {600, 300}, {}, {}, {}, {480, 875}, {600, 875}},
        {"maximum", maxF, {}, {400, 300}, {}, {}, {720, 875}, {400, 300}},
        {"cells above a base", baseF | incF, {}, {}, {10, 4}, {6, 13}, {720, 437}, {718, 433}},
        {"cells above the minimum, without a base",
         minF | incF,
         {22, 17},
         {},
         {},
         {6, 13},
         {720, 437},
         {718, 433}},
        {"negative and zero hints count as none",
         minF | incF,
         {-5, -5},
         {},
         {},
         {0, -3},
         {720, 437},
         {720, 437}},
        {"a maximum below the minimum",
         minF | maxF,
         {600, 300},
         {400, 200},
         {},
         {},
         {720, 875},
         {600, 300}},
    };
    for (const Case& c : cases) {
        xcb_size_hints_t h{};
        h.flags = c.flags;
        h.min_width = static_cast<std::int32_t>(c.min.width);
        h.min_height = static_cast<std::int32_t>(c.min.height);
        h.max_width = static_cast<std::int32_t>(c.max.width);
        h.max_height = static_cast<std::int32_t>(c.max.height);
        h.base_width = static_cast<std::int32_t>(c.base.width);
        h.base_height = static_cast<std::int32_t>(c.base.height);
        h.width_inc = static_cast<std::int32_t>(c.inc.width);
        h.height_inc = static_cast<std::int32_t>(c.inc.height);
        EXPECT_EQ(constrainedClientSize(c.requested, h), c.settled) << c.what;
    }
}

std::vector<std::uint8_t> xsettingsBlob(bool bigEndian) {
    std::vector<std::uint8_t> d;
    auto u16 = [&](std::uint16_t v) {
        if (bigEndian) {
            d.push_back(v >> 8);
            d.push_back(v & 0xff);
        } else {
            d.push_back(v & 0xff);
            d.push_back(v >> 8);
        }
    };
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            const int shift = bigEndian ? 8 * (3 - i) : 8 * i;
            d.push_back(static_cast<std::uint8_t>(v >> shift));
        }
    };
    auto name = [&](const std::string& n) {
        u16(static_cast<std::uint16_t>(n.size()));
        for (char ch : n) d.push_back(static_cast<std::uint8_t>(ch));
        while (d.size() % 4) d.push_back(0);
    };
    d = {static_cast<std::uint8_t>(bigEndian ? 1 : 0), 0, 0, 0};
    u32(7);          // serial
    u32(3);          // settings
    d.push_back(1);  // string
    d.push_back(0);
    name("Net/ThemeName");
    u32(0);
    u32(5);
    for (char ch : std::string("Adwai")) d.push_back(static_cast<std::uint8_t>(ch));
    while (d.size() % 4) d.push_back(0);
    d.push_back(0);  // integer
    d.push_back(0);
    name("Gtk/EnableAnimations");
    u32(0);
    u32(0);
    d.push_back(2);  // colour
    d.push_back(0);
    name("Gtk/Colour");
    u32(0);
    for (int i = 0; i < 4; ++i) u16(0xffff);
    return d;
}

TEST(XSettings, ReadsIntegersInEitherByteOrderAndSurvivesTruncation) {
    for (bool big : {false, true}) {
        const auto blob = xsettingsBlob(big);
        const auto settings = parseXSettingsIntegers(blob);
        ASSERT_EQ(settings.count("Gtk/EnableAnimations"), 1u) << big;
        EXPECT_EQ(settings.at("Gtk/EnableAnimations"), 0);
        for (std::size_t cut = 0; cut < blob.size(); ++cut) {
            const std::vector<std::uint8_t> part(blob.begin(),
                                                 blob.begin() + static_cast<long>(cut));
            EXPECT_LE(parseXSettingsIntegers(part).size(), 1u);
        }
    }
}

TEST(DesktopEntries, WindowsFindTheirEntryByEveryIdentityTheyOffer) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("tarvo-entries-" + std::to_string(::getpid()));
    fs::create_directories(dir / "user");
    fs::create_directories(dir / "system" / "kde");
    auto write = [](const fs::path& p, const std::string& text) { std::ofstream(p) << text; };
    write(dir / "system" / "org.gnome.Editor.desktop",
          "[Desktop Entry]\nType=Application\nName=Text Editor\nIcon=editor\n");
    write(dir / "system" / "debian-term.desktop",
          "[Desktop Entry]\nType=Application\nName=Term\nStartupWMClass=XTerm\n");
    write(dir / "system" / "kde" / "dolphin.desktop",
          "[Desktop Entry]\nType=Application\nName=Dolphin\n");
    write(
        dir / "system" / "firefox.desktop",
        "[Desktop Entry]\nType=Application\nName=System Firefox\n[Desktop Action new]\nName=New\n");
    write(dir / "user" / "firefox.desktop", "[Desktop Entry]\nType=Application\nName=My Firefox\n");
    write(dir / "system" / "link.desktop", "[Desktop Entry]\nType=Link\nName=Link\n");

    const auto entries =
        DesktopEntries::fromDirectories({(dir / "user").string(), (dir / "system").string()});
    struct Case {
        WindowIdentity identity;
        std::optional<std::string> id;
        std::string name;
    };
    const std::vector<Case> cases{
        {{.gtkApplicationId = "org.gnome.Editor"}, "org.gnome.Editor", "Text Editor"},
        {{.kdeDesktopFile = "kde-dolphin"}, "kde-dolphin", "Dolphin"},
        {{.wmClassInstance = "xterm", .wmClassClass = "XTerm"}, "debian-term", "Term"},
        {{.wmClassInstance = "Navigator", .wmClassClass = "Firefox"}, "firefox", "My Firefox"},
        {{.wmClassInstance = "link", .wmClassClass = "Link"}, std::nullopt, ""},
        {{.wmClassInstance = "unknown", .wmClassClass = "Unknown"}, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const auto found = entries.find(c.identity);
        EXPECT_EQ(found ? std::optional(found->id) : std::nullopt, c.id);
        if (found) {
            EXPECT_EQ(found->name, c.name);
        }
    }
    fs::remove_all(dir);
}

namespace fs = std::filesystem;

// A scratch tree of desktop entries, removed at the end.
class EntryTree {
  public:
    EntryTree()
        : root_(fs::temp_directory_path() / ("tarvo-entry-tree-" + std::to_string(::getpid()) +
                                             "-" + std::to_string(++made_))) {
        fs::create_directories(root_);
    }
    ~EntryTree() {
        std::error_code ec;
        for (const fs::path& p : locked_) fs::permissions(p, fs::perms::owner_all, ec);
        fs::remove_all(root_, ec);
    }
    const fs::path& root() const { return root_; }

    void entry(const fs::path& relative, const std::string& name) {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative)
            << "[Desktop Entry]\nType=Application\nName=" << name << "\n";
    }
    // A folder nobody may list, holding an entry.
    void lockedFolder(const fs::path& relative) {
        entry(relative / "hidden.desktop", "Hidden");
        fs::permissions(root_ / relative, fs::perms::none);
        locked_.push_back(root_ / relative);
    }

  private:
    static inline int made_ = 0;
    fs::path root_;
    std::vector<fs::path> locked_;
};

// Reads as an ordinary user: permissions do not stop the superuser.
DesktopEntries readAsAUser(const fs::path& folder) {
    const bool root = ::geteuid() == 0;
    if (root && ::seteuid(65534) != 0) ADD_FAILURE() << "cannot act as another user";
    auto entries = DesktopEntries::fromDirectories({folder.string()});
    if (root && ::seteuid(0) != 0) ADD_FAILURE() << "cannot become the superuser again";
    return entries;
}

bool knows(const DesktopEntries& entries, const std::string& id) {
    return entries.find({.gtkApplicationId = id}).has_value();
}

TEST(DesktopEntries, AnUnreadableFolderHidesOnlyItsOwnEntries) {
    EntryTree tree;
    for (int i = 0; i < 6; ++i) {
        tree.entry("vendor" + std::to_string(i) + "/app.desktop", "App");
    }
    tree.entry("top.desktop", "Top");
    tree.lockedFolder("locked");
    const auto entries = readAsAUser(tree.root());
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(knows(entries, "vendor" + std::to_string(i) + "-app"));
    EXPECT_TRUE(knows(entries, "top"));
    EXPECT_FALSE(knows(entries, "locked-hidden"));
}

TEST(DesktopEntries, FoldersBelowTheDepthLimitAreNotEntered) {
    EntryTree tree;
    tree.entry("a/b/atTheLimit.desktop", "At the limit");
    tree.entry("a/b/c/belowIt.desktop", "Below it");
    // Entering this one would end the scan of the whole tree.
    tree.lockedFolder("a/b/locked");
    for (int i = 0; i < 6; ++i) tree.entry("a/b" + std::to_string(i) + "/app.desktop", "App");
    const auto entries = readAsAUser(tree.root());
    EXPECT_TRUE(knows(entries, "a-b-atTheLimit"));
    EXPECT_FALSE(knows(entries, "a-b-c-belowIt"));
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(knows(entries, "a-b" + std::to_string(i) + "-app"));
}

TEST(DesktopEntries, AnOverlongLineIsSkippedAndTheNextOneRead) {
    EntryTree tree;
    const std::string endless(1 << 20, 'x');
    std::ofstream(tree.root() / "long.desktop")
        << "[Desktop Entry]\nComment=" << endless << "\nName=Editor\nIcon=" << endless
        << "\nType=Application\n";
    std::ofstream(tree.root() / "oneline.desktop") << "[Desktop Entry]\nName=" << endless;
    const auto entries = DesktopEntries::fromDirectories({tree.root().string()});
    const auto editor = entries.find({.gtkApplicationId = "long"});
    ASSERT_TRUE(editor.has_value());
    EXPECT_EQ(editor->name, "Editor");
    EXPECT_EQ(editor->icon, "");
    const auto oneLine = entries.find({.gtkApplicationId = "oneline"});
    ASSERT_TRUE(oneLine.has_value());
    EXPECT_EQ(oneLine->name, "");
}

TEST(CompoundText, DecodesEachSetItDesignatesAndSurvivesBadInput) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain ASCII", "plain ASCII"},
        // The initial right half is Latin-1.
        {"caf\xE9", "caf\xC3\xA9"},
        // ISO 8859-7 (Greek) in the right half: alpha.
        {"\x1B-F\xE1", "\xCE\xB1"},
        // JIS X 0208 in the right half (EUC-JP bytes): "nihon".
        {"\x1B$)B\xC6\xFC\xCB\xDC", "\xE6\x97\xA5\xE6\x9C\xAC"},
        // The same set in the left half.
        {"\x1B$(BF|K\\\x1B(B!", "\xE6\x97\xA5\xE6\x9C\xAC!"},
        // UTF-8 segment, an extension Xlib writes.
        {"a\x1B%G\xE2\x9C\x93\x1B%@b",
         "a\xE2\x9C\x93"
         "b"},
        // Extended segment naming its charset: 10 bytes "utf-8\x02ok!!".
        {"\x1B%/1\x80\x8Autf-8\x02ok!!", "ok!!"},
        // Direction marks carry no text.
        {"\x9B"
         "1]x\x9B]",
         "x"},
        // Unknown sets and truncated sequences become U+FFFD or nothing.
        {"\x1B-~\xE1", "\xEF\xBF\xBD"},
        {"abc\x1B$", "abc"},
        {"\x1B%G\xFF", "\xEF\xBF\xBD"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(decodeCompoundText(in), out) << ::testing::PrintToString(in);
    }
}

}  // namespace
}  // namespace tarvo::x11
