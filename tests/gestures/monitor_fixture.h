#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "assist/controllers.h"
#include "backends/sim/sim_session.h"
#include "core/feature.h"
#include "gestures/swipe_monitor.h"

namespace tarvo::testing {

// One call the recognisers made on the preview. For `begin`, `frame` is the
// window's frame; for `show`, the target.
struct PreviewCall {
    enum class Op { begin, show, end };
    Op op = Op::end;
    std::optional<Rect> frame;
    std::optional<Rect> area;

    static PreviewCall begin(Rect area, Rect windowFrame) { return {Op::begin, windowFrame, area}; }
    static PreviewCall show(std::optional<Rect> target, std::optional<Rect> area) {
        return {Op::show, target, area};
    }
    static PreviewCall end() { return {Op::end, std::nullopt, std::nullopt}; }
    bool operator==(const PreviewCall&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const PreviewCall& c) {
    static constexpr const char* ops[] = {"begin", "show", "end"};
    os << ops[static_cast<int>(c.op)] << "(";
    if (c.frame)
        os << *c.frame;
    else
        os << "none";
    os << ", ";
    if (c.area)
        os << *c.area;
    else
        os << "none";
    return os << ")";
}

class RecordingPreview final : public PreviewController {
  public:
    void begin(const Rect& area, const Rect& windowFrame) override {
        calls.push_back(PreviewCall::begin(area, windowFrame));
    }
    void show(std::optional<Rect> target, std::optional<Rect> area) override {
        calls.push_back(PreviewCall::show(target, area));
    }
    void end() override {
        calls.push_back(PreviewCall::end());
        if (onEnd) onEnd();
    }
    std::vector<PreviewCall> calls;
    // What taking the preview down costs, if anything (a real one paints).
    std::function<void()> onEnd;
};

class RecordingAssist final : public AssistController {
  public:
    void offer(const Rect&, SnapPosition, const Element&) override { ++offers; }
    void dismiss() override { ++dismissals; }
    int offers = 0;
    int dismissals = 0;
};

// The position a target snaps to, if it is a snap.
inline std::optional<SnapPosition> snapPosition(const std::optional<SwipeTarget>& target) {
    if (!target) return std::nullopt;
    if (const auto* snap = std::get_if<SnapAction>(&target->action)) return snap->position;
    return std::nullopt;
}

// One 1440 x 900 display (visible area (0, 25, 1440, 875) in accessibility
// space), the editor frontmost with its window w1 focused, and a viewer
// window w2 elsewhere. The pointer rests on w1's title bar.
class MonitorTest : public ::testing::Test {
  protected:
    static constexpr Pid own = 1;
    static constexpr Pid editor = 100;
    static constexpr Pid viewer = 200;
    const Rect area{0, 25, 1440, 875};
    const Rect w1Frame{100, 100, 600, 400};
    // On w1's title bar; tests that move w1 move it along.
    Point titleBar{300, 110};
    const Point content{300, 300};
    // A display to the right of the primary one, and its visible area.
    const Display rightDisplay{{1440, 0, 1920, 1080}, {1440, 0, 1920, 1080}};
    const Rect rightArea{1440, -180, 1920, 1080};

    MonitorTest() {
        desktop.setDisplays({primary});
        desktop.addApp({editor, "org.example.Editor", "Editor"});
        desktop.addApp({viewer, "org.example.Viewer", "Viewer"});
        w1 = desktop.addWindow({.id = "w1", .app = editor, .frame = w1Frame});
        w2 = desktop.addWindow({.id = "w2", .app = viewer, .frame = {800, 550, 500, 300}});
        desktop.setFrontmost(editor);
        desktop.setFocusedWindow(editor, "w1");
        desktop.setPointer(titleBar);
    }

    void addRightDisplay() { desktop.setDisplays({primary, rightDisplay}); }

    static TapEvent scroll(std::int64_t phase, double dx = 0, double dy = 0, bool inverted = true) {
        TapEvent e;
        e.type = TapEventType::scrollWheel;
        e.scrollPhase = phase;
        e.scrollingDeltaX = dx;
        e.scrollingDeltaY = dy;
        e.directionInvertedFromDevice = inverted;
        return e;
    }
    static TapEvent momentum(std::int64_t momentumPhase) {
        TapEvent e = scroll(ScrollPhase::none);
        e.momentumPhase = momentumPhase;
        return e;
    }
    static TapEvent magnify(std::uint32_t phase, double magnification = 0) {
        TapEvent e;
        e.type = TapEventType::magnify;
        e.convertedType = TapEventType::magnify;
        e.phase = phase;
        e.magnification = magnification;
        return e;
    }

    // Starts a swipe with the pointer at `at`; true when it was taken.
    bool began(Point at) {
        desktop.setPointer(at);
        return monitor.handleScroll(scroll(ScrollPhase::began));
    }
    bool began() { return began(titleBar); }
    bool changed(double dx, double dy, bool inverted = true) {
        return monitor.handleScroll(scroll(ScrollPhase::changed, dx, dy, inverted));
    }
    bool ended() { return monitor.handleScroll(scroll(ScrollPhase::ended)); }

    // A swipe that starts at `at` and moves once by (dx, dy): what it means now.
    std::optional<SwipeTarget> swipeAt(Point at, double dx, double dy, bool inverted = true) {
        EXPECT_TRUE(began(at));
        EXPECT_TRUE(changed(dx, dy, inverted));
        return monitor.swipeTarget(inverted);
    }
    std::optional<SwipeTarget> swipeBy(double dx, double dy, bool inverted = true) {
        return swipeAt(titleBar, dx, dy, inverted);
    }

    const Display primary{{0, 0, 1440, 900}, {0, 0, 1440, 875}};
    // The recognisers report to these recorders instead of the real
    // preview and Snap Assist.
    RecordingPreview preview;
    RecordingAssist assist;
    SimSession session{{
        .ownPid = own,
        .scheduler = nullptr,
        .routeAx = nullptr,
        .log = nullptr,
        .haptics = nullptr,
        .routePreview = [this](SnapPreview&) -> PreviewController& { return preview; },
        .routeAssist = [this](SnapAssist&) -> AssistController& { return assist; },
    }};
    SimDesktop& desktop = session.desktop;
    VirtualScheduler& scheduler = session.clock;
    MemoryDefaults& defaults = session.defaults;
    RecordingLog& log = session.log;
    SimEventTapHost& host = session.tap;
    WindowSnapper& snapper = session.snapper();
    SwipeMonitor& monitor = session.monitor();
    Element w1, w2;
};

}  // namespace tarvo::testing
