#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/defaults.h"
#include "core/geometry.h"
#include "core/lifetime.h"
#include "core/scheduler.h"
#include "core/snap_position.h"
#include "platform/accessibility.h"
#include "platform/displays.h"
#include "platform/workspace.h"

namespace tarvo {

// A standard window together with the application that owns it.
struct WindowEntry {
    Element window;
    RunningApplication app;
};

// The strip of an area that a window leaves free, and which side it is.
struct FreeSide {
    SnapPosition position;
    Rect frame;
    bool operator==(const FreeSide&) const = default;
};

struct AnimationItem {
    Element window;
    Rect from;
    Rect to;
};

// Where a snap would put a window, and what the window should remember.
struct SnapTarget {
    Rect frame;
    std::optional<SnapMemory> memory;
};

// What a snap asked of a window, so that a window which takes another size
// than the target can still be placed where the position wants it (`fit`).
struct SnapFit {
    SnapPosition position;
    Rect target;
    Rect area;
    // Where the window should end: `fit` for the size the desktop foretold,
    // else for the target's own size.
    Rect expected;
};

// Receives the free side after a snap has settled, to offer other windows
// for it.
class SnapAssistOffering {
  public:
    virtual ~SnapAssistOffering() = default;
    virtual void offer(const Rect& freeFrame, SnapPosition side, const Element& excluded) = 0;
    // Closes the picker and drops every offer still being prepared.
    virtual void dismiss() {}
    // While a picker shows: the window it was offered for (the one just
    // snapped, which the user is arranging).
    virtual std::optional<Element> offeredFor() const { return std::nullopt; }
};

// Finds, measures, moves, animates and swaps other applications' windows.
//
// One instance per process (made by the composition root). The snap memory
// and the animation state are confined to the main queue. The reading
// operations that keep no state (frameOf, windowAt, windows, allWindows,
// windowFilling, the screen queries) may be called from any thread.
//
// Geometry is in the accessibility space unless a name says otherwise.
class WindowSnapper {
  public:
    // Frames closer than this in every component are the same place.
    static constexpr double tolerance = 12;
    // Duration of every snap, throw, swap and Snap Assist placement.
    static constexpr double moveDuration = 0.2;
    static constexpr double tickInterval = 1.0 / 60.0;

    WindowSnapper(Accessibility& ax, Workspace& workspace, Displays& displays, Scheduler& scheduler,
                  const Defaults& defaults);
    ~WindowSnapper();
    WindowSnapper(const WindowSnapper&) = delete;
    WindowSnapper& operator=(const WindowSnapper&) = delete;

    void setSnapAssist(SnapAssistOffering* offering) { snapAssist_ = offering; }

    // Background jobs that read through the snapper enter this first; it
    // ends when the snapper is destroyed (or its owner shuts down), after
    // the reads running then have finished.
    Lifetime::Ticket lifetime() const { return life_.ticket(); }
    // Refuses reads that have not started and waits for those running.
    void endReads() { life_.end(); }

    // --- Window access -----------------------------------------------------
    // The frontmost application, unless it is this program.
    std::optional<Element> frontmostApp() const;
    std::optional<Element> focusedWindow(const Element& app) const;
    std::optional<Rect> frameOf(const Element& window) const;
    // The focused window of the frontmost application, with its frame and
    // the visible area of its display, read as one operation; none when one
    // of them cannot be read.
    struct ActiveWindow {
        Element window;
        Rect frame;
        Rect area;
    };
    std::optional<ActiveWindow> activeWindow() const;
    // The window a command acts on (a bus call, a tray tile, a keyboard
    // shortcut): the active window, read as `activeWindow` does, unless the
    // active window is one of this program's own. The Snap Assist picker
    // takes the keyboard, so while it shows the command acts on the window
    // it was offered for; for another window of ours (the tray panel, the
    // settings), on the last window a command acted on, while it can still
    // be read. Either way the picker closes: the user has moved on. `own`
    // says why there is no window when the active one is ours. Main queue.
    struct CommandWindow {
        std::optional<ActiveWindow> window;
        enum class Own { no, picker, other } own = Own::no;
    };
    CommandWindow commandWindow();
    // Size, position, size: some applications clamp a size against their
    // old position, so the size is written again once the window is there.
    void setFrame(const Rect& frame, const Element& window) const;
    std::optional<Element> windowAt(Point point) const;
    // Standard, not minimized windows in the application's order.
    std::vector<Element> windows(const Element& app) const;
    // Standard windows of every visible regular application but this one.
    std::vector<WindowEntry> allWindows() const;
    static bool nearlyEqual(const Rect& a, const Rect& b);

    // --- Screens and coordinate spaces --------------------------------------
    // Between screen space and accessibility space (its own inverse).
    Rect flip(const Rect& rect) const;
    std::vector<Rect> visibleAreas() const;
    // Visible area of the display holding the frame's centre, else of the
    // main display.
    std::optional<Rect> visibleArea(const Rect& frame) const;
    // The frame carried proportionally from one area to another, then kept
    // inside the new area (no larger, moved in); none when the source area
    // has no width or height.
    static std::optional<Rect> map(const Rect& frame, const Rect& from, const Rect& to);

    // --- Snapping, size cycling and memory --------------------------------
    SnapTarget snapTarget(const Element& window, SnapPosition position, const Rect& current,
                          const Rect& area) const;
    // `area` none: the visible area of the display holding the window.
    // Where the desktop can tell the size the window will take for the
    // target's, the move heads for that size where `fit` puts it.
    //
    // `settled` (snap, move, swap) runs exactly once when the move is over:
    // finished, overtaken by a newer one (the window then stands at its
    // target), or never started because the window could not be read or the
    // target cannot be written. A caller that answers someone else waits for
    // it, so that the next snap compares against where this one put the
    // window.
    void snap(const Element& window, SnapPosition position, std::optional<Rect> area = std::nullopt,
              std::function<void()> settled = nullptr);
    // Where a window of `size` belongs after a snap to `target` in `area`:
    // the edges the position pins (the right edge for the right-hand
    // positions, the bottom edge for the bottom ones, the middle for
    // `center`, the left and top edges otherwise) lined up with the
    // target's, then moved inside the area. Along an axis where the window
    // is larger than the area, it starts at the area's start, so its title
    // bar stays reachable. The frame a snapped window really took is this
    // for its real size.
    static Rect fit(SnapPosition position, const Rect& target, Size size, const Rect& area);
    // Moves a window to `target`, the frame that a snap to `position` in
    // `area` asks for, so that a window which takes another size ends where
    // `fit` puts the size it really takes (heading straight there when the
    // desktop can tell that size first). Snap Assist's choice and a throw to
    // another display place this way too, so a window with a minimum size
    // never ends partly off its screen.
    void place(const Element& window, SnapPosition position, const Rect& target, const Rect& area,
               std::optional<Rect> start, std::optional<SnapMemory> record,
               std::function<void()> completion, std::function<void()> settled = nullptr);
    // A target with a non-finite or non-positive component is never written:
    // the move does nothing, as for an unreadable window. With a placement,
    // the settle step moves a window that went where it was written but took
    // another size than expected to where `fit` puts it, and remembers the
    // frame it then has. A window that refused the position is left alone.
    void move(const Element& window, const Rect& target, std::optional<Rect> start,
              std::optional<SnapMemory> record, std::function<void()> completion,
              std::function<void()> settled = nullptr,
              std::optional<SnapFit> placement = std::nullopt);
    // A throw to another display: the window goes to `frame` (its place and
    // size relative to the old display's, see `map`) and remembers no size
    // step; one that keeps a larger size stays inside the new display's
    // visible area from its top-left corner.
    void throwTo(const Element& window, const Rect& frame, std::function<void()> settled = nullptr);
    std::optional<SnapMemory> memoryOf(const Element& window) const;
    const std::unordered_map<Element, SnapMemory>& memory() const { return memory_; }

    // --- Frame animation ---------------------------------------------------
    // One animation at a time: a new one first puts the running one's
    // windows at their targets and runs its completion.
    void animate(std::vector<AnimationItem> items, double duration,
                 std::function<void()> completion);
    std::int64_t animationID() const { return animationID_; }
    bool isAnimating() const { return animation_ != nullptr; }
    // Ends the running animation at once, as a new one would: its windows
    // at their targets, its completion run. For a command that reads the
    // windows before it moves them, so that it sees where the last move
    // puts them rather than a step on the way.
    void finishMoves();
    // Cubic ease-out of progress t in [0, 1).
    static double eased(double t);

    // --- Neighbours, free side and swap -------------------------------------
    // How far a window may lie from a frame along each axis and still count
    // as there: `tolerance`, or one of its own size steps where it sizes in
    // larger ones and the desktop can tell (a terminal of 13 px rows snapped
    // to a full height ends up to 12 px short; the window manager applies the
    // steps, with the window's other size hints, as `acceptedSize` says).
    // `wanted` is the size it was asked to fill.
    Size slack(const Element& window, Size wanted) const;
    // The side of `area` a frame leaves free, its edges matched within
    // `slack` (`tolerance` both ways unless given).
    static std::optional<FreeSide> freeSide(const Rect& frame, const Rect& area,
                                            Size slack = {tolerance, tolerance});
    // The same for a window, within its own slack. The slack is asked for
    // only when `tolerance` finds no side and the frame is within a quarter
    // of the area of one (no size step is that large): a window that needs
    // its steps counted fills a side when it leaves at least a quarter of
    // the area free.
    std::optional<FreeSide> freeSideOf(const Element& window, const Rect& frame,
                                       const Rect& area) const;
    // The first other window that lies at `frame`, each within its own slack.
    std::optional<Element> windowFilling(const Rect& frame, const Element& excluding) const;
    // A window to swap with and where it is, or why there is none.
    struct SwapPair {
        FreeSide side;
        Element partner;
        Rect partnerFrame;
    };
    struct SwapRefusal {
        enum class Reason { fillsNoSide, noPartner } reason;
        // The side that no window fills (noPartner).
        std::optional<FreeSide> side;
    };
    struct SwapSearch {
        std::optional<SwapPair> pair;
        SwapRefusal refusal{SwapRefusal::Reason::fillsNoSide, std::nullopt};
    };
    SwapSearch swapPartner(const Element& window, const Rect& frame, const Rect& area) const;
    // One sentence for a refusal, naming the window as `name` ("the active
    // window", "window 0x1c00003"), the same wherever the swap was asked for.
    static std::string describe(const SwapRefusal& refusal, const std::string& name);
    void swap(const Element& a, const Element& b, std::function<void()> settled = nullptr);
    static std::optional<Rect> neighbor(const Rect& area, bool toRight,
                                        const std::vector<Rect>& areas);

  private:
    void offerAfterSnap(const Element& window, const Rect& area);
    // The frame the window has once the settle step has placed it by `fit`.
    std::optional<Rect> placeSettled(const Element& window, const Rect& settled,
                                     const SnapFit& fit);

    Accessibility& ax_;
    Workspace& workspace_;
    Displays& displays_;
    Scheduler& scheduler_;
    const Defaults& defaults_;
    SnapAssistOffering* snapAssist_ = nullptr;

    std::unordered_map<Element, SnapMemory> memory_;
    // The last window `commandWindow` answered (main queue).
    std::optional<Element> lastCommandWindow_;
    std::int64_t animationID_ = 0;
    std::unique_ptr<RepeatingTimer> animation_;
    std::function<void()> finishAnimation_;
    Lifetime life_;
};

}  // namespace tarvo
