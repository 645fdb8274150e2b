#include "backends/sim/sim_desktop.h"

#include <cmath>

// The simulated desktop as the logic sees it through Accessibility: reads
// answer nullopt wherever a real desktop's would fail, and every write is
// recorded, applied or not.

namespace tarvo {

namespace {

using Lock = std::lock_guard<std::mutex>;

bool finite(Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}
bool finite(Size s) {
    return std::isfinite(s.width) && std::isfinite(s.height);
}

bool visible(const SimWindow& window, const SimApp& app) {
    return !app.hidden && window.minimized != true;
}

Capability simulatedCapability(bool trusted) {
    if (trusted) return {};
    return {"the simulated desktop does not let Tarvo control other windows"};
}

}  // namespace

// ---- Accessibility: reads ----

Element SimDesktop::application(Pid pid) {
    return Element::application(pid);
}

std::optional<Element> SimDesktop::elementAt(Point point) {
    Lock lock(mutex_);
    if (!trusted_) return std::nullopt;
    for (const std::uint64_t number : stacking_) {
        const SimWindow& window = windows_.at(number).state;
        const SimApp* app = findApp(window.app);
        if (app == nullptr || !visible(window, *app) || !window.frame.contains(point)) continue;
        // Children listed later are drawn over earlier ones.
        for (std::size_t i = window.children.size(); i-- > 0;) {
            if (childRect(window, window.children[i]).contains(point)) {
                return Element{Element::Kind::child, window.app, childNumber(number, i)};
            }
        }
        return Element::window(window.app, number);
    }
    return std::nullopt;
}

std::optional<Pid> SimDesktop::pid(const Element& element) {
    Lock lock(mutex_);
    if (!trusted_) return std::nullopt;
    switch (element.kind) {
        case Element::Kind::application:
            if (findApp(element.pid) != nullptr) return element.pid;
            return std::nullopt;
        case Element::Kind::window:
            if (findWindow(element) != nullptr) return element.pid;
            return std::nullopt;
        case Element::Kind::child: {
            std::size_t index = 0;
            if (findChildOwner(element, index) != nullptr) return element.pid;
            return std::nullopt;
        }
        case Element::Kind::systemWide:
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<Point> SimDesktop::position(const Element& element) {
    Lock lock(mutex_);
    if (!trusted_) return std::nullopt;
    if (const WindowRecord* w = findWindow(element)) {
        if (!w->state.readable) return std::nullopt;
        return w->state.frame.origin;
    }
    std::size_t index = 0;
    if (const WindowRecord* w = findChildOwner(element, index)) {
        return childRect(w->state, w->state.children[index]).origin;
    }
    return std::nullopt;
}

std::optional<Size> SimDesktop::size(const Element& element) {
    Lock lock(mutex_);
    if (!trusted_) return std::nullopt;
    if (const WindowRecord* w = findWindow(element)) {
        if (!w->state.readable) return std::nullopt;
        return w->state.frame.size;
    }
    std::size_t index = 0;
    if (const WindowRecord* w = findChildOwner(element, index)) {
        return childRect(w->state, w->state.children[index]).size;
    }
    return std::nullopt;
}

std::optional<Element> SimDesktop::focusedWindow(const Element& app) {
    Lock lock(mutex_);
    if (!trusted_ || app.kind != Element::Kind::application) return std::nullopt;
    const auto it = focused_.find(app.pid);
    if (it == focused_.end()) return std::nullopt;
    return Element::window(app.pid, it->second);
}

std::optional<std::vector<Element>> SimDesktop::windows(const Element& app) {
    Lock lock(mutex_);
    if (!trusted_ || app.kind != Element::Kind::application) return std::nullopt;
    const auto it = appWindows_.find(app.pid);
    if (it == appWindows_.end()) return std::nullopt;
    std::vector<Element> result;
    result.reserve(it->second.size());
    for (const std::uint64_t number : it->second)
        result.push_back(Element::window(app.pid, number));
    return result;
}

std::optional<std::string> SimDesktop::subrole(const Element& element) {
    Lock lock(mutex_);
    if (!trusted_) return std::nullopt;
    if (const WindowRecord* w = findWindow(element)) return w->state.subrole;
    return std::nullopt;
}

std::optional<bool> SimDesktop::minimized(const Element& window) {
    Lock lock(mutex_);
    if (!trusted_) return std::nullopt;
    if (const WindowRecord* w = findWindow(window)) return w->state.minimized;
    return std::nullopt;
}

std::optional<std::string> SimDesktop::role(const Element& element) {
    Lock lock(mutex_);
    if (!trusted_) return std::nullopt;
    if (findWindow(element) != nullptr) return std::string(AXValue::windowRole);
    std::size_t index = 0;
    if (const WindowRecord* w = findChildOwner(element, index)) {
        return w->state.children[index].role;
    }
    if (element.kind == Element::Kind::application && findApp(element.pid) != nullptr) {
        return std::string("AXApplication");
    }
    return std::nullopt;
}

std::optional<Element> SimDesktop::containingWindow(const Element& element) {
    Lock lock(mutex_);
    if (!trusted_) return std::nullopt;
    std::size_t index = 0;
    if (const WindowRecord* w = findChildOwner(element, index)) {
        if (!w->state.children[index].reportsWindow) return std::nullopt;
        return Element::window(w->state.app, w->number);
    }
    return std::nullopt;
}

std::optional<std::string> SimDesktop::title(const Element& element) {
    Lock lock(mutex_);
    if (!trusted_) return std::nullopt;
    if (const WindowRecord* w = findWindow(element)) return w->state.title;
    if (element.kind == Element::Kind::application) {
        if (const SimApp* app = findApp(element.pid)) return app->name;
    }
    return std::nullopt;
}

std::optional<bool> SimDesktop::enhancedUserInterface(const Element& app) {
    Lock lock(mutex_);
    if (!trusted_ || app.kind != Element::Kind::application) return std::nullopt;
    if (const SimApp* a = findApp(app.pid)) return a->enhancedUserInterface;
    return std::nullopt;
}

std::optional<Size> SimDesktop::acceptedSize(const Element& window, Size requested) {
    Lock lock(mutex_);
    const WindowRecord* w = findWindow(window);
    if (!trusted_ || w == nullptr || !w->state.readable || !w->state.announcesSize ||
        !finite(requested)) {
        return std::nullopt;
    }
    if (!w->state.writable) return w->state.frame.size;
    return constrainedSize(requested, w->state.minimumSize, w->state.sizeIncrements);
}

// ---- Accessibility: writes ----

void SimDesktop::setPosition(const Element& window, Point position) {
    Lock lock(mutex_);
    WindowRecord* w = findWindow(window);
    const bool applied = trusted_ && w != nullptr && w->state.writable && finite(position);
    if (applied) w->state.frame.origin = position;
    recordWrite({.kind = SimWrite::Kind::position,
                 .element = window,
                 .position = position,
                 .applied = applied},
                w);
}

void SimDesktop::setSize(const Element& window, Size size) {
    Lock lock(mutex_);
    WindowRecord* w = findWindow(window);
    const bool applied = trusted_ && w != nullptr && w->state.writable && finite(size);
    if (applied) {
        w->state.frame.size = constrainedSize(size, w->state.minimumSize, w->state.sizeIncrements);
    }
    recordWrite({.kind = SimWrite::Kind::size, .element = window, .size = size, .applied = applied},
                w);
}

void SimDesktop::setEnhancedUserInterface(const Element& app, bool on) {
    Lock lock(mutex_);
    SimApp* a = app.kind == Element::Kind::application ? findApp(app.pid) : nullptr;
    const bool applied = trusted_ && a != nullptr && a->enhancedUserInterface.has_value();
    if (applied) a->enhancedUserInterface = on;
    recordWrite({.kind = SimWrite::Kind::enhancedUserInterface,
                 .element = app,
                 .on = on,
                 .applied = applied},
                nullptr);
}

void SimDesktop::raise(const Element& window) {
    Lock lock(mutex_);
    WindowRecord* w = findWindow(window);
    const bool applied = trusted_ && w != nullptr;
    if (applied) {
        bringToFront(w->number);
        focused_[w->state.app] = w->number;
    }
    recordWrite({.kind = SimWrite::Kind::raise, .element = window, .applied = applied}, w);
}
Capability SimDesktop::capability() {
    Lock lock(mutex_);
    return simulatedCapability(trusted_);
}

Capability SimDesktop::requestAccess() {
    Lock lock(mutex_);
    ++accessRequests_;
    if (!trusted_) ++accessPromptsShown_;
    return simulatedCapability(trusted_);
}

}  // namespace tarvo
