#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::x11 {

// What the installed desktop entries say about an application.
struct DesktopEntry {
    std::string id;  // file name without ".desktop", e.g. "org.gnome.Terminal"
    std::string name;
    std::string icon;
    std::string startupWMClass;
};

// The identities a window offers for finding its desktop entry.
struct WindowIdentity {
    std::optional<std::string> gtkApplicationId{};
    std::optional<std::string> kdeDesktopFile{};
    std::optional<std::string> wmClassInstance{};
    std::optional<std::string> wmClassClass{};
};

// The installed desktop entries, read once. A window's application is known
// by its desktop-entry id where one can be found, which is what the user sees
// in the exclusion list; else by its WM_CLASS class.
class DesktopEntries {
  public:
    DesktopEntries() = default;
    // Reads every "applications" folder of the XDG data directories, the
    // user's own first so they take precedence.
    static DesktopEntries installed();
    static DesktopEntries fromDirectories(const std::vector<std::string>& directories);

    std::optional<DesktopEntry> find(const WindowIdentity& identity) const;
    std::size_t size() const { return byId_.size(); }

  private:
    void read(const std::string& directory);
    // The entries of `folder`, `level` folders below `base`, and of its
    // subfolders down to a fixed depth.
    void read(const std::filesystem::path& base, const std::filesystem::path& folder, int level);
    std::map<std::string, DesktopEntry> byId_;
};

}  // namespace tarvo::x11
