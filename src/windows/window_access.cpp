#include <cmath>

#include "windows/window_snapper.h"

namespace tarvo {

WindowSnapper::WindowSnapper(Accessibility& ax, Workspace& workspace, Displays& displays,
                             Scheduler& scheduler, const Defaults& defaults)
    : ax_(ax),
      workspace_(workspace),
      displays_(displays),
      scheduler_(scheduler),
      defaults_(defaults) {}

WindowSnapper::~WindowSnapper() {
    // Before any member goes: a background read still running finishes
    // first, and none starts after.
    life_.end();
}

std::optional<Element> WindowSnapper::frontmostApp() const {
    const auto app = workspace_.frontmostApplication();
    if (!app || app->pid == workspace_.ownPid()) return std::nullopt;
    return ax_.application(app->pid);
}

std::optional<Element> WindowSnapper::focusedWindow(const Element& app) const {
    return ax_.focusedWindow(app);
}

std::optional<Rect> WindowSnapper::frameOf(const Element& window) const {
    const Accessibility::Operation operation(ax_);
    const auto position = ax_.position(window);
    if (!position) return std::nullopt;
    const auto size = ax_.size(window);
    if (!size) return std::nullopt;
    return Rect{*position, *size};
}

std::optional<WindowSnapper::ActiveWindow> WindowSnapper::activeWindow() const {
    // A desktop that asks its server whether anything changed asks once for
    // all four reads, not once per read.
    const Accessibility::Operation operation(ax_);
    const auto app = frontmostApp();
    const auto window = app ? focusedWindow(*app) : std::nullopt;
    const auto frame = window ? frameOf(*window) : std::nullopt;
    const auto area = frame ? visibleArea(*frame) : std::nullopt;
    if (!area) return std::nullopt;
    return ActiveWindow{*window, *frame, *area};
}

WindowSnapper::CommandWindow WindowSnapper::commandWindow() {
    const Accessibility::Operation operation(ax_);
    // Both read before the picker closes: as it goes, the window manager
    // may leave no window active for a while.
    const std::optional<Element> offered = snapAssist_ ? snapAssist_->offeredFor() : std::nullopt;
    const auto frontmost = workspace_.frontmostApplication();
    if (snapAssist_) snapAssist_->dismiss();
    CommandWindow answer;
    std::optional<Element> window;
    if (frontmost && frontmost->pid != workspace_.ownPid()) {
        window = focusedWindow(ax_.application(frontmost->pid));
    } else if (offered) {
        // The picker has the keyboard, or has just lost it to nothing.
        answer.own = CommandWindow::Own::picker;
        window = offered;
    } else if (frontmost) {
        answer.own = CommandWindow::Own::other;
        window = lastCommandWindow_;
    }
    const auto frame = window ? frameOf(*window) : std::nullopt;
    const auto area = frame ? visibleArea(*frame) : std::nullopt;
    if (!area) return answer;
    lastCommandWindow_ = window;
    answer.window = ActiveWindow{*window, *frame, *area};
    return answer;
}

void WindowSnapper::setFrame(const Rect& frame, const Element& window) const {
    // A frame with a non-finite component cannot be expressed as a value for
    // the window; writing part of it would leave the window half-moved.
    if (!frame.isFinite()) return;
    const Accessibility::Operation operation(ax_);
    ax_.setSize(window, frame.size);
    ax_.setPosition(window, frame.origin);
    ax_.setSize(window, frame.size);
}

std::optional<Element> WindowSnapper::windowAt(Point point) const {
    // The desktop is asked in single precision, as the platform call takes it.
    const Point asked{static_cast<float>(point.x), static_cast<float>(point.y)};
    const Accessibility::Operation operation(ax_);
    const auto element = ax_.elementAt(asked);
    if (!element) return std::nullopt;
    const auto pid = ax_.pid(*element);
    if (!pid || *pid == workspace_.ownPid()) return std::nullopt;
    if (ax_.role(*element) == AXValue::windowRole) return element;
    return ax_.containingWindow(*element);
}

std::vector<Element> WindowSnapper::windows(const Element& app) const {
    std::vector<Element> kept;
    const Accessibility::Operation operation(ax_);
    const auto all = ax_.windows(app);
    if (!all) return kept;
    for (const Element& window : *all) {
        if (ax_.subrole(window) != AXValue::standardWindow) continue;
        if (ax_.minimized(window) == true) continue;
        kept.push_back(window);
    }
    return kept;
}

std::vector<WindowEntry> WindowSnapper::allWindows() const {
    std::vector<WindowEntry> entries;
    // One look at the desktop for the whole list, not one per window.
    const Accessibility::Operation operation(ax_);
    const Pid own = workspace_.ownPid();
    for (const RunningApplication& app : workspace_.runningApplications()) {
        if (app.activationPolicy != ActivationPolicy::regular || app.hidden || app.pid == own) {
            continue;
        }
        for (const Element& window : windows(ax_.application(app.pid))) {
            entries.push_back({window, app});
        }
    }
    return entries;
}

bool WindowSnapper::nearlyEqual(const Rect& a, const Rect& b) {
    return std::abs(a.minX() - b.minX()) < tolerance && std::abs(a.minY() - b.minY()) < tolerance &&
           std::abs(a.width() - b.width()) < tolerance &&
           std::abs(a.height() - b.height()) < tolerance;
}

}  // namespace tarvo
