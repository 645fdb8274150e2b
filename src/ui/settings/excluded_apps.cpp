#include "ui/settings/excluded_apps.h"

#include <algorithm>

#include "core/feature.h"

namespace tarvo::ui::ExcludedApps {

namespace {

void write(Defaults& defaults, const std::vector<std::string>& list) {
    std::string joined;
    for (const auto& identifier : list) {
        if (!joined.empty()) joined += '\n';
        joined += identifier;
    }
    defaults.set(SettingKey::excludedApps, joined);
}

}  // namespace

std::vector<std::string> read(const Defaults& defaults) {
    return Setting::excludedBundleIDs(defaults);
}

void add(Defaults& defaults, const std::vector<std::string>& identifiers) {
    auto list = read(defaults);
    for (const auto& identifier : identifiers) {
        if (identifier.empty()) continue;
        if (std::find(list.begin(), list.end(), identifier) == list.end()) {
            list.push_back(identifier);
        }
    }
    write(defaults, list);
}

void remove(Defaults& defaults, const std::string& identifier) {
    auto list = read(defaults);
    std::erase(list, identifier);
    write(defaults, list);
}

}  // namespace tarvo::ui::ExcludedApps
