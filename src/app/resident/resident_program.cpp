#include "app/resident/resident_program.h"

#include <ostream>

#include "app/resident/window_commands.h"
#include "backends/x11/input/key_grabs.h"
#include "core/feature.h"

namespace tarvo {

std::unique_ptr<ResidentProgram> ResidentProgram::open(Options options, std::string& error) {
    if (!options.shell || !options.log || !options.err) {
        error = "the resident program needs a shell, a log and a stream for its messages";
        return nullptr;
    }
    std::unique_ptr<ResidentProgram> program(new ResidentProgram());
    program->shell_ = options.shell;
    program->err_ = options.err;
    DesktopSession::Options session;
    session.gestures = DesktopSession::Gestures{options.log, &options.shell->previewSurface(),
                                                &options.shell->pickerSurface()};
    program->display_ = options.display;
    session.display = std::move(options.display);
    session.scheduler = options.scheduler;
    session.defaults = options.defaults;
    session.titleBarGuard = options.titleBarGuard;
    session.routeAx = std::move(options.routeAx);
    program->session_ = DesktopSession::open(std::move(session), error);
    if (!program->session_) return nullptr;
    return program;
}

ResidentProgram::~ResidentProgram() {
    shutdown();
}

void ResidentProgram::start() {
    if (started_ || shutDown_) return;
    started_ = true;
    Engine& engine = session_->engine();
    shell_->applyLanguage(engine.translator(), session_->defaults());
    startShortcuts();
    shell_->attach(ShellContext{
        .engine = engine,
        .defaults = session_->defaults(),
        .ax = session_->desktop(),
        .workspace = session_->desktop(),
        .displays = session_->desktop(),
        .scheduler = session_->scheduler(),
        .capability = [this] { return session_->capability(); },
        .quit = [this] { quit(); },
        .shortcuts = shortcuts_.get(),
    });
    // The tray icon first: it is what a user who started Tarvo waits for.
    // The title-bar guard, the access request (once onboarding is done) and
    // the tap with its retry (their connections and device queries take
    // tens of milliseconds on a busy desktop) follow on the main queue's
    // next turn.
    shell_->installTray();
    session_->scheduler().async([this, life = life_.ticket()] {
        if (life.alive()) deferredStart();
    });
}

void ResidentProgram::reportMissing(const Capability& capability) {
    // The tap can fail on a desktop that has everything (its own connection
    // was refused); its error is then the reason.
    const Message reason =
        capability.missing.value_or(session_->tap() && !session_->tap()->error().empty()
                                        ? Message{session_->tap()->error()}
                                        : Message{"the input tap could not be installed"});
    if (!missingReported_) {
        missingReported_ = true;
        *err_ << "tarvo: cannot arrange windows yet: " << reason.text()
              << "; Tarvo keeps trying and starts working once that changes\n";
    }
    shell_->showCapability(Capability{reason});
}

void ResidentProgram::deferredStart() {
    session_->start();
    SwipeMonitor& monitor = *session_->engine().monitor();
    if (!monitor.isActive().get()) {
        reportMissing(session_->capability());
        activeWatch_ = monitor.isActive().observe([this](bool active) {
            if (!active) return;
            if (missingReported_) *err_ << "tarvo: the desktop allows it now; gestures work\n";
            shell_->showCapability({});
            activeWatch_.reset();
        });
    }
    // A window manager that arranges a window dragged to an edge itself
    // acts on the same release as the drag to an edge: the user hears of it
    // once.
    if (auto note = session_->desktop().edgeDragConflict()) {
        *err_ << "tarvo: note: " << note->text() << "\n";
    }
    shell_->startUpdater();
    if (!session_->defaults().boolForKey(SettingKey::onboardingDone)) {
        if (const auto why = shell_->showWelcome()) *err_ << "tarvo: " << *why << "\n";
    }
}

void ResidentProgram::setOnLost(std::function<void()> onLost) {
    session_->setOnLost(std::move(onLost));
}

void ResidentProgram::quit() {
    shutdown();
    if (onQuit_) onQuit_();
}

void ResidentProgram::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    life_.end();
    activeWatch_.reset();
    // The interface's windows read the engine: they close first.
    if (started_) shell_->detach();
    // Input before the session: no press reaches a window command while it goes.
    shortcuts_.reset();
    keyGrabs_.reset();
    session_->shutdown();
}

bool ResidentProgram::active() const {
    if (shutDown_ || !session_) return false;
    const SwipeMonitor* monitor = session_->engine().monitor();
    return monitor && monitor->isActive().get();
}

std::optional<std::string> ResidentProgram::unavailable() {
    if (shutDown_) return "Tarvo is quitting";
    if (auto missing = session_->capability().missing) return missing->text();
    return std::nullopt;
}

std::optional<std::string> ResidentProgram::snap(SnapPosition position, Settled settled,
                                                 Accepted accepted) {
    if (auto why = unavailable()) return why;
    return snapActiveWindow(session_->snapper(), position, std::move(settled), std::move(accepted));
}

std::optional<std::string> ResidentProgram::swap(Settled settled, Accepted accepted) {
    if (auto why = unavailable()) return why;
    return swapActiveWindow(session_->snapper(), std::move(settled), std::move(accepted));
}

std::optional<std::string> ResidentProgram::throwToDisplay(Settled settled, Accepted accepted,
                                                           bool toRight) {
    if (auto why = unavailable()) return why;
    return throwActiveWindow(session_->snapper(), std::move(settled), std::move(accepted), toRight);
}

void ResidentProgram::startShortcuts() {
    auto grabs = std::make_unique<x11::KeyGrabs>(session_->scheduler(), display_);
    if (!grabs->start()) {
        *err_ << "tarvo: keyboard shortcuts are off: " << grabs->error() << "\n";
        return;
    }
    keyGrabs_ = std::move(grabs);
    shortcuts_ = std::make_unique<ShortcutService>(
        *keyGrabs_, session_->defaults(), [this](ShortcutAction action) { runShortcut(action); });
}

void ResidentProgram::runShortcut(ShortcutAction action) {
    std::optional<std::string> why;
    if (const auto position = action.position()) {
        why = snap(*position, nullptr);
    } else if (action == ShortcutAction::swap) {
        why = swap(nullptr);
    } else {
        why = throwToDisplay(nullptr, nullptr, action == ShortcutAction::throwRight);
    }
    if (why) *err_ << "tarvo: " << action.name() << ": " << *why << "\n";
}

}  // namespace tarvo
