#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <xcb/randr.h>
#include <xcb/xcb_icccm.h>

#include "backends/x11/desktop_entries.h"
#include "backends/x11/fact_cache.h"
#include "backends/x11/placement_cache.h"
#include "backends/x11/shape_cache.h"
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
// Every member may be called from any thread. Each operation (see
// `Accessibility::beginOperation`; a call made outside one is an operation
// of its own) starts its first read with one round trip, which brings the
// monitors and takes in every change notice the server sent before it; what
// is kept between reads (window properties and titles, where the clients
// lie, the monitors, what writes need of a window) is dropped or updated as
// soon as such a notice says it changed, so display and window changes show
// at the next operation. The first write of a move makes the operation's
// round trip; the writes that follow while the window moves (the steps of an
// animation) only send, from what is kept.
class X11Desktop final : public Accessibility, public Workspace, public Displays {
  public:
    // The installed desktop entries are read the first time an application
    // is named: a command that only moves a window never reads them.
    explicit X11Desktop(XConnection& x);
    X11Desktop(XConnection& x, DesktopEntries entries);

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
    void beginOperation() override;
    void endOperation() override;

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
    // What the running window manager does itself with a window dragged to
    // a screen edge, where it fights Tarvo's own drag (kwin_x11's quick
    // tiling, mutter's and xfwm4's edge tiling, fluxbox's and xfwm4's
    // switch to the next desktop), as a note for the user; none for the
    // others, or without a window manager.
    std::optional<Message> edgeDragConflict();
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
    X11Desktop(XConnection& x, std::optional<DesktopEntries> entries);

    struct Monitor {
        Rect frame;  // root space
        bool primary = false;
    };
    struct FrameRequest;
    // A move of one window, sent when its operation ends or reads: the
    // frame's corner and the client size.
    struct PendingWrite {
        std::optional<std::pair<std::int32_t, std::int32_t>> position;
        std::optional<std::pair<std::uint32_t, std::uint32_t>> size;
    };
    // The calling thread's operation.
    struct OperationState {
        int depth = 0;
        // Whether this operation has made its round trip.
        bool synced = false;
        // Frames read in this operation, until it writes.
        std::unordered_map<xcb_window_t, std::optional<Rect>> frames;
        // Writes not sent yet, in the order of their windows' first write.
        std::unordered_map<xcb_window_t, PendingWrite> writes;
        std::vector<xcb_window_t> writeOrder;
    };
    // The client size a setSize of `outer` sends, and what a read adds back
    // to a client size; `known` is false when the window is gone.
    struct ClientSize {
        bool known = false;
        std::uint32_t width = 1;
        std::uint32_t height = 1;
        Size outerExtra;
    };

    // Reads the XInput version and answers whether the window manager
    // answers probes, in one round trip.
    bool readServerFeatures();
    // This thread's operation, if one is open.
    OperationState* operation();
    // A write of this thread: its operation's later reads look again.
    void noteWrite();
    PendingWrite& pendingWrite(xcb_window_t window);
    // Sends the operation's writes, one request per window.
    void sendWrites(OperationState& op);
    // Starts every read: one round trip per operation, after which the
    // cached facts are exactly the server's.
    void refresh();
    // The monitors, primary first: read with the operation's round trip,
    // kept until a notice says they changed.
    // Each is cut to the root window as it is now (RandR keeps a monitor the
    // user set when the screen shrinks; what lies past the root is no place
    // for a window), and one wholly past it is left out.
    std::vector<Monitor> monitors();
    // The root window's size: the connection's at the start, then each
    // configure notice of the root (a resize sends one).
    Size rootSize();
    struct MonitorsRequest {
        xcb_randr_get_monitors_cookie_t monitors;
    };
    MonitorsRequest requestMonitors();
    std::vector<Monitor> monitors(MonitorsRequest request);
    // Reads the monitors; the answer is a round trip. `seen` is the monitor
    // notices counted before the request went out.
    std::vector<Monitor> takeMonitors(MonitorsRequest request, std::uint64_t seen);
    FrameRequest requestFrame(xcb_window_t window);
    // Root space. Keeps the shape for writes when no notice came since
    // `shapeNotices`.
    std::optional<Rect> collectFrame(const FrameRequest& request,
                                     std::optional<std::uint64_t> shapeNotices = std::nullopt);
    // After the window manager has applied our writes; once per operation.
    std::optional<Rect> outerFrame(xcb_window_t window);
    // What a write needs of the window: kept, or read (and kept).
    std::optional<WindowShape> shape(xcb_window_t window);
    // With `hints`, also reads the window's WM_NORMAL_HINTS into it (none
    // set when it has none).
    ClientSize clientSize(xcb_window_t window, Size outer, xcb_size_hints_t* hints = nullptr);
    std::optional<ClientFacts> client(const Element& element);
    RunningApplication describe(Pid pid, const std::vector<const ClientFacts*>& windows);
    bool isNormal(const ClientFacts& c);
    void clearMaximized(xcb_window_t window);
    // The reports of these clients, read in one pipelined batch.
    std::vector<WindowReport> report(std::vector<ClientFacts> clients);
    TextTypes textTypes() { return {x_.ewmh().UTF8_STRING, x_.atoms().compoundText}; }

    // Takes in every event the server sent, for the caches and the barrier.
    void pumpEvents();
    // Monitor notices: RandR's, and the root's configure, which RandR sends
    // when a monitor is set or deleted.
    void handleMonitorNotice(const xcb_generic_event_t& event);
    // One pipelined batch of reads for every client of `stacking`.
    std::vector<Placement> readPlacements(const std::vector<xcb_window_t>& stacking);

    const DesktopEntries& entries();

    XConnection& x_;
    std::mutex entriesMutex_;
    std::optional<DesktopEntries> entries_;
    FactCache facts_;
    Pid ownPid_;
    int xinputMajor_ = 0;
    int xinputMinor_ = 0;
    // Whether the window manager answers frame-extents requests; read with
    // the XInput version in the desktop's first round trip.
    bool probesAnswered_ = false;
    WindowManagerBarrier windowManager_;
    PlacementCache placements_;
    ShapeCache shapes_;
    bool reduceMotion_ = false;

    std::mutex operationsMutex_;
    std::unordered_map<std::thread::id, OperationState> operations_;

    std::uint8_t randrEvents_ = 0;  // RandR's first event code; 0 without RandR
    std::mutex monitorsMutex_;
    std::uint64_t monitorNotices_ = 0;
    std::optional<std::vector<Monitor>> monitors_;
    Size rootSize_;
};

}  // namespace tarvo::x11
