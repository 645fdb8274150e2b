#pragma once

// The desktop a scenario starts from: displays, applications and their
// windows, focus and settings. It declares the window ids and pids that the
// steps refer to.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/replay/scenario.h"
#include "app/replay/scenario_values.h"

namespace tarvo::replay::reading {

// Window ids and the application each belongs to, for checking references.
class Names {
  public:
    void addApp(Pid pid, const std::string& path) {
        if (!apps_.insert(pid).second) fail(path, "duplicate pid " + std::to_string(pid));
    }
    void addWindow(const std::string& id, Pid app, const std::string& path) {
        if (id.empty()) fail(path, "a window id must not be empty");
        if (!windows_.emplace(id, app).second) fail(path, "duplicate window id " + inQuotes(id));
    }
    // The owner of a known window.
    Pid window(const std::string& id, const std::string& path) const {
        const auto it = windows_.find(id);
        if (it == windows_.end()) fail(path, "unknown window " + inQuotes(id));
        return it->second;
    }
    void app(Pid pid, const std::string& path) const {
        if (!apps_.contains(pid)) fail(path, "no application with pid " + std::to_string(pid));
    }
    void windowOf(const std::string& id, Pid pid, const std::string& path) const {
        const Pid owner = window(id, path);
        if (owner != pid) {
            fail(path, "window " + inQuotes(id) + " belongs to pid " + std::to_string(owner) +
                           ", not " + std::to_string(pid));
        }
    }

  private:
    std::set<Pid> apps_;
    std::unordered_map<std::string, Pid> windows_;
};

std::vector<Display> displays(const json& value, const std::string& path);
std::vector<ScenarioApp> apps(const json& value, const std::string& path, Names& names);
// Each application's focused window, keyed by pid.
std::map<Pid, std::optional<std::string>> focused(const json& value, const std::string& path,
                                                  const Names& names);
// Known settings only; also what a "set" step changes.
SettingsChange settings(const json& value, const std::string& path);

}  // namespace tarvo::replay::reading
