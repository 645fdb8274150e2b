// The gesture engine under arbitrary input.
//
// Each input is decoded into a random simulated desktop (displays,
// applications, windows, settings) and a sequence of steps: tapped events of
// every type the monitor routes, pointer moves, waits in virtual time,
// settings changes, trust changes, windows moved or closed by the user, and
// the user's answers to the Snap Assist picker. The steps drive a
// SwipeMonitor wired to a SnapPreview, a SnapAssist and a WindowSnapper
// exactly as the composition root wires them, with recording surfaces in
// place of the Qt panels.
//
// The decoder is structure-aware: most points land on title bars and screen
// edges, and whole swipes, pinches and edge drags are single steps, so
// random bytes reach deep into the recognisers. Everything is bounded so one
// input runs in well under a millisecond.
//
// What must hold (a failure prints the reason and aborts, so libFuzzer and
// the replay driver both report it):
//  - nothing crashes, hangs, throws or trips a sanitizer;
//  - the desktop never receives a position or size write with a non-finite
//    component, and every window's frame stays finite;
//  - the preview and picker surfaces only ever receive finite geometry and
//    opacities, and the picker is open exactly while Snap Assist says so;
//  - once the last input event finished something (a scroll or a pinch that
//    ended or was cancelled, or a left mouse up) and one second of virtual
//    time has passed, the preview shows no target: SnapPreview holds none and
//    the preview surface is ordered out or its box is at opacity 0. This
//    holds unless a recogniser still has a gesture in progress (a swipe, a
//    pinch or an edge-drag target): the preview is shared, and a gesture that
//    is still going may rightly be showing where it would put its window.
#include "fuzz_target.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "assist/snap_assist.h"
#include "assist/snap_preview.h"
#include "backends/sim/recording_log.h"
#include "backends/sim/recording_surfaces.h"
#include "backends/sim/sim_desktop.h"
#include "backends/sim/sim_event_tap.h"
#include "backends/sim/sim_session.h"
#include "backends/sim/virtual_scheduler.h"
#include "core/feature.h"
#include "core/memory_defaults.h"
#include "gestures/swipe_monitor.h"
#include "windows/window_snapper.h"

namespace tarvo::fuzz {
namespace {

// ---- Limits that keep one input fast --------------------------------------

constexpr int maxSteps = 48;
constexpr int maxBurst = 14;  // events inside one swipe, pinch or drag step
// Events per input: the steps end early once this many were delivered (a
// gesture under way still gets its last event), which keeps the heaviest
// input of the instrumented build within a few milliseconds.
constexpr int maxEvents = 96;
constexpr double maxWait = 3.0;
constexpr Pid ownPid = 1;

// GESTURE_FUZZ_TRACE=1 in the environment prints every step, event and
// preview call of an input: the way to read what a reproducer does.
bool tracing() {
    static const bool on = std::getenv("GESTURE_FUZZ_TRACE") != nullptr;
    return on;
}

template <typename... Args>
void trace(const char* format, Args... args) {
    if (tracing()) std::fprintf(stderr, format, args...);
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "gesture_fuzz: invariant broken: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

void require(bool condition, const char* what) {
    if (!condition) fail(what);
}

bool finite(double v) {
    return std::isfinite(v);
}
bool finite(Point p) {
    return finite(p.x) && finite(p.y);
}
bool finite(Size s) {
    return finite(s.width) && finite(s.height);
}
bool finite(const Rect& r) {
    return finite(r.origin) && finite(r.size);
}

// ---- Reading the input ---------------------------------------------------

// Hands out the input's bytes as the decisions of the decoder. Past the end
// every byte reads as 0, so any input decodes to something. An input must
// mean the same with every compiler: two reads never share an expression
// whose evaluation order is unspecified (function arguments, the operands
// of an arithmetic operator); braced lists are evaluated in order.
class Bytes {
  public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool exhausted() const { return pos_ >= size_; }

    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::uint16_t u16() {
        const std::uint16_t low = byte();
        const std::uint16_t high = byte();
        return static_cast<std::uint16_t>(low | (high << 8));
    }
    std::uint64_t u64() {
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= std::uint64_t{byte()} << (8 * i);
        return v;
    }
    bool flag() { return (byte() & 1) != 0; }
    // True for about n in 256 inputs.
    bool chance(int n) { return byte() < n; }
    // An index in [0, n).
    std::size_t below(std::size_t n) {
        if (n <= 1) return 0;
        if (n <= 256) return byte() % n;
        return u16() % n;
    }
    double unit() { return u16() / 65536.0; }
    double between(double lo, double hi) { return lo + (hi - lo) * unit(); }

    // The awkward values: non-finite, extreme, signed zero, denormal, or any
    // bit pattern at all.
    double wild() {
        constexpr double inf = std::numeric_limits<double>::infinity();
        switch (byte() % 12) {
            case 0:
                return std::numeric_limits<double>::quiet_NaN();
            case 1:
                return inf;
            case 2:
                return -inf;
            case 3:
                return std::numeric_limits<double>::max();
            case 4:
                return -std::numeric_limits<double>::max();
            case 5:
                return std::numeric_limits<double>::denorm_min();
            case 6:
                return -0.0;
            case 7:
                return std::bit_cast<double>(u64());
            case 8:
                return flag() ? 1e300 : -1e300;
            case 9:
                return flag() ? 1e-300 : -1e-300;
            case 10:
                return between(-1e9, 1e9);
            default:
                return std::numeric_limits<double>::lowest() / 2;
        }
    }
    // Mostly a value within [-typical, typical], now and then a wild one.
    double number(double typical) { return chance(236) ? between(-typical, typical) : wild(); }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// ---- The wired engine ------------------------------------------------------

// Everything one input plays against, wired as the composition root wires
// it. Members are destroyed in reverse order: the controllers go before the
// surfaces they drive, and the scheduler outlives everything that put
// closures or timers on it.
struct Rig {
    Rig() {
        if (tracing()) {
            previewSurface.setListener([](const PreviewCall& call) {
                std::ostringstream text;
                text << call;
                trace("    preview surface: %s\n", text.str().c_str());
            });
        }
    }

    SimSession session{ownPid};
    VirtualScheduler& scheduler = session.clock;
    SimDesktop& desktop = session.desktop;
    MemoryDefaults& defaults = session.defaults;
    SimEventTapHost& host = session.tap;
    RecordingPreviewSurface& previewSurface = session.previewSurface;
    RecordingPickerSurface& pickerSurface = session.pickerSurface;
    SnapPreview& preview = session.preview();
    SnapAssist& assist = session.assist();
    SwipeMonitor& monitor = session.monitor();
};

constexpr std::array<std::optional<std::string_view>, 6> bundleIds{
    "org.example.Editor", "org.example.Viewer", "org.example.Terminal",
    "org.example.Mail",   std::nullopt,         ""};

// ---- Decoding and playing one input ------------------------------------------

class Player {
  public:
    Player(Rig& rig, Bytes& in) : r_(rig), in_(in) {}

    void run() {
        buildDesktop();
        r_.monitor.installTap();
        if (in_.chance(16)) r_.monitor.requestAccess();
        checkAlways();
        for (int step = 0; step < maxSteps && events_ < maxEvents && !in_.exhausted(); ++step) {
            playStep();
            checkAlways();
        }
        settleAndCheck();
    }

  private:
    struct App {
        Pid pid;
        std::optional<std::string> bundleId;
        bool present = true;
    };

    // ---- The desktop ----

    static Rect flipped(const Rect& rect, double height) {
        return {rect.minX(), height - rect.maxY(), rect.width(), rect.height()};
    }

    // Display frames in the accessibility space.
    std::vector<Rect> screensInAX() {
        const auto screens = r_.desktop.screens();
        std::vector<Rect> frames;
        if (screens.empty()) return frames;
        const double height = screens.front().frame.maxY();
        for (const Display& d : screens) frames.push_back(flipped(d.frame, height));
        return frames;
    }
    std::vector<Rect> areasInAX() {
        const auto screens = r_.desktop.screens();
        std::vector<Rect> areas;
        if (screens.empty()) return areas;
        const double height = screens.front().frame.maxY();
        for (const Display& d : screens) areas.push_back(flipped(d.visibleFrame, height));
        return areas;
    }

    Size displaySize() {
        static constexpr std::array<Size, 6> common{
            {{1280, 800}, {1440, 900}, {1512, 982}, {1920, 1080}, {2560, 1440}, {3840, 2160}}};
        if (in_.chance(160)) return common[in_.below(common.size())];
        return {std::round(in_.between(640, 4000)), std::round(in_.between(480, 2400))};
    }

    static bool overlaps(const Rect& a, const Rect& b) {
        return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() &&
               b.minY() < a.maxY();
    }

    // 1 to 3 displays in screen space, the primary at the origin; the others
    // beside, above or below one placed before, touching it (slid along the
    // shared edge), a little apart, or mirroring it.
    void buildDisplays() {
        const std::size_t count = 1 + in_.below(3);
        std::vector<Display> displays;
        for (std::size_t i = 0; i < count; ++i) {
            const Size size = displaySize();
            Rect frame{0, 0, size.width, size.height};
            if (i > 0) {
                const Rect& ref = displays[in_.below(displays.size())].frame;
                const bool aligned = in_.chance(128);
                const double slideX =
                    aligned ? 0 : std::round(in_.between(-0.8, 0.8) * ref.width());
                const double slideY =
                    aligned ? 0 : std::round(in_.between(-0.8, 0.8) * ref.height());
                switch (in_.below(7)) {
                    case 0:
                    case 1:
                        frame = {ref.maxX(), ref.minY() + slideY, size.width, size.height};
                        break;
                    case 2:
                        frame = {ref.minX() - size.width, ref.minY() + slideY, size.width,
                                 size.height};
                        break;
                    case 3:
                        frame = {ref.minX() + slideX, ref.maxY(), size.width, size.height};
                        break;
                    case 4:
                        frame = {ref.minX() + slideX, ref.minY() - size.height, size.width,
                                 size.height};
                        break;
                    case 5:
                        frame = {ref.maxX() + std::round(in_.between(20, 400)), ref.minY(),
                                 size.width, size.height};
                        break;
                    default:
                        frame = ref;  // a mirrored output
                        break;
                }
                // Monitors do not overlap unless they mirror each other; an
                // overlapping placement moves right of everything instead.
                const bool mirror = std::any_of(displays.begin(), displays.end(),
                                                [&](const Display& d) { return d.frame == frame; });
                const bool clash = std::any_of(
                    displays.begin(), displays.end(),
                    [&](const Display& d) { return d.frame != frame && overlaps(d.frame, frame); });
                if (clash || (mirror && !(frame == ref))) {
                    double right = 0;
                    for (const Display& d : displays) right = std::max(right, d.frame.maxX());
                    frame = {right, 0, size.width, size.height};
                }
            }
            displays.push_back({frame, visibleFrame(frame)});
        }
        std::optional<std::size_t> main = 0;
        if (in_.chance(24)) main = in_.below(displays.size());
        if (in_.chance(8)) main.reset();
        r_.desktop.setDisplays(std::move(displays), main);
    }

    // The frame less a top bar and, sometimes, a dock on one side.
    Rect visibleFrame(const Rect& frame) {
        if (in_.chance(32)) return frame;
        const double top = std::round(in_.between(0, 40));
        double left = 0, right = 0, bottom = 0;
        const double dock = std::round(in_.between(0, 120));
        switch (in_.below(4)) {
            case 0:
                bottom = dock;
                break;
            case 1:
                left = dock;
                break;
            case 2:
                right = dock;
                break;
            default:
                break;
        }
        return {frame.minX() + left, frame.minY() + bottom, frame.width() - left - right,
                frame.height() - top - bottom};
    }

    // A window frame in the accessibility space: mostly on a display, often
    // exactly on a half or the whole of a visible area (so free sides and
    // swap partners exist), sometimes off screen, tiny or inverted.
    Rect windowFrame() {
        const auto screens = screensInAX();
        const auto areas = areasInAX();
        const std::size_t d = in_.below(screens.size());
        const Rect& screen = screens[d];
        const Rect& area = areas[d];
        switch (in_.below(12)) {
            case 0:
                return SnapPosition(SnapPosition::left).frame(area, 0.5);
            case 1:
                return SnapPosition(SnapPosition::right).frame(area, 0.5);
            case 2:
                return SnapPosition(SnapPosition::top).frame(area, 0.5);
            case 3:
                return SnapPosition(SnapPosition::bottom).frame(area, 0.5);
            case 4:
                return area;
            case 5: {
                const auto position = SnapPosition::allCases[in_.below(10)];
                return position.frame(area, cycleFractions[in_.below(3)]);
            }
            case 6:
                return {in_.between(-3000, 6000), in_.between(-2000, 4000), in_.between(0, 2500),
                        in_.between(0, 1600)};
            case 7:
                return {screen.minX() + in_.between(0, screen.width()),
                        screen.minY() + in_.between(0, screen.height()), in_.between(-50, 50),
                        in_.between(-50, 50)};
            default: {
                const double w = std::round(in_.between(120, screen.width()));
                const double h = std::round(in_.between(80, screen.height()));
                return {std::round(screen.minX() + in_.between(-100, screen.width() - w + 100)),
                        std::round(screen.minY() + in_.between(-20, screen.height() - h + 40)), w,
                        h};
            }
        }
    }

    void buildWindow(Pid pid) {
        SimWindow w;
        w.id = "w" + std::to_string(nextWindow_++);
        w.app = pid;
        w.frame = windowFrame();
        if (in_.chance(200)) w.title = "Window " + w.id;
        switch (in_.below(10)) {
            case 0:
                w.subrole = "AXDialog";
                break;
            case 1:
                w.subrole = std::nullopt;
                break;
            default:
                break;
        }
        switch (in_.below(12)) {
            case 0:
                w.minimized = true;
                break;
            case 1:
                w.minimized = std::nullopt;
                break;
            default:
                break;
        }
        if (in_.chance(40)) {
            w.minimumSize = {std::round(in_.between(0, 1500)), std::round(in_.between(0, 1000))};
        }
        if (in_.chance(40)) {
            w.sizeIncrements = {std::round(in_.between(-5, 40)), std::round(in_.between(-5, 40))};
        }
        w.readable = !in_.chance(12);
        w.writable = !in_.chance(20);
        if (in_.chance(40)) {
            SimChild child;
            child.rect = {in_.between(0, 200), in_.between(0, 40), 24, 24};
            child.absolute = in_.chance(24);
            if (in_.chance(24)) child.role = std::nullopt;
            child.reportsWindow = !in_.chance(48);
            w.children.push_back(child);
        }
        r_.desktop.addWindow(std::move(w));
    }

    void buildDesktop() {
        buildDisplays();
        const std::size_t count = 1 + in_.below(5);
        bool ownUsed = false;
        for (std::size_t i = 0; i < count; ++i) {
            SimApp app;
            const bool own = !ownUsed && in_.chance(32);
            ownUsed = ownUsed || own;
            app.pid = own ? ownPid : static_cast<Pid>(100 + 10 * i);
            if (const auto id = bundleIds[in_.below(bundleIds.size())]) {
                app.bundleIdentifier = std::string(*id);
            }
            app.name = in_.chance(220) ? "App " + std::to_string(i) : "";
            switch (in_.below(12)) {
                case 0:
                    app.activationPolicy = ActivationPolicy::accessory;
                    break;
                case 1:
                    app.activationPolicy = ActivationPolicy::prohibited;
                    break;
                default:
                    break;
            }
            app.hidden = in_.chance(16);
            switch (in_.below(4)) {
                case 0:
                    app.enhancedUserInterface = true;
                    break;
                case 1:
                    app.enhancedUserInterface = false;
                    break;
                default:
                    break;
            }
            apps_.push_back({app.pid, app.bundleIdentifier});
            r_.desktop.addApp(std::move(app));
            const std::size_t windows = 1 + in_.below(6);
            for (std::size_t k = 0; k < windows; ++k) buildWindow(apps_.back().pid);
        }
        for (const App& app : apps_) {
            const auto own = windowsOf(app.pid);
            if (!own.empty() && in_.chance(224)) {
                r_.desktop.setFocusedWindow(app.pid, own[in_.below(own.size())]);
            }
        }
        changeFrontmost();
        if (in_.chance(40)) setExcluded();
        r_.desktop.setReduceMotion(in_.chance(24));
        r_.desktop.setTrusted(!in_.chance(24));
        r_.host.setPointerReadable(!in_.chance(16));
        r_.host.setCreateFails(in_.chance(8));
        r_.desktop.setPointer(point());
        if (tracing()) traceDesktop();
    }

    void traceDesktop() {
        for (const Display& d : r_.desktop.screens()) {
            std::ostringstream text;
            text << d.frame << " visible " << d.visibleFrame;
            trace("display %s\n", text.str().c_str());
        }
        const auto front = r_.desktop.frontmostApplication();
        trace("frontmost %d, trusted %d\n", front ? front->pid : -1,
              r_.desktop.capability().granted() ? 1 : 0);
        for (const std::string& id : r_.desktop.stackingOrder()) {
            const SimWindow w = r_.desktop.windowState(id);
            std::ostringstream text;
            text << w.frame;
            trace("window %s app %d %s subrole %s minimized %d readable %d writable %d\n",
                  id.c_str(), w.app, text.str().c_str(), w.subrole.value_or("none").c_str(),
                  w.minimized.value_or(false) ? 1 : 0, w.readable ? 1 : 0, w.writable ? 1 : 0);
        }
    }

    std::vector<std::string> windowsOf(Pid pid) {
        std::vector<std::string> ids;
        for (const std::string& id : r_.desktop.stackingOrder()) {
            if (r_.desktop.windowState(id).app == pid) ids.push_back(id);
        }
        return ids;
    }

    std::vector<const App*> presentApps() const {
        std::vector<const App*> present;
        for (const App& app : apps_) {
            if (app.present) present.push_back(&app);
        }
        return present;
    }

    // Another application comes to the front, usually with its focused
    // window raised, as a click on it would do.
    void changeFrontmost() {
        const auto present = presentApps();
        if (present.empty() || in_.chance(12)) {
            r_.desktop.setFrontmost(std::nullopt);
            return;
        }
        const Pid pid = present[in_.below(present.size())]->pid;
        r_.desktop.setFrontmost(pid);
        const auto own = windowsOf(pid);
        if (own.empty()) return;
        if (in_.chance(200)) {
            const std::string& id = own[in_.below(own.size())];
            r_.desktop.setFocusedWindow(pid, id);
            if (in_.chance(220)) r_.desktop.setStackingOrder({id});
        }
    }

    // The user's exclusion list: some of the identities in use, line-feed
    // separated, now and then with blank pieces or padding.
    void setExcluded() {
        std::string list;
        for (const App& app : apps_) {
            if (!app.bundleId || !in_.chance(100)) continue;
            if (in_.chance(16)) list += " ";
            list += *app.bundleId;
            list += in_.chance(24) ? "\n\n" : "\n";
        }
        r_.defaults.set(SettingKey::excludedApps, list);
    }

    // ---- Points ----

    // The window the user most likely gestures on: the frontmost
    // application's focused window, else the frontmost window on screen.
    std::optional<std::string> likelyTarget() {
        const auto order = r_.desktop.stackingOrder();
        if (order.empty()) return std::nullopt;
        if (const auto app = r_.desktop.frontmostApplication()) {
            if (const auto focused = r_.desktop.focusedWindow(Element::application(app->pid))) {
                if (const auto id = r_.desktop.windowId(*focused);
                    id && std::find(order.begin(), order.end(), *id) != order.end()) {
                    return id;
                }
            }
            for (const std::string& id : order) {
                if (r_.desktop.windowState(id).app == app->pid) return id;
            }
        }
        return order.front();
    }

    std::optional<std::string> anyWindow() {
        const auto order = r_.desktop.stackingOrder();
        if (order.empty()) return std::nullopt;
        return order[in_.below(order.size())];
    }

    Point titleBarPoint(const std::string& id) {
        const Rect f = r_.desktop.frame(id);
        return {f.minX() + in_.unit() * f.width(), f.minY() + in_.between(-4, 60)};
    }

    Point edgePoint() {
        const auto screens = screensInAX();
        const Rect& s = screens[in_.below(screens.size())];
        const double along = in_.unit();
        switch (in_.below(5)) {
            case 0:
                return {s.minX() + in_.between(-3, 5), s.minY() + along * s.height()};
            case 1:
                return {s.maxX() + in_.between(-6, 3), s.minY() + along * s.height()};
            case 2:
                return {s.minX() + along * s.width(), s.maxY() + in_.between(-6, 3)};
            case 3:
                return {s.minX() + along * s.width(), s.minY() + in_.between(-3, 5)};
            default: {
                const double x = in_.flag() ? s.minX() : s.maxX();
                const double dx = in_.between(-4, 4);
                const double y = in_.flag() ? s.minY() : s.maxY();
                const double dy = in_.between(-4, 4);
                return {x + dx, y + dy};
            }
        }
    }

    Point point() {
        switch (in_.below(10)) {
            case 0:
            case 1:
            case 2:
                if (const auto id = likelyTarget()) return titleBarPoint(*id);
                break;
            case 3:
                if (const auto id = anyWindow()) return titleBarPoint(*id);
                break;
            case 4:
                if (const auto id = anyWindow()) {
                    const Rect f = r_.desktop.frame(*id);
                    return {f.minX() + in_.unit() * f.width(), f.minY() + in_.unit() * f.height()};
                }
                break;
            case 5:
            case 6:
                return edgePoint();
            case 7:
                return {in_.wild(), in_.wild()};
            default:
                break;
        }
        return {in_.between(-4000, 8000), in_.between(-3000, 5000)};
    }

    // ---- Events ----

    // Virtual time between two input events.
    double gap() {
        switch (in_.below(8)) {
            case 0:
            case 1:
                return 0;
            case 2:
                return 0.004;
            case 3:
            case 4:
                return 0.008;
            case 5:
                return 1.0 / 60.0;
            case 6:
                return 0.033;
            default:
                return in_.between(0, 0.1);
        }
    }

    static bool finishes(const TapEvent& e) {
        switch (e.type) {
            case TapEventType::scrollWheel:
                return e.scrollPhase == ScrollPhase::ended ||
                       e.scrollPhase == ScrollPhase::cancelled;
            case TapEventType::gesture:
            case TapEventType::magnify:
                return e.phase == GesturePhase::ended || e.phase == GesturePhase::cancelled;
            case TapEventType::leftMouseUp:
                return true;
            default:
                return false;
        }
    }

    void deliver(const TapEvent& e, double after) {
        trace(
            "  event type=%u at=(%g, %g) scroll=%lld momentum=%lld d=(%g, %g) inverted=%d "
            "convertible=%d converted=%u phase=%u magnification=%g, then %g s\n",
            e.type, e.location.x, e.location.y, static_cast<long long>(e.scrollPhase),
            static_cast<long long>(e.momentumPhase), e.scrollingDeltaX, e.scrollingDeltaY,
            e.directionInvertedFromDevice ? 1 : 0, e.convertible ? 1 : 0, e.convertedType, e.phase,
            e.magnification, after);
        ++events_;
        const TapDisposition disposition = r_.host.deliver(e);
        trace("    -> %s; swipe=%d pinch=%d dragWindow=%d dragTarget=%d shown=%d\n",
              disposition == TapDisposition::swallow ? "swallow" : "pass",
              r_.monitor.swipe() ? 1 : 0, r_.monitor.pinch() ? 1 : 0,
              r_.monitor.dragWindow() ? 1 : 0, r_.monitor.dragTarget() ? 1 : 0,
              r_.preview.shown() ? 1 : 0);
        lastFinishes_ = finishes(e);
        r_.scheduler.advance(after);
    }

    std::int64_t scrollPhase() {
        static constexpr std::array<std::int64_t, 6> phases{
            ScrollPhase::none,  ScrollPhase::began,     ScrollPhase::changed,
            ScrollPhase::ended, ScrollPhase::cancelled, ScrollPhase::mayBegin};
        if (in_.chance(232)) return phases[in_.below(phases.size())];
        return static_cast<std::int64_t>(in_.u64());  // 3, -1, 1 << 40, ...
    }

    std::int64_t momentumPhase() {
        switch (in_.below(8)) {
            case 0:
                return 1;
            case 1:
                return 2;
            case 2:
                return 3;
            case 3:
                return static_cast<std::int64_t>(in_.u64());
            default:
                return 0;
        }
    }

    std::uint32_t gesturePhase() {
        static constexpr std::array<std::uint32_t, 7> phases{
            GesturePhase::none,    GesturePhase::began, GesturePhase::stationary,
            GesturePhase::changed, GesturePhase::ended, GesturePhase::cancelled,
            GesturePhase::mayBegin};
        if (in_.chance(232)) return phases[in_.below(phases.size())];
        return static_cast<std::uint32_t>(in_.u64());
    }

    // Input happens where the pointer is: usually the pointer moves to the
    // event's location first.
    Point locate() {
        const Point at = point();
        if (in_.chance(216)) r_.desktop.setPointer(at);
        return at;
    }

    void scrollEvent() {
        TapEvent e;
        e.type = TapEventType::scrollWheel;
        e.location = locate();
        e.scrollPhase = scrollPhase();
        e.momentumPhase = momentumPhase();
        e.scrollingDeltaX = in_.number(300);
        e.scrollingDeltaY = in_.number(300);
        e.directionInvertedFromDevice = in_.flag();
        e.convertible = !in_.chance(16);
        deliver(e, gap());
    }

    void magnifyEvent() {
        TapEvent e;
        e.type = in_.flag() ? TapEventType::magnify : TapEventType::gesture;
        e.location = locate();
        e.convertible = !in_.chance(24);
        switch (in_.below(8)) {
            case 0:
                e.convertedType = TapEventType::gesture;
                break;
            case 1:
                e.convertedType = static_cast<std::uint32_t>(in_.u64());
                break;
            default:
                e.convertedType = TapEventType::magnify;
                break;
        }
        e.phase = gesturePhase();
        e.magnification = in_.number(0.4);
        deliver(e, gap());
    }

    // A left mouse event; a drag that started on a window's title bar moves
    // that window with the pointer, as the window manager would.
    void mouseEvent(std::uint32_t type, Point at, bool carry) {
        r_.desktop.setPointer(at);
        if (type == TapEventType::leftMouseDown) {
            carried_.reset();
            for (const std::string& id : r_.desktop.stackingOrder()) {
                const Rect f = r_.desktop.frame(id);
                if (f.contains(at)) {
                    if (Rect{f.minX(), f.minY(), f.width(), 52}.contains(at)) carried_ = id;
                    break;
                }
            }
        } else if (type == TapEventType::leftMouseDragged && carry && carried_ &&
                   present(*carried_)) {
            const Rect f = r_.desktop.frame(*carried_);
            const Rect moved = f.offsetBy(at.x - mouse_.x, at.y - mouse_.y);
            if (finite(moved)) r_.desktop.moveByUser(*carried_, moved);
        }
        mouse_ = at;
        TapEvent e;
        e.type = type;
        e.location = at;
        deliver(e, gap());
        if (type == TapEventType::leftMouseUp) carried_.reset();
    }

    void mouseStep() {
        static constexpr std::array<std::uint32_t, 3> types{
            TapEventType::leftMouseDown, TapEventType::leftMouseDragged, TapEventType::leftMouseUp};
        const std::uint32_t type = types[in_.below(types.size())];
        const Point at = point();
        mouseEvent(type, at, in_.chance(200));
    }

    void otherEvent() {
        TapEvent e;
        switch (in_.below(4)) {
            case 0:
                e.type = TapEventType::tapDisabledByTimeout;
                break;
            case 1:
                e.type = TapEventType::tapDisabledByUserInput;
                break;
            default:
                e.type = static_cast<std::uint32_t>(in_.u64());
                break;
        }
        e.location = point();
        e.scrollPhase = scrollPhase();
        e.phase = gesturePhase();
        e.convertedType = in_.flag() ? TapEventType::magnify : in_.byte();
        deliver(e, gap());
    }

    // ---- Whole gestures ----

    void swipe() {
        const auto target = in_.chance(216) ? likelyTarget() : anyWindow();
        const Point at = target ? titleBarPoint(*target) : point();
        r_.desktop.setPointer(at);
        const bool inverted = in_.chance(200);
        TapEvent e;
        e.type = TapEventType::scrollWheel;
        e.location = at;
        e.directionInvertedFromDevice = inverted;
        e.scrollPhase = ScrollPhase::began;
        deliver(e, gap());

        const double heading = static_cast<double>(in_.below(8)) * std::numbers::pi / 4;
        const double angle = heading + in_.between(-0.35, 0.35);
        const std::size_t moves = in_.below(maxBurst);
        for (std::size_t i = 0; i < moves && events_ < maxEvents; ++i) {
            const double length = in_.between(0, 120);
            e.scrollPhase = ScrollPhase::changed;
            e.scrollingDeltaX = in_.chance(4) ? in_.wild() : std::cos(angle) * length;
            e.scrollingDeltaY = in_.chance(4) ? in_.wild() : std::sin(angle) * length;
            e.convertible = !in_.chance(8);
            if (in_.chance(8)) e.directionInvertedFromDevice = !e.directionInvertedFromDevice;
            deliver(e, gap());
        }
        e.scrollingDeltaX = 0;
        e.scrollingDeltaY = 0;
        e.convertible = !in_.chance(8);
        switch (in_.below(8)) {
            case 6:
                return;  // the fingers are still down
            case 5:
                e.scrollPhase = ScrollPhase::cancelled;
                break;
            case 4:
                e.scrollPhase = ScrollPhase::began;
                break;
            default:
                e.scrollPhase = ScrollPhase::ended;
                break;
        }
        deliver(e, gap());
        if (in_.chance(128)) {
            // The coasting that follows lifted fingers.
            TapEvent coast;
            coast.type = TapEventType::scrollWheel;
            coast.location = at;
            coast.momentumPhase = 1;
            deliver(coast, gap());
            const std::size_t steps = in_.below(6);
            for (std::size_t i = 0; i < steps && events_ < maxEvents; ++i) {
                coast.momentumPhase = 2;
                coast.scrollingDeltaX = in_.between(-30, 30);
                coast.scrollingDeltaY = in_.between(-30, 30);
                deliver(coast, gap());
            }
            coast.momentumPhase = 3;
            deliver(coast, gap());
        }
    }

    void pinch() {
        const auto target = in_.chance(216) ? likelyTarget() : anyWindow();
        const Point at = target ? titleBarPoint(*target) : point();
        r_.desktop.setPointer(at);
        TapEvent e;
        e.type = in_.chance(200) ? TapEventType::gesture : TapEventType::magnify;
        e.convertedType = TapEventType::magnify;
        e.location = at;
        e.phase = GesturePhase::began;
        e.magnification = in_.between(-0.2, 0.2);
        deliver(e, gap());
        const double trend = in_.between(-0.12, 0.12);
        const std::size_t moves = in_.below(maxBurst);
        for (std::size_t i = 0; i < moves && events_ < maxEvents; ++i) {
            e.phase = in_.chance(16) ? GesturePhase::stationary : GesturePhase::changed;
            e.magnification = in_.chance(4) ? in_.wild() : trend + in_.between(-0.05, 0.05);
            deliver(e, gap());
        }
        e.magnification = 0;
        switch (in_.below(8)) {
            case 6:
                return;  // still pinching
            case 5:
                e.phase = GesturePhase::cancelled;
                break;
            default:
                e.phase = GesturePhase::ended;
                break;
        }
        deliver(e, gap());
    }

    // Press on a title bar, drag towards a screen edge (often into it and
    // sometimes out again), release.
    void drag() {
        const auto target = in_.chance(160) ? likelyTarget() : anyWindow();
        const Point start = target ? titleBarPoint(*target) : point();
        const bool carry = in_.chance(224);
        mouseEvent(TapEventType::leftMouseDown, start, carry);
        const Point goal = in_.chance(216) ? edgePoint() : point();
        const std::size_t moves = 1 + in_.below(maxBurst - 2);
        for (std::size_t i = 1; i <= moves && events_ < maxEvents; ++i) {
            const double t = static_cast<double>(i) / static_cast<double>(moves);
            const Point at{start.x + (goal.x - start.x) * t, start.y + (goal.y - start.y) * t};
            mouseEvent(TapEventType::leftMouseDragged, at, carry);
        }
        if (in_.chance(64)) mouseEvent(TapEventType::leftMouseDragged, point(), carry);
        if (in_.chance(24)) return;  // the button is still down
        mouseEvent(TapEventType::leftMouseUp, mouse_, carry);
    }

    // ---- Other steps ----

    void wait() {
        static constexpr std::array<double, 10> marks{0,
                                                      SwipeMonitor::edgeSnapDelay,
                                                      0.1,
                                                      PreviewSurface::transitionDuration,
                                                      WindowSnapper::moveDuration,
                                                      0.25,
                                                      0.5,
                                                      1,
                                                      SwipeMonitor::retryInterval,
                                                      2.5};
        const double seconds =
            in_.chance(192) ? marks[in_.below(marks.size())] : in_.between(0, maxWait);
        r_.scheduler.advance(seconds);
    }

    void changeSetting() {
        static constexpr std::array<std::string_view, 11> keys{"snapAssist",
                                                               "swapWindows",
                                                               "haptics",
                                                               "cycleSizes",
                                                               "throwToDisplay",
                                                               "pinch",
                                                               SettingKey::swipeDistance,
                                                               SettingKey::throwDistance,
                                                               SettingKey::titleBarHeight,
                                                               SettingKey::excludedApps,
                                                               SettingKey::onboardingDone};
        const std::string_view key = keys[in_.below(keys.size())];
        static constexpr std::array<const char*, 14> texts{"40",    " 52 ", "nan",   "inf",  "-inf",
                                                           "1e400", "yes",  "no",    "true", "0",
                                                           "1",     "",     "12abc", "-30"};
        switch (in_.below(9)) {
            case 0:
                r_.defaults.set(key, in_.flag());
                break;
            case 1:
                r_.defaults.set(key, std::round(in_.between(-100, 2000)));
                break;
            case 2:
                r_.defaults.set(key, in_.wild());
                break;
            case 3:
                r_.defaults.set(key, std::string(texts[in_.below(texts.size())]));
                break;
            case 4:
                if (key == SettingKey::excludedApps) {
                    setExcluded();
                } else {
                    r_.defaults.set(key, std::to_string(in_.between(-50, 1500)));
                }
                break;
            case 5: {
                std::vector<std::string> list;
                for (const App& app : apps_) {
                    if (app.bundleId && in_.flag()) list.push_back(*app.bundleId);
                }
                r_.defaults.set(key, list);
                break;
            }
            case 6:
                r_.defaults.set(key, in_.flag() ? 1.0 : 0.0);
                break;
            default:
                r_.defaults.removeObject(key);
                break;
        }
    }

    bool present(const std::string& id) {
        const auto order = r_.desktop.stackingOrder();
        return std::find(order.begin(), order.end(), id) != order.end();
    }

    void userMovesWindow() {
        const auto id = in_.chance(160) ? likelyTarget() : anyWindow();
        if (!id) return;
        const Rect f = r_.desktop.frame(*id);
        Rect moved;
        switch (in_.below(4)) {
            case 0: {
                const double dx = in_.between(-400, 400);
                const double dy = in_.between(-300, 300);
                moved = f.offsetBy(dx, dy);
                break;
            }
            case 1:
                moved = {f.minX(), f.minY(), f.width() + in_.between(-300, 300),
                         f.height() + in_.between(-200, 200)};
                break;
            default:
                moved = windowFrame();
                break;
        }
        r_.desktop.moveByUser(*id, moved);
    }

    void closeSomething() {
        if (in_.chance(224)) {
            if (const auto id = anyWindow()) r_.desktop.removeWindow(*id);
            return;
        }
        // An application quits, windows and all.
        const auto present = presentApps();
        if (present.empty()) return;
        const App* app = present[in_.below(present.size())];
        r_.desktop.removeApp(app->pid);
        for (App& a : apps_) {
            if (a.pid == app->pid) a.present = false;
        }
    }

    void answerPicker() {
        switch (in_.below(4)) {
            case 0:
            case 1:
                (void)r_.pickerSurface.choose(in_.below(SnapAssist::maxItems + 1));
                break;
            case 2:
                (void)r_.pickerSurface.cancel();
                break;
            default:
                (void)r_.pickerSurface.resignKey();
                break;
        }
    }

    void changeTrust() {
        r_.desktop.setTrusted(in_.chance(160));
        if (in_.chance(64)) r_.monitor.requestAccess();
    }

    void changeDesktop() {
        switch (in_.below(8)) {
            case 0:
            case 1:
                changeFrontmost();
                break;
            case 2:
                r_.desktop.setReduceMotion(in_.flag());
                break;
            case 3:
                buildDisplays();
                break;
            case 4:
                r_.host.setPointerReadable(in_.chance(192));
                break;
            case 5:
                r_.host.setCreateFails(in_.chance(64));
                break;
            case 6:
                if (const auto id = anyWindow()) {
                    const int what = static_cast<int>(in_.below(4));
                    r_.desktop.editWindow(*id, [what](SimWindow& w) {
                        switch (what) {
                            case 0:
                                w.readable = !w.readable;
                                break;
                            case 1:
                                w.writable = !w.writable;
                                break;
                            case 2:
                                w.minimized = !w.minimized.value_or(false);
                                break;
                            default:
                                w.subrole =
                                    w.subrole ? std::nullopt
                                              : std::optional<std::string>(AXValue::standardWindow);
                                break;
                        }
                    });
                }
                break;
            default: {
                const auto apps = presentApps();
                if (apps.empty()) break;
                const bool hide = in_.flag();
                r_.desktop.editApp(apps[in_.below(apps.size())]->pid,
                                   [hide](SimApp& a) { a.hidden = hide; });
                break;
            }
        }
    }

    void playStep() {
        const int kind = in_.byte() % 32;
        trace("step %d (t=%g)\n", kind, r_.scheduler.now());
        switch (kind) {
            case 0:
            case 1:
            case 2:
                scrollEvent();
                break;
            case 3:
            case 4:
                magnifyEvent();
                break;
            case 5:
            case 6:
                mouseStep();
                break;
            case 7:
                otherEvent();
                break;
            case 8:
            case 9:
                r_.desktop.setPointer(point());
                break;
            case 10:
            case 11:
            case 12:
                wait();
                break;
            case 13:
            case 14:
                changeSetting();
                break;
            case 15:
                changeTrust();
                break;
            case 16:
                userMovesWindow();
                break;
            case 17:
                closeSomething();
                break;
            case 18:
            case 19:
                answerPicker();
                break;
            case 20:
            case 21:
            case 22:
            case 23:
                swipe();
                break;
            case 24:
            case 25:
                pinch();
                break;
            case 26:
            case 27:
                drag();
                break;
            case 28:
            case 29:
                changeDesktop();
                break;
            default:
                settleAndCheck();
                break;
        }
    }

    // ---- Invariants ----

    // Checked after every step.
    void checkAlways() {
        for (const SimWrite& w : r_.desktop.writes()) {
            if (w.kind == SimWrite::Kind::position) {
                require(finite(w.position), "a position write with a non-finite component");
            }
            if (w.kind == SimWrite::Kind::size) {
                require(finite(w.size), "a size write with a non-finite component");
            }
        }
        r_.desktop.clearWrites();
        for (const std::string& id : r_.desktop.stackingOrder()) {
            require(finite(r_.desktop.frame(id)), "a window frame became non-finite");
        }
        for (const PreviewCall& call : r_.previewSurface.calls()) {
            require(finite(call.frame), "the preview surface got a non-finite frame");
            require(finite(call.opacity) && call.opacity >= 0 && call.opacity <= 1,
                    "the preview surface got an opacity outside [0, 1]");
        }
        r_.previewSurface.clearCalls();
        for (const PickerCall& call : r_.pickerSurface.calls()) {
            require(finite(call.frame), "the picker surface got a non-finite frame");
        }
        r_.pickerSurface.clearCalls();
        require(r_.assist.isShown() == r_.pickerSurface.isOpen(),
                "Snap Assist and its picker disagree about whether the picker is up");
    }

    // When the last input event finished something, lets a second of virtual
    // time pass and checks that the preview is not left showing a target.
    void settleAndCheck() {
        if (!lastFinishes_) return;
        r_.scheduler.advance(1.0);
        checkAlways();
        const SwipeMonitor& m = r_.monitor;
        if (m.swipe() || m.pinch() || m.dragTarget()) return;
        require(!r_.preview.shown().has_value(),
                "the preview still holds a target after every gesture finished");
        require(!r_.previewSurface.isOnScreen() || r_.previewSurface.boxOpacity() == 0,
                "the preview box is still visible after every gesture finished");
    }

    Rig& r_;
    Bytes& in_;
    std::vector<App> apps_;
    int nextWindow_ = 1;
    bool lastFinishes_ = false;
    int events_ = 0;
    Point mouse_;
    std::optional<std::string> carried_;
};

}  // namespace
}  // namespace tarvo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tarvo::fuzz::Bytes in(data, size);
    tarvo::fuzz::Rig rig;
    tarvo::fuzz::Player(rig, in).run();
    return 0;
}
