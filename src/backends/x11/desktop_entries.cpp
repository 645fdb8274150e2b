#include "backends/x11/desktop_entries.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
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

// How far below an "applications" folder entries are looked for: vendors
// keep theirs in a subfolder or two (kde/, wine/Programs/).
constexpr int deepestLevel = 2;
// No key we read needs a longer line; longer ones are skipped, so a file
// that is one endless line is never held in memory whole.
constexpr std::size_t longestLine = 4096;

// The next line, without its line feed; empty for a line longer than
// `longestLine`. False at the end of the file.
bool nextLine(std::istream& in, std::string& line) {
    line.clear();
    char c = 0;
    while (in.get(c)) {
        if (c == '\n') return true;
        if (line.size() == longestLine) {
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            line.clear();
            return true;
        }
        line.push_back(c);
    }
    return !line.empty();
}

std::optional<DesktopEntry> parse(const fs::path& file, const std::string& id) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    DesktopEntry entry;
    entry.id = id;
    bool inMainGroup = false;
    bool hidden = false;
    std::string line;
    while (nextLine(in, line)) {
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
    read(fs::path(directory), fs::path(directory), 0);
}

void DesktopEntries::read(const fs::path& base, const fs::path& folder, int level) {
    std::error_code ec;
    // A folder that cannot be listed hides only its own entries.
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const fs::path& path = it->path();
        std::error_code typeError;
        // Linked folders are not followed (they could lead back up); linked
        // entries are read.
        if (it->is_directory(typeError) && !it->is_symlink(typeError)) {
            if (level < deepestLevel) read(base, path, level + 1);
            continue;
        }
        if (path.extension() != ".desktop" || !it->is_regular_file(typeError)) continue;
        // The entry's id is its path below the folder with '/' turned into '-'.
        std::string id = path.lexically_relative(base).replace_extension().generic_string();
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
