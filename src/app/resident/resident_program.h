#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/resident/shell.h"
#include "app/resident/shortcut_service.h"
#include "app/session/desktop_session.h"
#include "core/lifetime.h"
#include "core/observable.h"
#include "core/snap_position.h"
#include "platform/services.h"

namespace tarvo {

// The program a user runs: the gestures, the title-bar guard, window
// control, the preview and Snap Assist on the real desktop, with the
// interface a `Shell` gives it.
//
// Start order (`start`, on the main queue):
//   1. the stored interface language (the shell's catalogue);
//   2. the gesture monitor and 3. the registered defaults (built when the
//      program is opened, by the session's engine);
//   4. no messaging time-out to set: X clients' windows are read from the
//      server, which answers for them, so a hung application cannot hold
//      up a gesture;
//   5. the keyboard shortcuts (grabbed on their own connection, before the
//      interface that shows them; one another program holds is reported
//      through `shortcuts()`);
//   6. the tray item: what a user who started Tarvo waits for comes before
//      the rest of the start's round trips;
//   7. one main-queue turn later: the access request, only once onboarding
//      is done (on a first start the welcome window explains and asks);
//   8. the tap, retried every two seconds while the desktop cannot do the
//      job; what it lacks is said once on standard error and shown through
//      the shell, and the program starts working the moment it is there;
//   9. the updater and, on a first start, the welcome window.
//
// `shutdown` (also the destructor's; idempotent) closes the interface, then
// the session goes in its own order. Main queue only.
class ResidentProgram {
  public:
    struct Options {
        Shell* shell = nullptr;
        // Where the two log messages go.
        Log* log = nullptr;
        // Where the program speaks to whoever started it.
        std::ostream* err = nullptr;
        // As for the session: a test's display, main queue, settings and
        // accessibility route.
        std::string display;
        Scheduler* scheduler = nullptr;
        Defaults* defaults = nullptr;
        bool titleBarGuard = true;
        std::function<Accessibility&(x11::X11Desktop&)> routeAx;
    };

    // Connects to the X server; nullptr with a reason when there is none.
    static std::unique_ptr<ResidentProgram> open(Options options, std::string& error);
    ~ResidentProgram();
    ResidentProgram(const ResidentProgram&) = delete;
    ResidentProgram& operator=(const ResidentProgram&) = delete;

    void start();
    void shutdown();

    // Called once on the main queue when the X server is gone.
    void setOnLost(std::function<void()> onLost);
    // Called when the user quits (the panel's Quit, the bus); the owner ends
    // the event loop after `shutdown`.
    void setOnQuit(std::function<void()> onQuit) { onQuit_ = std::move(onQuit); }
    void quit();

    // The window commands (see window_commands.h): nothing when the move has
    // started, and `settled` runs once it is over; else why not. `accepted`
    // runs once the command is sure to move a window, before the move's work.
    using Settled = std::function<void()>;
    using Accepted = std::function<void()>;
    std::optional<std::string> snap(SnapPosition position, Settled settled,
                                    Accepted accepted = nullptr);
    std::optional<std::string> swap(Settled settled, Accepted accepted = nullptr);
    std::optional<std::string> throwToDisplay(Settled settled, Accepted accepted = nullptr,
                                              bool toRight = true);
    // The action of a keyboard shortcut; why nothing moved goes to the
    // program's error stream.
    void runShortcut(ShortcutAction action);
    // The running shortcuts; none before the start, after the shutdown, or
    // when they could not be registered.
    ShortcutControl* shortcuts() { return shortcuts_.get(); }

    Shell& shell() { return *shell_; }
    DesktopSession& session() { return *session_; }
    // Whether the gestures work (the tap is installed).
    bool active() const;
    bool isShutDown() const { return shutDown_; }

  private:
    ResidentProgram() = default;
    // What the desktop lacks now, if anything; said and shown when it first
    // is missing and when it comes.
    std::optional<std::string> unavailable();
    void reportMissing(const Capability& capability);
    void deferredStart();
    void startShortcuts();

    Shell* shell_ = nullptr;
    std::ostream* err_ = nullptr;
    std::unique_ptr<DesktopSession> session_;
    std::string display_;
    std::unique_ptr<GlobalShortcuts> keyGrabs_;
    std::unique_ptr<ShortcutService> shortcuts_;
    std::function<void()> onQuit_;
    Observable<bool>::Subscription activeWatch_;
    bool missingReported_ = false;
    bool started_ = false;
    bool shutDown_ = false;
    Lifetime life_;
};

}  // namespace tarvo
