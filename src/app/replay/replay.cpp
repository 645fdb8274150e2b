#include "app/replay/replay.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

#include "app/replay/json_output.h"
#include "backends/sim/sim_desktop.h"
#include "backends/sim/virtual_scheduler.h"
#include "core/feature.h"
#include "core/memory_defaults.h"
#include "windows/window_snapper.h"

namespace tarvo::replay {
namespace {

using ordered_json = nlohmann::ordered_json;

ordered_json frameJson(const Rect& r) {
    // Stored as floating point so every coordinate prints the same way.
    return ordered_json::array({r.minX(), r.minY(), r.width(), r.height()});
}

const char* writeName(SimWrite::Kind kind) {
    switch (kind) {
        case SimWrite::Kind::position:
            return "position";
        case SimWrite::Kind::size:
            return "size";
        case SimWrite::Kind::enhancedUserInterface:
            return "enhancedUserInterface";
        case SimWrite::Kind::raise:
            return "raise";
    }
    return "unknown";
}

void applySettings(Defaults& defaults, const SettingsChange& change) {
    for (const auto& [key, value] : change) {
        if (value) {
            defaults.set(key, *value);
        } else {
            defaults.removeObject(key);
        }
    }
}

class Runner final : public SnapAssistOffering {
  public:
    Runner(const Scenario& scenario, std::ostream& out)
        : scenario_(scenario), out_(out), desktop_(scenario.ownPid) {
        build();
        Feature::registerDefaults(defaults_);
        applySettings(defaults_, scenario.settings);
        snapper_.setSnapAssist(this);
    }

    void run() {
        for (const Step& step : scenario_.steps)
            std::visit([this](const auto& s) { perform(s); }, step);
        // Let every animation run out, however the scenario ended.
        for (double waited = 0; waited < settleLimit && !scheduler_.idle(); waited += 0.1) {
            scheduler_.advance(0.1);
        }
        reportFrames();
    }

    void offer(const Rect& freeFrame, SnapPosition side, const Element& excluded) override {
        ordered_json offer;
        offer["frame"] = frameJson(freeFrame);
        offer["side"] = std::string(side.name());
        const auto id = desktop_.windowId(excluded);
        offer["excluding"] = id ? ordered_json(*id) : ordered_json(nullptr);
        print("offer", std::move(offer));
    }

  private:
    void build() {
        desktop_.setDisplays(scenario_.displays, scenario_.main);
        std::vector<std::string> frontToBack;
        for (const ScenarioApp& app : scenario_.apps) {
            desktop_.addApp({.pid = app.pid,
                             .bundleIdentifier = app.bundleID,
                             .name = app.name,
                             .activationPolicy = app.policy,
                             .hidden = app.hidden});
            for (const ScenarioWindow& w : app.windows) {
                desktop_.addWindow({.id = w.id,
                                    .app = app.pid,
                                    .frame = w.frame,
                                    .title = w.title,
                                    .subrole = w.subrole,
                                    .minimized = w.minimized,
                                    .minimumSize = w.minSize,
                                    .sizeIncrements = w.increments,
                                    .readable = w.readable,
                                    .writable = w.writable});
                windowIds_.push_back(w.id);
            }
        }
        // The file lists windows front to back.
        desktop_.setStackingOrder(windowIds_);
        desktop_.setFrontmost(scenario_.frontmost);
        for (const auto& [pid, window] : scenario_.focused) desktop_.setFocusedWindow(pid, window);
        desktop_.setPointer(scenario_.pointer);
        desktop_.setReduceMotion(scenario_.reduceMotion);
        desktop_.setTrusted(scenario_.trusted);
    }

    Element element(const std::string& id) const { return desktop_.windowElement(id); }

    void perform(const SnapStep& s) { snapper_.snap(element(s.window), s.position, s.area); }
    void perform(const SwapStep& s) { snapper_.swap(element(s.first), element(s.second)); }
    void perform(const MoveStep& s) { desktop_.moveByUser(s.window, s.frame); }
    void perform(const SetStep& s) { applySettings(defaults_, s.values); }
    void perform(const FocusStep& s) {
        desktop_.setFrontmost(s.pid);
        if (s.pid && s.window) {
            desktop_.setFocusedWindow(*s.pid, s.window);
            desktop_.setStackingOrder({*s.window});
        }
    }
    void perform(const WaitStep& s) { scheduler_.advance(s.seconds); }
    void perform(const ReportStep& s) {
        switch (s.what) {
            case Report::frames:
                reportFrames();
                break;
            case Report::memory:
                reportMemory();
                break;
            case Report::writes:
                reportWrites();
                break;
        }
    }

    void reportFrames() {
        ordered_json frames = ordered_json::object();
        for (const std::string& id : windowIds_) frames[id] = frameJson(desktop_.frame(id));
        print("frames", std::move(frames));
    }

    void reportMemory() {
        ordered_json memory = ordered_json::object();
        for (const std::string& id : windowIds_) {
            const auto m = snapper_.memoryOf(element(id));
            if (!m) continue;
            ordered_json entry;
            entry["position"] = std::string(m->position.name());
            entry["step"] = m->step;
            entry["frame"] = frameJson(m->frame);
            memory[id] = std::move(entry);
        }
        print("memory", std::move(memory));
    }

    // The writes made to each window since the previous writes report.
    void reportWrites() {
        ordered_json writes = ordered_json::object();
        for (const std::string& id : windowIds_) writes[id] = ordered_json::array();
        for (const SimWrite& w : desktop_.writes()) {
            if (w.window.empty()) continue;  // application writes
            writes[w.window].push_back(writeName(w.kind));
        }
        desktop_.clearWrites();
        print("writes", std::move(writes));
    }

    void print(const char* kind, ordered_json body) {
        ordered_json line;
        line[kind] = std::move(body);
        out_ << toJsonLine(line) << '\n';
    }

    const Scenario& scenario_;
    std::ostream& out_;
    SimDesktop desktop_;
    VirtualScheduler scheduler_;
    MemoryDefaults defaults_;
    WindowSnapper snapper_{desktop_, desktop_, desktop_, scheduler_, defaults_};
    std::vector<std::string> windowIds_;  // in the order the file lists them
};

constexpr const char* prefix = "tarvo replay: ";

}  // namespace

void run(const Scenario& scenario, std::ostream& out) {
    Runner runner(scenario, out);
    runner.run();
}

int command(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err) {
    if (args.size() != 1) {
        err << prefix
            << (args.empty() ? "missing scenario file (usage: tarvo replay FILE)"
                             : "expected one scenario file (usage: tarvo replay FILE)")
            << '\n';
        return 2;
    }
    const std::string& file = args.front();
    std::string text;
    if (file == "-") {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
        std::error_code ec;
        if (std::filesystem::is_directory(file, ec)) {
            err << prefix << "cannot read " << file << ": it is a directory\n";
            return 2;
        }
        std::ifstream stream(file, std::ios::binary);
        if (!stream) {
            err << prefix << "cannot read " << file << ": " << std::strerror(errno) << '\n';
            return 2;
        }
        text.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        if (stream.bad()) {
            err << prefix << "cannot read " << file << '\n';
            return 2;
        }
    }

    Scenario scenario;
    try {
        scenario = parseScenario(text);
    } catch (const ScenarioError& e) {
        err << prefix << e.what() << '\n';
        return 2;
    }

    // The lines go out only once the run has finished, so a run that fails
    // leaves no partial output behind.
    std::ostringstream lines;
    try {
        run(scenario, lines);
    } catch (const std::exception& e) {
        err << prefix << "the run failed: " << e.what() << '\n';
        return 1;
    }
    out << lines.str() << std::flush;
    if (!out) {
        err << prefix << "cannot write the output\n";
        return 1;
    }
    return 0;
}

}  // namespace tarvo::replay
