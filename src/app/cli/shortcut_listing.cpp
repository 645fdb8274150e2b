#include "app/cli/shortcut_listing.h"

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>

#include "app/json/json_output.h"
#include "core/shortcut.h"

namespace tarvo::cli {

void readSettingsFile(const std::filesystem::path& file, MemoryDefaults& into) {
    std::ifstream in(file);
    std::string line;
    bool general = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line[0] == '[') {
            general = line == "[General]";
            continue;
        }
        if (!general) continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq);
        std::string value = line.substr(eq + 1);
        while (!key.empty() && key.back() == ' ') key.pop_back();
        while (!value.empty() && value.front() == ' ') value.erase(0, 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        into.set(key, value);
    }
}

int listShortcuts(const std::filesystem::path& file, bool json, std::ostream& out) {
    MemoryDefaults settings;
    readSettingsFile(file, settings);
    Shortcuts::registerDefaults(settings);
    const bool enabled = settings.boolForKey(SettingKey::shortcutsEnabled);
    if (!json && !enabled) out << "# the shortcuts are off (Settings, Shortcuts)\n";
    for (ShortcutAction action : ShortcutAction::allCases) {
        const auto combo = Shortcuts::current(settings, action);
        if (json) {
            nlohmann::ordered_json lineJson;
            lineJson["action"] = action.name();
            lineJson["shortcut"] = combo ? nlohmann::ordered_json(combo->text()) : nullptr;
            lineJson["default"] = Shortcuts::defaultCombo(action).text();
            lineJson["enabled"] = enabled;
            out << jsonl::toJsonLine(lineJson) << "\n";
        } else {
            out << action.name() << "\t" << (combo ? combo->text() : std::string("none")) << "\n";
        }
    }
    return 0;
}

std::filesystem::path settingsFilePath() {
    std::filesystem::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        config = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        config = std::filesystem::path(home) / ".config";
    }
    return config / "org.tarvo.Tarvo" / "tarvo.conf";
}

}  // namespace tarvo::cli
