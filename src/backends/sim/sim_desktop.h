#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/geometry.h"
#include "platform/accessibility.h"
#include "platform/displays.h"
#include "platform/element.h"
#include "platform/workspace.h"

namespace tarvo {

// A running application of the simulated desktop.
struct SimApp {
    Pid pid = 0;
    std::optional<std::string> bundleIdentifier{};
    std::string name{};
    ActivationPolicy activationPolicy = ActivationPolicy::regular;
    bool hidden = false;
    std::string icon{};
    // "AXEnhancedUserInterface"; nullopt when the application lacks the attribute,
    // in which case writes to it have no effect either.
    std::optional<bool> enhancedUserInterface{};
};

// An element inside a window (a button, a toolbar, a text view). It is what
// the desktop answers for a point over it, so the logic has to climb to the
// window through "AXWindow".
struct SimChild {
    // Relative to the window's origin unless `absolute`; a relative child
    // follows its window when the window moves.
    Rect rect{};
    bool absolute = false;
    // "AXRole"; nullopt reads as unreadable.
    std::optional<std::string> role = "AXButton";
    // Whether "AXWindow" can be read on the child.
    bool reportsWindow = true;
};

// A window of the simulated desktop. Geometry is in the accessibility space.
struct SimWindow {
    // Chosen by the test or scenario; unique among the windows present.
    std::string id{};
    // The owning application's pid; the application must exist.
    Pid app = 0;
    Rect frame{};
    std::optional<std::string> title{};
    // nullopt reads as unreadable.
    std::optional<std::string> subrole = AXValue::standardWindow;
    // nullopt reads as unreadable; such a window still shows on screen.
    std::optional<bool> minimized = false;
    // Size writes are clamped to this and rounded down to the increments
    // above it; an increment of 0 (or less) accepts any size.
    Size minimumSize{};
    Size sizeIncrements{};
    // Whether the desktop can tell the size the window will take before a
    // write, as an X client's WM_NORMAL_HINTS do; false: only the write
    // shows it.
    bool announcesSize = true;
    // false: position and size reads fail.
    bool readable = true;
    // false: position and size writes are recorded but leave the frame as it is.
    bool writable = true;
    std::vector<SimChild> children{};
};

// One write the logic made, in the order it made them.
struct SimWrite {
    enum class Kind { position, size, enhancedUserInterface, raise };

    Kind kind = Kind::position;
    // The element written to, exactly as the logic passed it.
    Element element{};
    // The window's id; empty for application writes and unknown elements.
    std::string window{};
    // Only the member matching `kind` carries the written value.
    Point position{};
    Size size{};
    bool on = false;
    // Whether the write changed (or could have changed) the desktop: false for
    // refusing windows, unknown or removed elements, missing attributes,
    // non-finite values and an untrusted process.
    bool applied = false;

    bool operator==(const SimWrite&) const = default;
};

// "position", "size", "enhancedUserInterface" or "raise".
const char* name(SimWrite::Kind kind);
std::ostream& operator<<(std::ostream& os, const SimWrite& w);

// A deterministic desktop held in memory: the backend of logic tests and of
// the replay tool. Every public member may be called from any thread; one
// mutex guards the whole state, and no member calls out while holding it,
// except the editors, whose callbacks must not call back into the desktop.
//
// Invalid set-up (a duplicate pid or window id, a window of an unknown
// application, an unknown id given to a test-side member) throws
// std::invalid_argument, so a bad scenario is reported instead of running
// against a desktop that is not what its author wrote.
class SimDesktop final : public Accessibility, public Workspace, public Displays {
  public:
    explicit SimDesktop(Pid ownPid = 1);

    // ---- Building and changing the desktop (the test's side) ----

    void setOwnPid(Pid pid);
    // Appended to the workspace's application order.
    void addApp(SimApp app);
    // The application quits: its windows go with it, and it stops being
    // frontmost.
    void removeApp(Pid pid);
    void editApp(Pid pid, const std::function<void(SimApp&)>& edit);

    // Opens the window in front of every other window, last in its
    // application's own window order. Answers its element.
    Element addWindow(SimWindow window);
    // The window closes: later reads on its element answer nullopt, and
    // writes to it are recorded as not applied.
    void removeWindow(const std::string& id);
    // Changes anything but the id and the owner.
    void editWindow(const std::string& id, const std::function<void(SimWindow&)>& edit);
    // The user drags or resizes the window by hand: no write is recorded and
    // no size constraint applies.
    void moveByUser(const std::string& id, Rect frame);

    // The element of a window, also after the window was removed.
    Element windowElement(const std::string& id) const;
    // The window id of a window element (also of a removed window).
    std::optional<std::string> windowId(const Element& element) const;
    // The element of a window's child, by its index in `children`.
    Element childElement(const std::string& windowId, std::size_t index) const;

    // Present windows only.
    SimWindow windowState(const std::string& id) const;
    Rect frame(const std::string& id) const;
    // Ids of the present windows, front to back.
    std::vector<std::string> stackingOrder() const;
    // Puts the named windows in front, in the given order; the others keep
    // their relative order behind them.
    void setStackingOrder(const std::vector<std::string>& frontToBack);

    void setFrontmost(std::optional<Pid> pid);
    void setFocusedWindow(Pid app, std::optional<std::string> windowId);

    // Primary display first; `mainIndex` names the main display, if any.
    void setDisplays(std::vector<Display> displays, std::optional<std::size_t> mainIndex = 0);
    void setPointer(Point location);  // accessibility space
    Point pointer() const;
    void setReduceMotion(bool on);
    // While untrusted, every accessibility read fails and no write applies.
    void setTrusted(bool trusted);

    // ---- What the logic did ----

    std::vector<SimWrite> writes() const;
    std::vector<SimWrite> writes(const std::string& windowId) const;
    void clearWrites();
    // Every activate() call, successful or not.
    std::vector<Pid> activations() const;
    // Calls of requestAccess(), and those of them that found access missing
    // and so showed the user where to grant it.
    int accessRequests() const;
    int accessPromptsShown() const;

    // ---- Accessibility ----

    Element application(Pid pid) override;
    // The topmost window (or child of it) under the point, skipping minimized
    // windows and windows of hidden applications. This program's own windows
    // are included, as on a real desktop.
    std::optional<Element> elementAt(Point point) override;
    std::optional<Pid> pid(const Element& element) override;
    std::optional<Point> position(const Element& element) override;
    std::optional<Size> size(const Element& element) override;
    std::optional<Element> focusedWindow(const Element& app) override;
    // Every window of the application in its own order, minimized and
    // non-standard ones included.
    std::optional<std::vector<Element>> windows(const Element& app) override;
    std::optional<std::string> subrole(const Element& element) override;
    std::optional<bool> minimized(const Element& window) override;
    std::optional<std::string> role(const Element& element) override;
    std::optional<Element> containingWindow(const Element& element) override;
    std::optional<std::string> title(const Element& element) override;
    std::optional<bool> enhancedUserInterface(const Element& app) override;
    // The constrained size of `requested` (its own size for a window that
    // refuses writes); nullopt for a window that does not announce it.
    std::optional<Size> acceptedSize(const Element& window, Size requested) override;
    void setPosition(const Element& window, Point position) override;
    void setSize(const Element& window, Size size) override;
    void setEnhancedUserInterface(const Element& app, bool on) override;
    // Brings the window to the front of the stacking order and makes it its
    // application's focused window. Refusing windows are raised too: refusal
    // concerns geometry only.
    void raise(const Element& window) override;
    // Missing while untrusted, with a reason that says so.
    Capability capability() override;
    Capability requestAccess() override;

    // ---- Workspace ----

    std::optional<RunningApplication> frontmostApplication() override;
    std::vector<RunningApplication> runningApplications() override;
    std::optional<RunningApplication> runningApplication(Pid pid) override;
    // Makes the application frontmost, shows it if hidden and brings its
    // focused window to the front. False for unknown and background-only
    // (prohibited) applications.
    bool activate(Pid pid) override;
    bool accessibilityDisplayShouldReduceMotion() override;
    Pid ownPid() override;

    // ---- Displays ----

    std::vector<Display> screens() override;
    std::optional<Display> mainScreen() override;

    // The size a window with these constraints settles on when asked for
    // `requested`: at least the minimum, and the minimum plus a whole number
    // of increments, rounded down.
    static Size constrainedSize(Size requested, Size minimum, Size increments);

  private:
    struct WindowRecord {
        std::uint64_t number = 0;
        SimWindow state;
    };

    // A child element's id packs its window's number and its index in the
    // window's children, so it stays the same however often it is asked for and
    // needs no table of its own.
    static constexpr int childShift = 16;
    static constexpr std::uint64_t childMask = (std::uint64_t{1} << childShift) - 1;
    static std::uint64_t childNumber(std::uint64_t window, std::size_t index);

    const SimApp* findApp(Pid pid) const;
    SimApp* findApp(Pid pid);
    const WindowRecord* findWindow(const Element& element) const;
    WindowRecord* findWindow(const Element& element);
    WindowRecord& windowById(const std::string& id);
    const WindowRecord& windowById(const std::string& id) const;
    // The window and child index a child element stands for.
    const WindowRecord* findChildOwner(const Element& element, std::size_t& index) const;
    static Rect childRect(const SimWindow& window, const SimChild& child);
    void bringToFront(std::uint64_t number);
    void recordWrite(SimWrite write, const WindowRecord* target);

    mutable std::mutex mutex_;
    Pid ownPid_;
    bool trusted_ = true;
    bool reduceMotion_ = false;
    Point pointer_;
    std::optional<Pid> frontmost_;
    std::vector<Display> displays_;
    std::optional<std::size_t> mainIndex_;

    // Workspace order.
    std::vector<SimApp> apps_;
    // Each application's windows in its own order, by window number.
    std::unordered_map<Pid, std::vector<std::uint64_t>> appWindows_;
    std::unordered_map<Pid, std::uint64_t> focused_;
    std::unordered_map<std::uint64_t, WindowRecord> windows_;
    // Every id ever added, so elements of removed windows stay nameable.
    std::unordered_map<std::string, std::uint64_t> numbers_;
    std::unordered_map<std::uint64_t, std::pair<std::string, Pid>> names_;
    // Front to back, by window number.
    std::vector<std::uint64_t> stacking_;
    std::uint64_t nextNumber_ = 1;

    std::vector<SimWrite> writes_;
    std::vector<Pid> activations_;
    int accessRequests_ = 0;
    int accessPromptsShown_ = 0;
};

}  // namespace tarvo
