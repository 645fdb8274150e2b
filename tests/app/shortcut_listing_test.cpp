// `tarvo shortcuts` reads the settings file the running program writes,
// without Qt: what it lists for files old, edited by the program, and edited
// by hand.
#include "app/cli/shortcut_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tarvo::cli {
namespace {

class ShortcutListing : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tarvo-shortcuts-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        file = dir / "tarvo.conf";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string list(const std::string& contents, bool json) {
        std::ofstream(file) << contents;
        std::ostringstream out;
        EXPECT_EQ(listShortcuts(file, json, out), 0);
        return out.str();
    }

    std::filesystem::path dir, file;
};

TEST_F(ShortcutListing, StoredClearedHandEditedAndDefaultShortcuts) {
    const std::string text = list(
        "[General]\nsnapAssist=false\nshortcutLeft=Alt+Super+h\nshortcutSwap=\n"
        "shortcutTop=\"Ctrl+Nonsense\"\n[Other]\nshortcutRight=Ctrl+F1\n",
        false);
    EXPECT_NE(text.find("left\tAlt+Super+H\n"), std::string::npos) << text;
    EXPECT_NE(text.find("swap\tnone\n"), std::string::npos) << text;
    EXPECT_NE(text.find("top\tCtrl+Alt+Super+Up\n"), std::string::npos) << text;
    // Only [General] is the program's.
    EXPECT_NE(text.find("right\tCtrl+Alt+Super+Right\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("off"), std::string::npos);

    const std::string json = list("[General]\r\nshortcutsEnabled=false\r\nshortcutSwap=\r\n", true);
    EXPECT_NE(
        json.find(
            R"({"action":"left","shortcut":"Ctrl+Alt+Super+Left","default":"Ctrl+Alt+Super+Left","enabled":false})"),
        std::string::npos)
        << json;
    EXPECT_NE(
        json.find(
            R"({"action":"swap","shortcut":null,"default":"Ctrl+Alt+Super+S","enabled":false})"),
        std::string::npos)
        << json;
    EXPECT_EQ(std::count(json.begin(), json.end(), '\n'), 13);
}

TEST_F(ShortcutListing, NoFileListsTheDefaults) {
    std::ostringstream out;
    EXPECT_EQ(listShortcuts(dir / "missing.conf", false, out), 0);
    EXPECT_NE(out.str().find("throwRight\tCtrl+Alt+Super+End\n"), std::string::npos);
}

}  // namespace
}  // namespace tarvo::cli
