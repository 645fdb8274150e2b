// Settings kept by an earlier version in ~/.config/Tarvo/tarvo.conf move
// once to the folder named after the application id, and are never lost.
#include "app/session/settings_location.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tarvo::testing {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

class SettingsMigration : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tarvo-settings-test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        home = pattern;
    }
    void TearDown() override { fs::remove_all(home); }
    fs::path home;
};

TEST_F(SettingsMigration, TheFileIsNamedAfterTheApplicationId) {
    EXPECT_EQ(settingsFile(home), home / "org.tarvo.Tarvo" / "tarvo.conf");
    EXPECT_EQ(legacySettingsFile(home), home / "Tarvo" / "tarvo.conf");
}

TEST_F(SettingsMigration, MovesOnceAndOnlyWhenThereIsNothingNewYet) {
    struct Case {
        const char* name;
        std::optional<std::string> old, current;
        std::optional<std::string> expected;  // the new file afterwards
    };
    const Case cases[] = {
        {"only the old file: copied", "[General]\nswipeDistance=55\n", std::nullopt,
         "[General]\nswipeDistance=55\n"},
        {"both: the new one wins, untouched", "[General]\nswipeDistance=55\n",
         "[General]\nswipeDistance=70\n", "[General]\nswipeDistance=70\n"},
        {"neither: nothing is made", std::nullopt, std::nullopt, std::nullopt},
        {"an empty old file is still the user's", "", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(home / "Tarvo");
        fs::remove_all(home / "org.tarvo.Tarvo");
        if (c.old) write(legacySettingsFile(home), *c.old);
        if (c.current) write(settingsFile(home), *c.current);
        EXPECT_EQ(migrateSettings(home), std::nullopt);
        EXPECT_EQ(fs::exists(settingsFile(home)), c.expected.has_value());
        if (c.expected) {
            EXPECT_EQ(contents(settingsFile(home)), *c.expected);
        }
        if (c.old) {
            EXPECT_EQ(contents(legacySettingsFile(home)), *c.old) << "the old file stays";
        }
        // Once moved, a second start changes nothing, even when the old
        // file changes afterwards (an older version still running).
        if (c.old) write(legacySettingsFile(home), "[General]\nswipeDistance=99\n");
        EXPECT_EQ(migrateSettings(home), std::nullopt);
        if (c.expected) {
            EXPECT_EQ(contents(settingsFile(home)), *c.expected);
        }
    }
}

TEST_F(SettingsMigration, AFailedCopyIsReportedLeavesTheOldFileAndIsTriedAgain) {
    write(legacySettingsFile(home), "[General]\nhaptics=false\n");
    // A file where the new folder should be: nothing can be written there.
    write(home / "org.tarvo.Tarvo", "in the way");
    const auto error = migrateSettings(home);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("Tarvo/tarvo.conf"), std::string::npos) << *error;
    EXPECT_EQ(contents(legacySettingsFile(home)), "[General]\nhaptics=false\n");
    EXPECT_EQ(contents(home / "org.tarvo.Tarvo"), "in the way");
    // The next start tries again, and succeeds.
    fs::remove(home / "org.tarvo.Tarvo");
    EXPECT_EQ(migrateSettings(home), std::nullopt);
    EXPECT_EQ(contents(settingsFile(home)), "[General]\nhaptics=false\n");
    EXPECT_EQ(
        std::distance(fs::directory_iterator(home / "org.tarvo.Tarvo"), fs::directory_iterator{}),
        1)
        << "no partial copy left beside it";
}

}  // namespace
}  // namespace tarvo::testing
