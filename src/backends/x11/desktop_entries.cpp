#include "backends/x11/desktop_entries.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tarvo::x11 {
namespace {

namespace fs = std::filesystem;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::vector<std::string> split(const std::string& s, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(s);
    std::string part;
    while (std::getline(stream, part, separator)) {
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

std::optional<DesktopEntry> parse(const fs::path& file, const std::string& id) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    DesktopEntry entry;
    entry.id = id;
    bool inMainGroup = false;
    bool hidden = false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inMainGroup) continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq);
        while (!key.empty() && key.back() == ' ') key.pop_back();
        std::string value = line.substr(eq + 1);
        while (!value.empty() && value.front() == ' ') value.erase(value.begin());
        // Untranslated keys only: the name is shown next to our own texts.
        if (key == "Name")
            entry.name = value;
        else if (key == "Icon")
            entry.icon = value;
        else if (key == "StartupWMClass")
            entry.startupWMClass = value;
        else if (key == "Hidden" && value == "true")
            hidden = true;
        else if (key == "Type" && value != "Application")
            return std::nullopt;
    }
    if (hidden) return std::nullopt;
    return entry;
}

}  // namespace

DesktopEntries DesktopEntries::installed() {
    std::vector<std::string> dirs;
    const char* home = std::getenv("HOME");
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome) {
        dirs.push_back(std::string(dataHome) + "/applications");
    } else if (home && *home) {
        dirs.push_back(std::string(home) + "/.local/share/applications");
    }
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    const std::string system = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
    for (const std::string& d : split(system, ':')) dirs.push_back(d + "/applications");
    return fromDirectories(dirs);
}

DesktopEntries DesktopEntries::fromDirectories(const std::vector<std::string>& directories) {
    DesktopEntries entries;
    for (const std::string& d : directories) entries.read(d);
    return entries;
}

void DesktopEntries::read(const std::string& directory) {
    std::error_code ec;
    const fs::path base(directory);
    if (!fs::is_directory(base, ec)) return;
    for (auto it = fs::recursive_directory_iterator(base, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it.depth() > 2) continue;
        const fs::path& path = it->path();
        if (path.extension() != ".desktop" || !it->is_regular_file(ec)) continue;
        // The entry's id is its path below the folder with '/' turned into '-'.
        std::string id = fs::relative(path, base, ec).replace_extension().generic_string();
        std::replace(id.begin(), id.end(), '/', '-');
        if (byId_.count(id)) continue;  // an earlier folder takes precedence
        if (auto entry = parse(path, id)) byId_.emplace(id, std::move(*entry));
    }
}

std::optional<DesktopEntry> DesktopEntries::find(const WindowIdentity& identity) const {
    auto byId = [this](std::string id) -> std::optional<DesktopEntry> {
        if (id.size() > 8 && id.ends_with(".desktop")) id.resize(id.size() - 8);
        if (const auto it = byId_.find(id); it != byId_.end()) return it->second;
        return std::nullopt;
    };
    if (identity.gtkApplicationId) {
        if (auto e = byId(*identity.gtkApplicationId)) return e;
    }
    if (identity.kdeDesktopFile) {
        if (auto e = byId(*identity.kdeDesktopFile)) return e;
    }
    for (const auto* wmClass : {&identity.wmClassClass, &identity.wmClassInstance}) {
        if (!*wmClass || (*wmClass)->empty()) continue;
        for (const auto& [id, entry] : byId_) {
            if (entry.startupWMClass == **wmClass) return entry;
        }
    }
    for (const auto* wmClass : {&identity.wmClassInstance, &identity.wmClassClass}) {
        if (!*wmClass || (*wmClass)->empty()) continue;
        if (auto e = byId(**wmClass)) return e;
        if (auto e = byId(lower(**wmClass))) return e;
    }
    return std::nullopt;
}

}  // namespace tarvo::x11
