#include "app/replay/replay.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "app/json/json_output.h"
#include "app/replay/memory_reserve.h"
#include "assist/snap_assist.h"
#include "assist/snap_preview.h"
#include "backends/sim/sim_session.h"
#include "core/feature.h"
#include "core/observable.h"
#include "gestures/swipe_monitor.h"
#include "platform/services.h"
#include "platform/tap_event.h"
#include "windows/window_snapper.h"

namespace tarvo::replay {
namespace {

using jsonl::toJsonLine;
using ordered_json = nlohmann::ordered_json;

ordered_json frameJson(const Rect& r) {
    // Stored as floating point so every coordinate prints the same way.
    return ordered_json::array({r.minX(), r.minY(), r.width(), r.height()});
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

// Where the observation lines go. While held (during one tap callback), lines
// wait so that the event line can come first.
class Lines {
  public:
    explicit Lines(std::ostream& out) : out_(out) {}

    void print(const char* kind, ordered_json body) {
        ordered_json line;
        line[kind] = std::move(body);
        print(line);
    }
    void print(const ordered_json& line) {
        if (holding_) {
            held_.push_back(toJsonLine(line));
        } else {
            out_ << toJsonLine(line) << '\n';
        }
    }
    void hold() { holding_ = true; }
    // Prints this line, then the ones held back.
    void releaseAfter(const ordered_json& line) {
        holding_ = false;
        print(line);
        for (const std::string& held : held_) out_ << held << '\n';
        held_.clear();
    }

  private:
    std::ostream& out_;
    bool holding_ = false;
    std::vector<std::string> held_;
};

class PrintingLog final : public Log {
  public:
    explicit PrintingLog(Lines& lines) : lines_(lines) {}
    void info(std::string_view message) override { lines_.print("log", std::string(message)); }

  private:
    Lines& lines_;
};

// Haptic ticks asked for inside a preview call are printed after that call's
// preview line.
class PrintingHaptics final : public Haptics {
  public:
    explicit PrintingHaptics(Lines& lines) : lines_(lines) {}
    void performAlignmentTick() override {
        if (deferring_) {
            ++deferred_;
        } else {
            lines_.print("haptic", true);
        }
    }
    void defer() { deferring_ = true; }
    void flush() {
        deferring_ = false;
        for (; deferred_ > 0; --deferred_) lines_.print("haptic", true);
    }

  private:
    Lines& lines_;
    bool deferring_ = false;
    int deferred_ = 0;
};

ordered_json frameOrNull(const std::optional<Rect>& r) {
    return r ? frameJson(*r) : ordered_json(nullptr);
}

// Stands between the recognisers and the preview, printing each call that
// changes what the preview shows: every begin and end, and a show that
// changes the target on display (or takes it away). A show repeating the
// target already on display, or taking away a target when none is shown,
// changes nothing and prints nothing.
class ReportingPreview final : public PreviewController {
  public:
    ReportingPreview(SnapPreview& preview, PrintingHaptics& haptics, Lines& lines)
        : preview_(preview), haptics_(haptics), lines_(lines) {}

    void begin(const Rect& area, const Rect& windowFrame) override {
        preview_.begin(area, windowFrame);
        report("begin", windowFrame, area);
    }
    void show(std::optional<Rect> target, std::optional<Rect> area) override {
        const auto shown = preview_.shown();
        const Rect currentArea = preview_.area();
        haptics_.defer();
        preview_.show(target, area);
        if (preview_.shown() != shown || preview_.area() != currentArea) {
            report("show", target, area);
        }
        haptics_.flush();
    }
    void end() override {
        preview_.end();
        report("end", std::nullopt, std::nullopt);
    }

  private:
    void report(const char* op, std::optional<Rect> frame, std::optional<Rect> area) {
        ordered_json body;
        body["op"] = op;
        body["frame"] = frameOrNull(frame);
        body["area"] = frameOrNull(area);
        lines_.print("preview", std::move(body));
    }

    SnapPreview& preview_;
    PrintingHaptics& haptics_;
    Lines& lines_;
};

// Stands between the snapper (and the recognisers) and Snap Assist, printing
// each offer before passing it on.
class ReportingAssist final : public AssistController {
  public:
    ReportingAssist(AssistController& assist, const SimDesktop& desktop, Lines& lines)
        : assist_(assist), desktop_(desktop), lines_(lines) {}

    void offer(const Rect& freeFrame, SnapPosition side, const Element& excluded) override {
        ordered_json offer;
        offer["frame"] = frameJson(freeFrame);
        offer["side"] = std::string(side.name());
        const auto id = desktop_.windowId(excluded);
        offer["excluding"] = id ? ordered_json(*id) : ordered_json(nullptr);
        lines_.print("offer", std::move(offer));
        assist_.offer(freeFrame, side, excluded);
    }
    void dismiss() override { assist_.dismiss(); }

  private:
    AssistController& assist_;
    const SimDesktop& desktop_;
    Lines& lines_;
};

class Runner {
  public:
    Runner(const Scenario& scenario, std::ostream& out) : scenario_(scenario), lines_(out) {
        build();
        applySettings(defaults_, scenario.settings);
        active_ = monitor_.isActive().observe([this](bool active) {
            if (active) lines_.print("active", true);
        });
        pickerSurface_.setListener([this](const PickerCall& call) { reportPicker(call); });
    }
    ~Runner() {
        // The picker that is still up when the run is over stays up: nothing
        // is printed after the closing frames line.
        pickerSurface_.setListener(nullptr);
    }
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    void run() {
        // As at start-up: the tap goes in now, or is retried until permitted.
        session_.engine().start();
        for (std::size_t i = 0; i < scenario_.steps.size(); ++i) {
            step_ = i;
            std::visit([this](const auto& s) { perform(s); }, scenario_.steps[i]);
            // Work handed to the main queue (or to a background queue) by the
            // step runs before the next step, at the same instant.
            scheduler_.runDue();
        }
        // Let every animation run out, however the scenario ended.
        for (double waited = 0; waited < settleLimit && !scheduler_.idle(); waited += 0.1) {
            scheduler_.advance(0.1);
        }
        reportFrames();
    }

  private:
    void build() {
        desktop_.setDisplays(scenario_.displays, scenario_.main);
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

    void perform(const ScrollStep& s) {
        TapEvent event;
        event.type = TapEventType::scrollWheel;
        event.scrollPhase = s.phase;
        event.momentumPhase = s.momentum;
        event.scrollingDeltaX = s.dx;
        event.scrollingDeltaY = s.dy;
        event.directionInvertedFromDevice = s.inverted;
        deliver(event, s.location);
    }
    void perform(const MagnifyStep& s) {
        TapEvent event;
        event.type = TapEventType::magnify;
        event.convertedType = TapEventType::magnify;
        event.phase = s.phase;
        event.magnification = s.magnification;
        deliver(event, s.location);
    }
    void perform(const MouseStep& s) {
        TapEvent event;
        switch (s.action) {
            case MouseAction::down:
                event.type = TapEventType::leftMouseDown;
                break;
            case MouseAction::dragged:
                event.type = TapEventType::leftMouseDragged;
                break;
            case MouseAction::up:
                event.type = TapEventType::leftMouseUp;
                break;
        }
        deliver(event, s.location);
        // The window manager acts on the event after the tap has seen it.
        windowManager(s.action);
    }
    void perform(const PointerStep& s) { desktop_.setPointer(s.location); }
    // What a click on a menu tile does: snap the frontmost application's
    // focused window on its own display.
    void perform(const TileStep& s) {
        const auto app = snapper_.frontmostApp();
        if (!app) return;
        const auto window = snapper_.focusedWindow(*app);
        if (!window) return;
        snapper_.snap(*window, s.position);
    }
    void perform(const ChooseStep& s) { pickerSurface_.choose(s.index); }
    void perform(const KeyStep&) { pickerSurface_.cancel(); }
    void perform(const ResignKeyStep&) { pickerSurface_.resignKey(); }
    void perform(const GrantStep&) { desktop_.setTrusted(true); }

    // Hands an event to the tap where the pointer is (moving the pointer to
    // `location` first) and prints what the tap decided, then what its
    // handling printed.
    void deliver(TapEvent event, std::optional<Point> location) {
        if (location) desktop_.setPointer(*location);
        event.location = desktop_.pointer();
        lines_.hold();
        const TapDisposition disposition = host_.deliver(event);
        // The event line goes first: it heads the lines the event caused.
        ordered_json line;
        line["event"] = step_;
        line["swallowed"] = disposition == TapDisposition::swallow;
        lines_.releaseAfter(line);
    }

    // A window manager's own move of a window dragged by its title bar: the
    // window follows the pointer, keeping the point where it was grabbed
    // under it. It needs no permission and makes no write.
    void windowManager(MouseAction action) {
        const Point pointer = desktop_.pointer();
        if (action == MouseAction::down) {
            grabbed_.reset();
            const auto id = topmostWindowAt(pointer);
            if (!id) return;
            const Rect frame = desktop_.frame(*id);
            const Rect zone = SwipeMonitor::titleBarZone(
                frame, defaults_.doubleForKey(SettingKey::titleBarHeight));
            if (!zone.contains(pointer)) return;
            grabbed_ = Grab{*id, {pointer.x - frame.minX(), pointer.y - frame.minY()}};
            return;
        }
        if (!grabbed_) return;
        const auto present = desktop_.stackingOrder();
        if (std::find(present.begin(), present.end(), grabbed_->window) != present.end()) {
            const Rect frame = desktop_.frame(grabbed_->window);
            const Point origin{pointer.x - grabbed_->offset.x, pointer.y - grabbed_->offset.y};
            if (origin != frame.origin) desktop_.moveByUser(grabbed_->window, {origin, frame.size});
        }
        if (action == MouseAction::up) grabbed_.reset();
    }

    // The window drawn at the point, as the user sees the desktop: minimized
    // windows and hidden applications' windows are not there.
    std::optional<std::string> topmostWindowAt(Point point) {
        for (const std::string& id : desktop_.stackingOrder()) {
            const SimWindow w = desktop_.windowState(id);
            const auto app = desktop_.runningApplication(w.app);
            if (w.minimized == true || (app && app->hidden) || !w.frame.contains(point)) continue;
            return id;
        }
        return std::nullopt;
    }

    void reportPicker(const PickerCall& call) {
        if (call.kind == PickerCall::Kind::open) {
            ordered_json picker;
            // Back in the accessibility space, like every frame printed.
            picker["frame"] = frameJson(snapper_.flip(call.frame));
            ordered_json items = ordered_json::array();
            for (const SnapAssistItem& item : call.items) {
                ordered_json entry;
                const auto id = desktop_.windowId(item.window);
                entry["id"] = id ? ordered_json(*id) : ordered_json(nullptr);
                entry["title"] = item.title;
                entry["app"] = item.app.pid;
                items.push_back(std::move(entry));
            }
            picker["items"] = std::move(items);
            lines_.print("picker", std::move(picker));
        } else if (call.kind == PickerCall::Kind::orderOut) {
            lines_.print("picker", nullptr);
        }
    }

    void reportFrames() {
        ordered_json frames = ordered_json::object();
        for (const std::string& id : windowIds_) frames[id] = frameJson(desktop_.frame(id));
        lines_.print("frames", std::move(frames));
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
        lines_.print("memory", std::move(memory));
    }

    // The writes made to each window since the previous writes report.
    void reportWrites() {
        ordered_json writes = ordered_json::object();
        for (const std::string& id : windowIds_) writes[id] = ordered_json::array();
        for (const SimWrite& w : desktop_.writes()) {
            if (w.window.empty()) continue;  // application writes
            writes[w.window].push_back(name(w.kind));
        }
        desktop_.clearWrites();
        lines_.print("writes", std::move(writes));
    }

    struct Grab {
        std::string window;
        Point offset;  // of the pointer from the window's origin
    };

    const Scenario& scenario_;
    Lines lines_;
    PrintingLog log_{lines_};
    PrintingHaptics haptics_{lines_};
    // Between the recognisers and the session's preview and Snap Assist,
    // printing what they are asked to do.
    std::optional<ReportingPreview> reportingPreview_;
    std::optional<ReportingAssist> reportingAssist_;
    SimSession session_{{
        .ownPid = scenario_.ownPid,
        .scheduler = nullptr,
        .routeAx = nullptr,
        .log = &log_,
        .haptics = &haptics_,
        .routePreview = [this](SnapPreview& preview) -> PreviewController& {
            return reportingPreview_.emplace(preview, haptics_, lines_);
        },
        .routeAssist = [this](SnapAssist& assist) -> AssistController& {
            return reportingAssist_.emplace(assist, session_.desktop, lines_);
        },
    }};
    SimDesktop& desktop_ = session_.desktop;
    VirtualScheduler& scheduler_ = session_.clock;
    MemoryDefaults& defaults_ = session_.defaults;
    WindowSnapper& snapper_ = session_.snapper();
    SimEventTapHost& host_ = session_.tap;
    RecordingPreviewSurface& previewSurface_ = session_.previewSurface;
    SnapPreview& preview_ = session_.preview();
    RecordingPickerSurface& pickerSurface_ = session_.pickerSurface;
    SnapAssist& snapAssist_ = session_.assist();
    SwipeMonitor& monitor_ = session_.monitor();
    Observable<bool>::Subscription active_;
    std::vector<std::string> windowIds_;  // in the order the file lists them
    std::size_t step_ = 0;
    std::optional<Grab> grabbed_;
};

constexpr const char* prefix = "tarvo replay: ";

// Reads all of `in` into `text`, up to the largest scenario there can be.
// Gives the reason when it cannot: a read error (a file that fails midway,
// such as a device or a special file), or more than the cap.
std::optional<std::string> readCapped(std::istream& in, std::string& text) {
    constexpr std::size_t chunk = 64 * 1024;
    text.clear();
    errno = 0;
    try {
        while (in) {
            const std::size_t had = text.size();
            text.resize(had + chunk);
            in.read(text.data() + had, chunk);
            text.resize(had + static_cast<std::size_t>(in.gcount()));
            if (text.size() > maximumScenarioBytes) {
                return "larger than " + std::to_string(maximumScenarioBytes / (1024 * 1024)) +
                       " MB, the largest scenario read";
            }
        }
    } catch (const std::ios_base::failure&) {
        in.setstate(std::ios::badbit);
    }
    if (in.bad()) return errno != 0 ? std::string(std::strerror(errno)) : "read error";
    return std::nullopt;
}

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
    // Enough to take apart the largest document there can be after memory has
    // run out while building it.
    const MemoryReserve reserve(96 * 1024 * 1024);
    const std::string& file = args.front();
    const std::string name = file == "-" ? "standard input" : file;
    std::string text;
    try {
        if (file == "-") {
            if (const auto problem = readCapped(in, text)) {
                err << prefix << "cannot read " << name << ": " << *problem << '\n';
                return 2;
            }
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
            if (const auto problem = readCapped(stream, text)) {
                err << prefix << "cannot read " << file << ": " << *problem << '\n';
                return 2;
            }
        }
    } catch (const std::bad_alloc&) {
        err << prefix << "cannot read " << name << ": out of memory\n";
        return 2;
    }

    Scenario scenario;
    try {
        scenario = parseScenario(text);
    } catch (const ScenarioError& e) {
        err << prefix << e.what() << '\n';
        return 2;
    } catch (const std::bad_alloc&) {
        err << prefix << "out of memory while checking the scenario\n";
        return 2;
    }
    text = std::string();  // the checked scenario holds what the run needs

    // The lines go out only once the run has finished, so a run that fails
    // leaves no partial output behind.
    std::ostringstream lines;
    try {
        run(scenario, lines);
    } catch (const std::bad_alloc&) {
        err << prefix << "the run failed: out of memory\n";
        return 1;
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
