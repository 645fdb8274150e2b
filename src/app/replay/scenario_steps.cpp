#include "app/replay/scenario_steps.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/json/json_output.h"

namespace tarvo::replay::reading {

using jsonl::formatNumber;

namespace {

constexpr std::array<std::string_view, 16> stepKinds{
    "snap",    "swap",  "move",    "set",  "focus",  "wait", "report",    "scroll",
    "magnify", "mouse", "pointer", "tile", "choose", "key",  "resignKey", "grant"};

// The fields steps take besides their kind.
constexpr std::array<std::string_view, 9> stepFields{
    "window", "area", "frame", "dx", "dy", "inverted", "momentum", "magnification", "location"};

// The highest picker tile: the picker never holds more windows.
constexpr std::int64_t maxChoice = 11;

std::string knownWindow(const json& value, const std::string& path, const Names& names) {
    const std::string id = string(value, path);
    names.window(id, path);
    return id;
}

}  // namespace

Step step(const json& value, const std::string& path, const Names& names) {
    expectObject(value, path);
    std::vector<std::string_view> kinds;
    for (const std::string_view kind : stepKinds) {
        if (value.contains(kind)) kinds.push_back(kind);
    }
    if (kinds.empty()) {
        for (const auto& [key, v] : value.items()) {
            if (std::find(stepFields.begin(), stepFields.end(), key) == stepFields.end()) {
                fail(path, "unknown step " + inQuotes(key));
            }
        }
        fail(path, "expected one of " + oneOf(stepKinds));
    }
    if (kinds.size() > 1) {
        fail(path,
             "a step does one thing, got " + inQuotes(kinds[0]) + " and " + inQuotes(kinds[1]));
    }
    const std::string_view kind = kinds.front();
    const std::string at = member(path, kind);
    const json& body = value.at(kind);

    if (kind == "snap") {
        onlyFields(value, path, {"snap", "window", "area"});
        SnapStep snap;
        const std::string name = string(body, at);
        const auto position = SnapPosition::fromName(name);
        if (!position) fail(at, "unknown position " + inQuotes(name));
        snap.position = *position;
        snap.window =
            knownWindow(requiredField(value, path, "window"), member(path, "window"), names);
        if (const json* area = optionalField(value, "area"); area != nullptr && !area->is_null()) {
            snap.area = rect(*area, member(path, "area"));
        }
        return snap;
    }
    if (kind == "swap") {
        onlyFields(value, path, {"swap"});
        if (!body.is_array() || body.size() != 2) wrongKind(body, at, "a list of two window ids");
        SwapStep swap{knownWindow(body[0], element(at, 0), names),
                      knownWindow(body[1], element(at, 1), names)};
        if (swap.first == swap.second) fail(at, "a window cannot swap with itself");
        return swap;
    }
    if (kind == "move") {
        onlyFields(value, path, {"move", "frame"});
        return MoveStep{knownWindow(body, at, names),
                        rect(requiredField(value, path, "frame"), member(path, "frame"))};
    }
    if (kind == "set") {
        onlyFields(value, path, {"set"});
        return SetStep{settings(body, at)};
    }
    if (kind == "focus") {
        onlyFields(value, path, {"focus"});
        expectObject(body, at);
        onlyFields(body, at, {"pid", "window"});
        FocusStep focus;
        const json& pid = requiredField(body, at, "pid");
        if (!pid.is_null()) {
            focus.pid = pidValue(pid, member(at, "pid"));
            names.app(*focus.pid, member(at, "pid"));
        }
        if (const json* w = optionalField(body, "window")) {
            focus.window = stringOrNull(*w, member(at, "window"));
        }
        if (focus.window) {
            if (!focus.pid) fail(member(at, "window"), "a window needs the pid of its application");
            names.windowOf(*focus.window, *focus.pid, member(at, "window"));
        }
        return focus;
    }
    if (kind == "wait") {
        onlyFields(value, path, {"wait"});
        if (!body.is_number()) wrongKind(body, at, "seconds (a number)");
        const double seconds = number(body, at);
        if (seconds < 0 || seconds > maximumWait) {
            fail(at, "expected seconds from 0 to " + std::to_string(static_cast<int>(maximumWait)) +
                         ", got " + formatNumber(seconds));
        }
        return WaitStep{seconds};
    }
    if (kind == "scroll") {
        onlyFields(value, path, {"scroll", "dx", "dy", "inverted", "momentum", "location"});
        ScrollStep scroll;
        scroll.phase = named<std::int64_t>(body, at, "phase",
                                           {{"began", ScrollPhase::began},
                                            {"changed", ScrollPhase::changed},
                                            {"ended", ScrollPhase::ended},
                                            {"cancelled", ScrollPhase::cancelled},
                                            {"none", ScrollPhase::none},
                                            {"mayBegin", ScrollPhase::mayBegin}});
        if (const json* v = optionalField(value, "dx")) scroll.dx = bounded(*v, member(path, "dx"));
        if (const json* v = optionalField(value, "dy")) scroll.dy = bounded(*v, member(path, "dy"));
        if (const json* v = optionalField(value, "inverted")) {
            scroll.inverted = boolean(*v, member(path, "inverted"));
        }
        if (const json* v = optionalField(value, "momentum")) {
            scroll.momentum = integer(*v, member(path, "momentum"), 0, 3);
        }
        if (const json* v = optionalField(value, "location")) {
            scroll.location = point(*v, member(path, "location"));
        }
        return scroll;
    }
    if (kind == "magnify") {
        onlyFields(value, path, {"magnify", "magnification", "location"});
        MagnifyStep magnify;
        magnify.phase = named<std::uint32_t>(body, at, "phase",
                                             {{"began", GesturePhase::began},
                                              {"changed", GesturePhase::changed},
                                              {"ended", GesturePhase::ended},
                                              {"cancelled", GesturePhase::cancelled},
                                              {"stationary", GesturePhase::stationary}});
        if (const json* v = optionalField(value, "magnification")) {
            magnify.magnification = bounded(*v, member(path, "magnification"));
        }
        if (const json* v = optionalField(value, "location")) {
            magnify.location = point(*v, member(path, "location"));
        }
        return magnify;
    }
    if (kind == "mouse") {
        onlyFields(value, path, {"mouse", "location"});
        MouseStep mouse;
        mouse.action = named<MouseAction>(body, at, "mouse event",
                                          {{"down", MouseAction::down},
                                           {"dragged", MouseAction::dragged},
                                           {"up", MouseAction::up}});
        if (const json* v = optionalField(value, "location")) {
            mouse.location = point(*v, member(path, "location"));
        }
        return mouse;
    }
    if (kind == "pointer") {
        onlyFields(value, path, {"pointer"});
        return PointerStep{point(body, at)};
    }
    if (kind == "tile") {
        onlyFields(value, path, {"tile"});
        const std::string name = string(body, at);
        const auto position = SnapPosition::fromName(name);
        if (!position) fail(at, "unknown position " + inQuotes(name));
        return TileStep{*position};
    }
    if (kind == "choose") {
        onlyFields(value, path, {"choose"});
        return ChooseStep{static_cast<std::size_t>(integer(body, at, 0, maxChoice))};
    }
    if (kind == "key") {
        onlyFields(value, path, {"key"});
        return named<KeyStep>(body, at, "key", {{"escape", KeyStep{}}});
    }
    if (kind == "resignKey" || kind == "grant") {
        onlyFields(value, path, {kind});
        if (!body.is_boolean() || !body.get<bool>()) wrongKind(body, at, "true");
        if (kind == "grant") return GrantStep{};
        return ResignKeyStep{};
    }
    // report
    onlyFields(value, path, {"report"});
    const std::string what = string(body, at);
    if (what == "frames") return ReportStep{Report::frames};
    if (what == "memory") return ReportStep{Report::memory};
    if (what == "writes") return ReportStep{Report::writes};
    fail(at, "unknown report " + inQuotes(what) + R"( (expected "frames", "memory" or "writes"))");
}

}  // namespace tarvo::replay::reading
