#include "backends/xdg/autostart_login_item.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "backends/xdg/desktop_entry.h"
#include "backends/xdg/login_item_messages.h"
#include "support/eventually.h"

namespace fs = std::filesystem;
using tarvo::LoginItem;
using tarvo::Message;
namespace messages = tarvo::xdg::messages;
using tarvo::xdg::AutostartLoginItem;

namespace {

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Runs a shell command line with the arguments single-quoted; its exit status.
int run(const std::vector<std::string>& argv) {
    std::string line;
    for (const std::string& arg : argv) {
        std::string quoted = "'";
        for (const char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        line += quoted + "' ";
    }
    return std::system((line + ">/dev/null 2>&1").c_str());
}

class AutostartTest : public ::testing::Test {
  protected:
    fs::path root() const { return fs::path(dir.path().toStdString()); }
    fs::path autostart() const { return root() / "config" / "autostart"; }
    AutostartLoginItem item(std::vector<std::string> command = {"/usr/bin/tarvo"}) {
        return AutostartLoginItem("org.tarvo.Tarvo", std::move(command), autostart());
    }
    fs::path entry() const { return autostart() / "org.tarvo.Tarvo.desktop"; }

    QTemporaryDir dir;
};

const std::string handWritten =
    "# my own entry\n"
    "[Desktop Entry]\n"
    "Type=Application\n"
    "Name=Tarvo (mine)\n"
    "Exec=/opt/tarvo/bin/tarvo --my-flag\n"
    "\n"
    "[Desktop Action extra]\n"
    "Name=Extra\n"
    "Hidden=true\n";

}  // namespace

TEST(AutostartDirectory, FollowsXdgConfigHomeOnlyWhenAbsolute) {
    const std::optional<std::string> savedConfig =
        std::getenv("XDG_CONFIG_HOME") ? std::optional<std::string>(std::getenv("XDG_CONFIG_HOME"))
                                       : std::nullopt;
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", "/home/someone", 1);
    struct Case {
        std::optional<std::string> config;
        fs::path expected;
    };
    for (const Case& c : std::vector<Case>{
             {"/srv/conf", "/srv/conf/autostart"},
             {std::nullopt, "/home/someone/.config/autostart"},
             {"", "/home/someone/.config/autostart"},
             {"relative/conf", "/home/someone/.config/autostart"},
         }) {
        if (c.config) {
            setenv("XDG_CONFIG_HOME", c.config->c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        EXPECT_EQ(tarvo::xdg::autostartDirectory(), c.expected) << c.config.value_or("(unset)");
    }
    setenv("HOME", savedHome.c_str(), 1);
    if (savedConfig) {
        setenv("XDG_CONFIG_HOME", savedConfig->c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

TEST_F(AutostartTest, RegisterWritesAValidEntryAndUnregisterRemovesIt) {
    auto login = item();
    EXPECT_EQ(login.status(), LoginItem::Status::notRegistered);
    ASSERT_EQ(login.registerItem(), std::nullopt);
    EXPECT_EQ(login.status(), LoginItem::Status::enabled);
    EXPECT_EQ(run({TARVO_DESKTOP_FILE_VALIDATE, entry().string()}), 0) << read(entry());
    // Written in place through a temporary file that is gone afterwards.
    EXPECT_EQ(std::distance(fs::directory_iterator(autostart()), fs::directory_iterator()), 1);

    ASSERT_EQ(login.unregisterItem(), std::nullopt);
    EXPECT_FALSE(fs::exists(entry()));
    EXPECT_EQ(login.status(), LoginItem::Status::notRegistered);
    EXPECT_EQ(login.unregisterItem(), std::nullopt) << "nothing to remove is no failure";
}

TEST_F(AutostartTest, OurEntryFollowsTheProgramWhenItMoves) {
    ASSERT_EQ(item({"/old/tarvo"}).registerItem(), std::nullopt);
    ASSERT_EQ(item({"/new/tarvo"}).registerItem(), std::nullopt);
    const auto group = tarvo::xdg::mainGroup(read(entry()));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->at("Exec"), R"("/new/tarvo")");
}

// A real launcher starts the written entry; the program, from a folder whose name is full of
// characters that mean something to a shell or to the Exec field, must receive exactly its
// path and arguments, and nothing else may run. A '%' in the program's path (GLib looks for the
// program before it turns "%%" back into "%") and a tab work too.
TEST_F(AutostartTest, ALauncherStartsExactlyTheCommandWhateverThePath) {
    const std::vector<std::pair<std::string, std::string>> places{
        {"in stall \"q\" 'a' $HOME \\n\\ `touch pwned` $(touch pwned) ;&|<>~*?#()", "tar$vo"},
        {"100% sure %f %%u", "tar%vo"},
        {"a\ttab", "tar\tvo"},
    };
    for (const auto& [folderName, programName] : places) {
        SCOPED_TRACE(folderName + "/" + programName);
        const fs::path folder = root() / folderName;
        const fs::path out = root() / "argv";
        fs::remove(out);
        fs::create_directories(folder);
        const fs::path program = folder / programName;
        write(program, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" + out.string() +
                           ".part' && mv '" + out.string() + ".part' '" + out.string() + "'\n");
        fs::permissions(program, fs::perms::owner_all);
        const std::vector<std::string> command = {program.string(), "--arg with $PATH and %u",
                                                  "back\\slash`id`", "100%", "%%f"};
        ASSERT_EQ(item(command).registerItem(), std::nullopt);
        EXPECT_EQ(run({TARVO_DESKTOP_FILE_VALIDATE, entry().string()}), 0) << read(entry());
        EXPECT_EQ(item(command).status(), LoginItem::Status::enabled) << read(entry());

        const fs::path cwd = fs::current_path();
        fs::current_path(root());
        const int launched = run({TARVO_GIO, "launch", entry().string()});
        fs::current_path(cwd);
        ASSERT_EQ(launched, 0) << read(entry());
        ASSERT_TRUE(tarvo::testing::eventually([&] { return fs::exists(out); }, 10));
        EXPECT_EQ(lines(read(out)), command) << read(entry());
        EXPECT_FALSE(fs::exists(root() / "pwned"));
        EXPECT_FALSE(fs::exists(folder / "pwned"));
    }
}

TEST_F(AutostartTest, APathThatCannotBeWrittenIsRefusedAndNothingIsWritten) {
    for (const std::string& path :
         {std::string("/opt/new\nline/tarvo"), std::string("/opt/\xff/tarvo"),
          std::string("/opt/return\r/tarvo")}) {
        EXPECT_EQ(item({path}).registerItem(), Message{messages::commandNotWritable});
        EXPECT_FALSE(fs::exists(entry()));
    }
    EXPECT_EQ(item({}).registerItem(), Message{messages::commandNotWritable});
    EXPECT_FALSE(fs::exists(entry()));
}

TEST_F(AutostartTest, StatusReadsTheFileAsASessionManagerDoes) {
    struct Case {
        std::string text;
        LoginItem::Status expected;
    };
    using S = LoginItem::Status;
    const std::string head = "[Desktop Entry]\nType=Application\nName=T\nExec=tarvo\n";
    for (const Case& c : std::vector<Case>{
             {head, S::enabled},
             {head + "Hidden=true\n", S::notRegistered},
             {head + "Hidden = 1\n", S::notRegistered},
             {head + "Hidden=false\n", S::enabled},
             {head + "X-GNOME-Autostart-enabled=false\n", S::notRegistered},
             {head + "X-GNOME-Autostart-enabled=true\n", S::enabled},
             {head + "X-GNOME-Autostart-enabled=true\nHidden=true\n", S::notRegistered},
             {head + "[Desktop Action a]\nHidden=true\n", S::enabled},
             {"Hidden=true\n" + head, S::enabled},
             {"not a desktop entry\n", S::notRegistered},
         }) {
        write(entry(), c.text);
        EXPECT_EQ(item().status(), c.expected) << c.text;
    }
    fs::remove(entry());
    fs::create_directories(entry());  // there, but no file that can be read
    EXPECT_EQ(item().status(), LoginItem::Status::notFound);
    const auto failure = item().registerItem();
    ASSERT_NE(failure, std::nullopt);
    EXPECT_EQ(failure->english, messages::cannotRead);
    ASSERT_EQ(failure->values.size(), 2u);
    EXPECT_EQ(failure->values[0], entry().string());
    EXPECT_FALSE(failure->values[1].empty()) << "the file system's reason";
    EXPECT_TRUE(fs::is_directory(entry()));
}

// Someone else's entry keeps its command and every other line: switching off marks it
// Hidden, switching on takes the mark away again, and the bytes come back as they were.
TEST_F(AutostartTest, AHandWrittenEntryIsSwitchedNeverReplaced) {
    write(entry(), handWritten);
    auto login = item();
    EXPECT_EQ(login.status(), LoginItem::Status::enabled);
    ASSERT_EQ(login.registerItem(), std::nullopt);
    EXPECT_EQ(read(entry()), handWritten) << "already on: untouched";

    ASSERT_EQ(login.unregisterItem(), std::nullopt);
    EXPECT_EQ(login.status(), LoginItem::Status::notRegistered);
    std::string off = handWritten;
    off.insert(off.find("Type="), "Hidden=true\n");
    EXPECT_EQ(read(entry()), off);
    EXPECT_EQ(login.unregisterItem(), std::nullopt);
    EXPECT_EQ(read(entry()), off) << "already off: untouched";

    ASSERT_EQ(login.registerItem(), std::nullopt);
    EXPECT_EQ(login.status(), LoginItem::Status::enabled);
    EXPECT_EQ(read(entry()), handWritten);
}

TEST_F(AutostartTest, AHandWrittenEntrySwitchedOffByGnomesKeyIsSwitchedOn) {
    const std::string off =
        "[Desktop "
        "Entry]\nType=Application\nName=Mine\nExec=tarvo\nX-GNOME-Autostart-enabled=false\n";
    write(entry(), off);
    ASSERT_EQ(item().registerItem(), std::nullopt);
    EXPECT_EQ(read(entry()), "[Desktop Entry]\nType=Application\nName=Mine\nExec=tarvo\n");
    EXPECT_EQ(item().status(), LoginItem::Status::enabled);
}

TEST_F(AutostartTest, AFileThatIsNoDesktopEntryIsLeftAlone) {
    const std::string junk = "just some notes\nExec=rm -rf ~\n";
    write(entry(), junk);
    EXPECT_EQ(item().registerItem(), (Message{messages::notAnEntry, {entry().string()}}));
    EXPECT_EQ(item().unregisterItem(), std::nullopt);
    EXPECT_EQ(read(entry()), junk);
}

TEST_F(AutostartTest, AnAutostartFolderThatCannotBeMadeIsNamed) {
    write(root() / "config", "a file where the folder's parent should be\n");
    EXPECT_EQ(item().registerItem(),
              (Message{messages::cannotCreateFolder, {autostart().string()}}));
    EXPECT_EQ(item().status(), LoginItem::Status::notRegistered);
}
