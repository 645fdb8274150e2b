#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <xcb/randr.h>
#include <xcb/xcb_icccm.h>

#include "backends/x11/desktop_entries.h"
#include "backends/x11/fact_cache.h"
#include "backends/x11/placement_cache.h"
#include "backends/x11/text_property.h"
#include "backends/x11/window_manager_barrier.h"
#include "backends/x11/x_connection.h"
#include "platform/accessibility.h"
#include "platform/displays.h"
#include "platform/workspace.h"

namespace tarvo::x11 {

// What `tarvo windows` reports of one managed window; frames in root space.
struct WindowReport {
    xcb_window_t id = XCB_WINDOW_NONE;
    // None when the client does not say and the server cannot tell.
    std::optional<Pid> pid;
    // The application id (desktop entry, else WM_CLASS), empty when unknown.
    std::string app;
    std::string title;
    // 0xFFFFFFFF: on every desktop; none: the window manager has not said.
    std::optional<std::uint32_t> desktop;
    bool minimized = false;
    bool maximized = false;  // both ways
    bool fullscreen = false;
    std::optional<Rect> frame;   // outer: decorations in, client-side shadows out
    std::optional<Rect> client;  // the client window itself
};

// A RandR monitor; frames in root space.
struct MonitorReport {
    std::string name;
    Rect frame;
    // Where windows are snapped: the frame less the panels' struts.
    Rect usable;
    bool primary = false;
};

// What WM_NORMAL_HINTS tell of the sizes a client accepts (client sizes,
// without decorations); zero where the client says nothing.
struct SizeHints {
    Size minimum;
    Size maximum;
    Size increments;
    Size base;
};

// Whether a window id names a window the commands may move.
enum class WindowStatus { normal, gone, unmanaged, notNormal, minimized };

// The real desktop of an EWMH window manager: top-level client windows,
// their applications, and the RandR monitors.
//
// Spaces: the X root space shifted so that the primary monitor's top-left
// corner is the origin is the accessibility space; screen space is its flip.
// A window's frame is its outer frame, the window manager's decorations
// included and client-side shadows left out.
//
// Every member may be called from any thread. Each read starts with one
// round trip that takes in every change notice the server sent before it,
// and what is kept between reads (window properties, where the clients lie)
// is dropped as soon as such a notice says it changed, so display and window
// changes show at the next read.
class X11Desktop final : public Accessibility, public Workspace, public Displays {
  public:
    explicit X11Desktop(XConnection& x, DesktopEntries entries = DesktopEntries::installed());

    // ---- Accessibility ----
    Element application(Pid pid) override;
    std::optional<Element> elementAt(Point point) override;
    std::optional<Pid> pid(const Element& element) override;
    std::optional<Point> position(const Element& element) override;
    std::optional<Size> size(const Element& element) override;
    std::optional<Element> focusedWindow(const Element& app) override;
    std::optional<std::vector<Element>> windows(const Element& app) override;
    std::optional<std::string> subrole(const Element& element) override;
    std::optional<bool> minimized(const Element& window) override;
    std::optional<std::string> role(const Element& element) override;
    std::optional<Element> containingWindow(const Element& element) override;
    std::optional<std::string> title(const Element& element) override;
    std::optional<bool> enhancedUserInterface(const Element& app) override;
    // By the client's WM_NORMAL_HINTS, as the window manager applies them
    // (aspect ratios aside), in outer-frame terms like every frame here.
    std::optional<Size> acceptedSize(const Element& window, Size requested) override;
    void setPosition(const Element& window, Point position) override;
    void setSize(const Element& window, Size size) override;
    void setEnhancedUserInterface(const Element& app, bool on) override;
    void raise(const Element& window) override;
    // Missing unless this is an X11 session with XInput 2.2 or later and an
    // EWMH window manager that moves windows (_NET_MOVERESIZE_WINDOW) and
    // activates them (_NET_ACTIVE_WINDOW). Read afresh at every call, so a
    // window manager started later is seen.
    Capability capability() override;
    // X11 has no permission to ask for: the same as `capability`.
    Capability requestAccess() override;

    // ---- Workspace ----
    std::optional<RunningApplication> frontmostApplication() override;
    std::vector<RunningApplication> runningApplications() override;
    std::optional<RunningApplication> runningApplication(Pid pid) override;
    bool activate(Pid pid) override;
    bool accessibilityDisplayShouldReduceMotion() override;
    Pid ownPid() override;

    // ---- Displays ----
    std::vector<Display> screens() override;
    std::optional<Display> mainScreen() override;

    // ---- For the input host and tools ----
    // The root-space position of the accessibility origin (the primary
    // monitor's top-left corner).
    Point accessibilityOrigin();
    // The element of a client window.
    std::optional<Element> windowElement(xcb_window_t client);
    // Whether XInput 2.2 or later is there (touchpad scrolling and raw
    // button events need it).
    bool hasXInput2() const { return xinputMajor_ > 2 || (xinputMajor_ == 2 && xinputMinor_ >= 2); }

    XConnection& connection() { return x_; }

    // ---- For the command line (x11_inspection.cpp) ----
    // What the window manager lacks for this program, if anything: none
    // running, or one that does not support a hint the commands need.
    std::optional<Message> windowManagerGap();
    std::optional<xcb_window_t> activeWindow();
    WindowStatus windowStatus(xcb_window_t window);
    // The normal managed windows, minimized ones and those on other
    // desktops included, in the order the window manager maps them.
    std::vector<WindowReport> reportWindows();
    std::optional<WindowReport> reportWindow(xcb_window_t window);
    // Primary first, then in the server's order, as `screens` lists them.
    std::vector<MonitorReport> reportMonitors();
    std::optional<SizeHints> sizeHints(xcb_window_t window);

    // On: the desktop reads as asking for reduced motion, whatever its
    // settings say, so every move jumps to its target and has finished when
    // the call returns. The command line places windows this way.
    void setReduceMotion(bool on) { reduceMotion_ = on; }

    // Windows whose process has this pid count as this program's own. Tests
    // that create raw windows from their own process move it aside.
    void setOwnPid(Pid pid) { ownPid_ = pid; }

  private:
    struct Monitor {
        Rect frame;  // root space
        bool primary = false;
    };
    struct FrameRequest;
    // The client size a setSize of `outer` sends, and what a read adds back
    // to a client size; `known` is false when the window is gone.
    struct ClientSize {
        bool known = false;
        std::uint32_t width = 1;
        std::uint32_t height = 1;
        Size outerExtra;
    };

    // Starts every read: one round trip, after which the cached facts are
    // exactly the server's.
    void refresh();
    std::vector<Monitor> monitors();
    std::vector<Monitor> monitors(xcb_randr_get_monitors_cookie_t cookie);
    FrameRequest requestFrame(xcb_window_t window);
    // Root space.
    std::optional<Rect> collectFrame(const FrameRequest& request);
    std::optional<Rect> outerFrame(xcb_window_t window);
    // With `hints`, also reads the window's WM_NORMAL_HINTS into it (none
    // set when it has none).
    ClientSize clientSize(xcb_window_t window, Size outer, xcb_size_hints_t* hints = nullptr);
    std::optional<ClientFacts> client(const Element& element);
    RunningApplication describe(Pid pid, const std::vector<const ClientFacts*>& windows);
    bool isNormal(const ClientFacts& c);
    void clearMaximized(xcb_window_t window);
    // The reports of these clients, read in one pipelined batch.
    std::vector<WindowReport> report(std::vector<ClientFacts> clients);
    TextTypes textTypes() { return {x_.ewmh().UTF8_STRING, compoundText_}; }

    // Takes in every event the server sent, for the caches and the barrier.
    void pumpEvents();
    // One pipelined batch of reads for every client of `stacking`.
    std::vector<Placement> readPlacements(const std::vector<xcb_window_t>& stacking);

    XConnection& x_;
    DesktopEntries entries_;
    FactCache facts_;
    Pid ownPid_;
    WindowManagerBarrier windowManager_;
    PlacementCache placements_;
    xcb_atom_t compoundText_ = XCB_ATOM_NONE;
    bool reduceMotion_ = false;
    int xinputMajor_ = 0;
    int xinputMinor_ = 0;
};

}  // namespace tarvo::x11
