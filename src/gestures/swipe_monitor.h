#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "assist/controllers.h"
#include "core/defaults.h"
#include "core/feature.h"
#include "core/geometry.h"
#include "core/lifetime.h"
#include "core/observable.h"
#include "core/scheduler.h"
#include "core/snap_position.h"
#include "platform/accessibility.h"
#include "platform/displays.h"
#include "platform/element.h"
#include "platform/event_tap_host.h"
#include "platform/services.h"
#include "platform/tap_event.h"
#include "platform/workspace.h"
#include "windows/window_snapper.h"

namespace tarvo {

// A title-bar hit: the window under the pointer, its frame when it was hit
// and the visible area of the screen that holds it.
struct Hit {
    Element window;
    Rect frame;
    Rect area;
    bool operator==(const Hit&) const = default;
};

// The window that fills the free side of the swiped window, and the
// direction in which a swipe swaps the two.
struct SwapPartner {
    Element window;
    Rect frame;
    SnapPosition toward;
    bool operator==(const SwapPartner&) const = default;
};

// What a swipe means, in this order: snap to a position, swap with a window,
// or throw to the neighbouring display.
struct SnapAction {
    SnapPosition position;
    bool operator==(const SnapAction&) const = default;
};
struct SwapAction {
    Element window;
    bool operator==(const SwapAction&) const = default;
};
struct ThrowToDisplayAction {
    bool operator==(const ThrowToDisplayAction&) const = default;
};
using SwipeAction = std::variant<SnapAction, SwapAction, ThrowToDisplayAction>;

// Where a swipe would put the window: the frame, the visible area it belongs
// to and the action that gets it there.
struct SwipeTarget {
    Rect frame;
    Rect area;
    SwipeAction action;
    bool operator==(const SwipeTarget&) const = default;
};

// The gesture engine: owns the event tap and the three recognisers (the
// two-finger swipe, the pinch, the drag to a screen edge).
//
// One instance per process, made by the composition root. Confined to the
// main queue; only the swap-partner search runs elsewhere: it reads the
// desktop under the snapper's lifetime, and its result is applied on the main
// queue only while the swipe that asked for it is still the current one (a
// later swipe of the same window does not count). Closures that outlive a
// call (the tap callback, the tap retry, the mouse-down test, the delayed
// edge snap, the partner search) carry the monitor's lifetime ticket and do
// nothing once it has ended.
//
// Geometry is in the accessibility space. Settings are read at each use.
class SwipeMonitor {
  public:
    static constexpr double retryInterval = 2.0;
    static constexpr double pinchThreshold = 0.15;
    static constexpr double edgeSnapDelay = 0.05;

    SwipeMonitor(WindowSnapper& snapper, Accessibility& ax, Workspace& workspace,
                 Displays& displays, EventTapHost& host, Scheduler& scheduler,
                 const Defaults& defaults, Log& log, PreviewController& preview,
                 AssistController& assist);
    ~SwipeMonitor();
    SwipeMonitor(const SwipeMonitor&) = delete;
    SwipeMonitor& operator=(const SwipeMonitor&) = delete;

    // True once the tap is installed; never false again.
    Observable<bool>& isActive() { return isActive_; }
    const Observable<bool>& isActive() const { return isActive_; }

    // Installs the tap, or tries again in two seconds while the process is
    // not trusted or the tap cannot be created. Does nothing once installed.
    void installTap();
    // Asks for accessibility permission (the desktop may prompt) and, when it
    // is missing, shows the user where to grant it.
    void requestAccess();

    // Routes one tapped event and says whether to swallow it.
    TapDisposition handle(const TapEvent& event);

    // --- The recognisers (true: swallow) -----------------------------------
    bool handleScroll(const TapEvent& event);
    // Takes a magnify event (an event whose converted type is magnify).
    bool handlePinch(const TapEvent& event);
    // Left mouse down, dragged and up; these events are always passed on.
    void handleDrag(std::uint32_t type, Point location);

    // --- Queries -------------------------------------------------------------
    // What the current swipe means; no side effects.
    std::optional<SwipeTarget> swipeTarget(bool inverted) const;
    // The focused window of the frontmost application when the point is in
    // its title-bar zone and its application is not excluded.
    std::optional<Hit> titleBarHit(Point point) const;
    // The strip along a window's top edge where gestures and drags start:
    // the window's width, `height` points ("titleBarHeight") tall.
    static Rect titleBarZone(const Rect& windowFrame, double height);
    // Whether the window's application is one the user excluded.
    bool isExcluded(const Element& window) const;
    // Every screen's frame in the accessibility space, in the desktop's order.
    std::vector<Rect> screensInAX() const;
    // The edge (left, right or bottom) of a screen the point is at, unless
    // another screen lies right behind that edge. With `topAndCorners` (the
    // opt-in "dragToTopAndCorners"), the top edge too, which maximizes, and
    // the corners: the last `cornerZone` points of an edge next to a corner
    // whose other edge is free snap that quarter. Without it a corner counts
    // as the side edge.
    static constexpr double cornerZone = 40;
    static std::optional<SnapPosition> edgePosition(Point point, const std::vector<Rect>& screens,
                                                    bool topAndCorners = false);

    // --- State (read by tests and the replay tool) ----------------------------
    bool tapInstalled() const { return tapInstalled_; }
    const std::optional<Hit>& swipe() const { return swipe_; }
    const std::optional<SwapPartner>& swapPartner() const { return swapPartner_; }
    double dx() const { return dx_; }
    double dy() const { return dy_; }
    bool swallowMomentum() const { return swallowMomentum_; }
    const std::optional<Hit>& pinch() const { return pinch_; }
    double magnification() const { return magnification_; }
    const std::optional<Element>& dragWindow() const { return dragWindow_; }
    Point dragStartOrigin() const { return dragStartOrigin_; }
    const std::optional<SnapPosition>& dragTarget() const { return dragTarget_; }
    const Rect& dragArea() const { return dragArea_; }

  private:
    bool scrollBegan(const TapEvent& event);
    bool scrollChanged(const TapEvent& event);
    bool scrollFinished(const TapEvent& event, bool ended);
    void searchSwapPartner(const Hit& hit);
    void perform(const Hit& hit, const SwipeTarget& target);

    std::optional<SnapPosition> pinchPosition() const;
    void armDrag(Point location);
    void dragMoved(Point location);
    void dragReleased();

    Point pointerLocation(const TapEvent& event);
    bool featureOn(Feature feature) const;
    double setting(std::string_view key) const;

    WindowSnapper& snapper_;
    Accessibility& ax_;
    Workspace& workspace_;
    Displays& displays_;
    EventTapHost& host_;
    Scheduler& scheduler_;
    const Defaults& defaults_;
    Log& log_;
    PreviewController& preview_;
    AssistController& assist_;
    Lifetime life_;

    Observable<bool> isActive_{false};
    bool tapInstalled_ = false;
    std::optional<Hit> swipe_;
    std::optional<SwapPartner> swapPartner_;
    double dx_ = 0;
    double dy_ = 0;
    bool swallowMomentum_ = false;
    std::optional<Hit> pinch_;
    double magnification_ = 0;
    std::optional<Element> dragWindow_;
    Point dragStartOrigin_;
    std::optional<SnapPosition> dragTarget_;
    Rect dragArea_;
    // One per swipe that began on a title bar, so a partner found for an
    // earlier swipe is never applied to a later one.
    Generation swipes_;
    // One per left mouse down, so a title-bar test that a newer press
    // overtook does not arm the drag.
    Generation presses_;
};

}  // namespace tarvo
