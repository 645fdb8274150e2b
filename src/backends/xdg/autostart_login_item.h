#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace tarvo::xdg {

// Where the user's autostart entries live: $XDG_CONFIG_HOME/autostart, or
// ~/.config/autostart when the variable is unset, empty or not an absolute path (the base
// directory rules say to ignore a relative one).
std::filesystem::path autostartDirectory();

// "Launch at Login" as an XDG autostart entry, <directory>/<appId>.desktop, which session
// managers start when the user logs in.
//
// The file is ours when it carries the key X-Tarvo-Generated=true: registering writes it anew
// (so it follows the program when it moves) and unregistering removes it. A file without that
// key was written by someone else, usually by hand; it is never replaced or deleted. Switching
// it off adds Hidden=true (the standard way to turn off an autostart entry) and switching it on
// removes Hidden and X-GNOME-Autostart-enabled; every other line, its command included, stays
// byte for byte. A file there that is no desktop entry at all is left alone and registering
// fails with a reason. The reasons are the texts of login_item_messages.h.
class AutostartLoginItem : public LoginItem {
  public:
    // `command` is the program and its arguments, started as given.
    AutostartLoginItem(std::string appId, std::vector<std::string> command,
                       std::filesystem::path directory = autostartDirectory());

    // enabled when the file exists, is a desktop entry, and neither Hidden=true nor
    // X-GNOME-Autostart-enabled=false turns it off; notFound when it exists but cannot be
    // read; notRegistered otherwise.
    Status status() override;
    std::optional<Message> registerItem() override;
    std::optional<Message> unregisterItem() override;

    const std::filesystem::path& file() const { return file_; }

  private:
    std::optional<Message> writeOurs();

    std::string appId_;
    std::vector<std::string> command_;
    std::filesystem::path file_;
};

}  // namespace tarvo::xdg
