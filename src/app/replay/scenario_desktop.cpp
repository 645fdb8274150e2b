#include "app/replay/scenario_desktop.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

#include "app/json/json_output.h"
#include "core/feature.h"

namespace tarvo::replay::reading {

namespace {

bool knownSetting(std::string_view key) {
    for (const Feature f : Feature::allCases) {
        if (f.rawValue() == key) return true;
    }
    static constexpr std::array<std::string_view, 7> others{
        SettingKey::swipeDistance, SettingKey::throwDistance,  SettingKey::titleBarHeight,
        SettingKey::excludedApps,  SettingKey::onboardingDone, SettingKey::appLanguage,
        SettingKey::appleLanguages};
    return std::find(others.begin(), others.end(), key) != others.end();
}

ActivationPolicy policy(const json& value, const std::string& path) {
    const std::string name = string(value, path);
    if (name == "regular") return ActivationPolicy::regular;
    if (name == "accessory") return ActivationPolicy::accessory;
    if (name == "prohibited") return ActivationPolicy::prohibited;
    fail(path, "unknown policy " + inQuotes(name) + R"( (expected "regular", "accessory" or )" +
                   R"("prohibited"))");
}

ScenarioWindow window(const json& value, const std::string& path, Pid app, Names& names) {
    expectObject(value, path);
    onlyFields(value, path,
               {"id", "title", "frame", "subrole", "minimized", "minSize", "increments", "readable",
                "writable"});
    ScenarioWindow w;
    w.id = string(requiredField(value, path, "id"), member(path, "id"));
    names.addWindow(w.id, app, member(path, "id"));
    w.frame = rect(requiredField(value, path, "frame"), member(path, "frame"));
    if (const json* v = optionalField(value, "title"))
        w.title = stringOrNull(*v, member(path, "title"));
    if (const json* v = optionalField(value, "subrole")) {
        w.subrole = stringOrNull(*v, member(path, "subrole"));
    }
    if (const json* v = optionalField(value, "minimized")) {
        w.minimized = v->is_null() ? std::nullopt
                                   : std::optional<bool>(boolean(*v, member(path, "minimized")));
    }
    if (const json* v = optionalField(value, "minSize"))
        w.minSize = size(*v, member(path, "minSize"));
    if (const json* v = optionalField(value, "increments")) {
        w.increments = size(*v, member(path, "increments"));
        for (const double step : {w.increments.width, w.increments.height}) {
            if (step != 0 && step < minimumIncrement) {
                fail(member(path, "increments"),
                     "a size increment must be 0 (none) or at least 0.01, got " +
                         jsonl::formatNumber(step));
            }
        }
    }
    if (const json* v = optionalField(value, "readable"))
        w.readable = boolean(*v, member(path, "readable"));
    if (const json* v = optionalField(value, "writable"))
        w.writable = boolean(*v, member(path, "writable"));
    return w;
}

}  // namespace

SettingsChange settings(const json& value, const std::string& path) {
    expectObject(value, path);
    SettingsChange result;
    for (const auto& [key, v] : value.items()) {
        if (!knownSetting(key)) fail(path, "unknown setting " + inQuotes(key));
        const std::string at = member(path, key);
        if (v.is_null()) {
            result[key] = std::nullopt;
        } else if (v.is_boolean()) {
            result[key] = v.get<bool>();
        } else if (v.is_number()) {
            result[key] = number(v, at);
        } else if (v.is_string()) {
            result[key] = v.get<std::string>();
        } else if (v.is_array()) {
            std::vector<std::string> list;
            for (std::size_t i = 0; i < v.size(); ++i) list.push_back(string(v[i], element(at, i)));
            result[key] = std::move(list);
        } else {
            wrongKind(v, at, "true, false, a number, a string, a list of strings or null");
        }
    }
    return result;
}

std::vector<Display> displays(const json& value, const std::string& path) {
    expectList(value, path);
    std::vector<Display> result;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string at = element(path, i);
        const json& d = value[i];
        expectObject(d, at);
        onlyFields(d, at, {"frame", "visible"});
        const Rect frame = rect(requiredField(d, at, "frame"), member(at, "frame"));
        const Rect visible = rect(requiredField(d, at, "visible"), member(at, "visible"));
        if (i == 0 && (frame.origin.x != 0 || frame.origin.y != 0)) {
            fail(member(at, "frame"), "the primary display's frame must start at [0, 0]");
        }
        result.push_back({frame, visible});
    }
    return result;
}

std::vector<ScenarioApp> apps(const json& value, const std::string& path, Names& names) {
    expectList(value, path);
    std::vector<ScenarioApp> result;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string at = element(path, i);
        const json& a = value[i];
        expectObject(a, at);
        onlyFields(a, at, {"pid", "bundleID", "name", "policy", "hidden", "windows"});
        ScenarioApp app;
        app.pid = pidValue(requiredField(a, at, "pid"), member(at, "pid"));
        names.addApp(app.pid, member(at, "pid"));
        if (const json* v = optionalField(a, "bundleID")) {
            app.bundleID = stringOrNull(*v, member(at, "bundleID"));
        }
        if (const json* v = optionalField(a, "name")) app.name = string(*v, member(at, "name"));
        if (const json* v = optionalField(a, "policy"))
            app.policy = policy(*v, member(at, "policy"));
        if (const json* v = optionalField(a, "hidden"))
            app.hidden = boolean(*v, member(at, "hidden"));
        if (const json* v = optionalField(a, "windows")) {
            const std::string windowsPath = member(at, "windows");
            expectList(*v, windowsPath);
            for (std::size_t j = 0; j < v->size(); ++j) {
                app.windows.push_back(window((*v)[j], element(windowsPath, j), app.pid, names));
            }
        }
        result.push_back(std::move(app));
    }
    return result;
}

std::map<Pid, std::optional<std::string>> focused(const json& value, const std::string& path,
                                                  const Names& names) {
    expectObject(value, path);
    std::map<Pid, std::optional<std::string>> result;
    for (const auto& [key, v] : value.items()) {
        // The key is a pid written the plain decimal way, so no two keys name one application.
        std::int64_t pid = 0;
        const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), pid);
        if (ec != std::errc() || end != key.data() + key.size() || pid < 1 || pid > maxPid ||
            std::to_string(pid) != key) {
            fail(path, inQuotes(key) + " is not a pid (a whole number from 1 to " +
                           std::to_string(maxPid) + ")");
        }
        const std::string at = member(path, key);
        names.app(static_cast<Pid>(pid), at);
        const auto id = stringOrNull(v, at);
        if (id) names.windowOf(*id, static_cast<Pid>(pid), at);
        result[static_cast<Pid>(pid)] = id;
    }
    return result;
}

}  // namespace tarvo::replay::reading
