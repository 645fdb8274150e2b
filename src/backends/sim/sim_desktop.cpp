#include "backends/sim/sim_desktop.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

// The simulated desktop's state: building and changing it from the test's
// side, finding things in it, and the record of what the logic did. The
// logic's view of it is in sim_accessibility.cpp and sim_workspace.cpp.

namespace tarvo {

namespace {

using Lock = std::lock_guard<std::mutex>;

// One dimension of a size write: requests a hair below a whole step count as
// the step, so a width computed as 2/3 of a display is not lost to rounding
// error in the last bit.
double constrain(double requested, double minimum, double increment) {
    const double base = std::max(minimum, 0.0);
    if (requested <= base) return base;
    if (!(increment > 0)) return requested;
    const double steps = std::floor((requested - base) / increment + 1e-9);
    return base + steps * increment;
}

}  // namespace

const char* name(SimWrite::Kind kind) {
    switch (kind) {
        case SimWrite::Kind::position:
            return "position";
        case SimWrite::Kind::size:
            return "size";
        case SimWrite::Kind::enhancedUserInterface:
            return "enhancedUserInterface";
        case SimWrite::Kind::raise:
            return "raise";
    }
    return "unknown";
}

std::ostream& operator<<(std::ostream& os, const SimWrite& w) {
    os << name(w.kind) << " " << w.element;
    if (!w.window.empty()) os << " '" << w.window << "'";
    switch (w.kind) {
        case SimWrite::Kind::position:
            os << " " << w.position;
            break;
        case SimWrite::Kind::size:
            os << " " << w.size;
            break;
        case SimWrite::Kind::enhancedUserInterface:
            os << " " << (w.on ? "on" : "off");
            break;
        case SimWrite::Kind::raise:
            break;
    }
    return os << (w.applied ? "" : " (not applied)");
}

SimDesktop::SimDesktop(Pid ownPid) : ownPid_(ownPid) {}

std::uint64_t SimDesktop::childNumber(std::uint64_t window, std::size_t index) {
    return (window << childShift) | (static_cast<std::uint64_t>(index) + 1);
}

Size SimDesktop::constrainedSize(Size requested, Size minimum, Size increments) {
    return {constrain(requested.width, minimum.width, increments.width),
            constrain(requested.height, minimum.height, increments.height)};
}

// ---- Lookup (callers hold the lock) ----

const SimApp* SimDesktop::findApp(Pid pid) const {
    const auto it =
        std::find_if(apps_.begin(), apps_.end(), [pid](const SimApp& a) { return a.pid == pid; });
    return it == apps_.end() ? nullptr : &*it;
}

SimApp* SimDesktop::findApp(Pid pid) {
    return const_cast<SimApp*>(std::as_const(*this).findApp(pid));
}

const SimDesktop::WindowRecord* SimDesktop::findWindow(const Element& element) const {
    if (element.kind != Element::Kind::window) return nullptr;
    const auto it = windows_.find(element.id);
    if (it == windows_.end() || it->second.state.app != element.pid) return nullptr;
    return &it->second;
}

SimDesktop::WindowRecord* SimDesktop::findWindow(const Element& element) {
    return const_cast<WindowRecord*>(std::as_const(*this).findWindow(element));
}

const SimDesktop::WindowRecord& SimDesktop::windowById(const std::string& id) const {
    const auto number = numbers_.find(id);
    if (number != numbers_.end()) {
        const auto it = windows_.find(number->second);
        if (it != windows_.end()) return it->second;
    }
    throw std::invalid_argument("no window '" + id + "'");
}

SimDesktop::WindowRecord& SimDesktop::windowById(const std::string& id) {
    return const_cast<WindowRecord&>(std::as_const(*this).windowById(id));
}

const SimDesktop::WindowRecord* SimDesktop::findChildOwner(const Element& element,
                                                           std::size_t& index) const {
    if (element.kind != Element::Kind::child || (element.id & childMask) == 0) return nullptr;
    const auto it = windows_.find(element.id >> childShift);
    if (it == windows_.end() || it->second.state.app != element.pid) return nullptr;
    index = static_cast<std::size_t>((element.id & childMask) - 1);
    if (index >= it->second.state.children.size()) return nullptr;
    return &it->second;
}

Rect SimDesktop::childRect(const SimWindow& window, const SimChild& child) {
    return child.absolute ? child.rect
                          : child.rect.offsetBy(window.frame.minX(), window.frame.minY());
}

void SimDesktop::bringToFront(std::uint64_t number) {
    const auto it = std::find(stacking_.begin(), stacking_.end(), number);
    if (it != stacking_.end()) std::rotate(stacking_.begin(), it, it + 1);
}

void SimDesktop::recordWrite(SimWrite write, const WindowRecord* target) {
    if (target != nullptr) {
        write.window = target->state.id;
    } else if (write.element.kind == Element::Kind::window) {
        // A removed window keeps its name in the record.
        const auto it = names_.find(write.element.id);
        if (it != names_.end() && it->second.second == write.element.pid) {
            write.window = it->second.first;
        }
    }
    writes_.push_back(std::move(write));
}

// ---- Building and changing the desktop ----

void SimDesktop::setOwnPid(Pid pid) {
    Lock lock(mutex_);
    ownPid_ = pid;
}

void SimDesktop::addApp(SimApp app) {
    Lock lock(mutex_);
    if (findApp(app.pid) != nullptr) {
        throw std::invalid_argument("duplicate application pid " + std::to_string(app.pid));
    }
    appWindows_[app.pid];
    apps_.push_back(std::move(app));
}

void SimDesktop::removeApp(Pid pid) {
    Lock lock(mutex_);
    const auto it =
        std::find_if(apps_.begin(), apps_.end(), [pid](const SimApp& a) { return a.pid == pid; });
    if (it == apps_.end()) {
        throw std::invalid_argument("no application " + std::to_string(pid));
    }
    for (const std::uint64_t number : appWindows_[pid]) {
        windows_.erase(number);
        std::erase(stacking_, number);
    }
    appWindows_.erase(pid);
    focused_.erase(pid);
    if (frontmost_ == pid) frontmost_.reset();
    apps_.erase(it);
}

void SimDesktop::editApp(Pid pid, const std::function<void(SimApp&)>& edit) {
    Lock lock(mutex_);
    SimApp* app = findApp(pid);
    if (app == nullptr) throw std::invalid_argument("no application " + std::to_string(pid));
    edit(*app);
    app->pid = pid;
}

Element SimDesktop::addWindow(SimWindow window) {
    Lock lock(mutex_);
    if (findApp(window.app) == nullptr) {
        throw std::invalid_argument("window '" + window.id + "' of unknown application " +
                                    std::to_string(window.app));
    }
    if (const auto it = numbers_.find(window.id);
        it != numbers_.end() && windows_.contains(it->second)) {
        throw std::invalid_argument("duplicate window id '" + window.id + "'");
    }
    if (window.children.size() >= childMask) {
        throw std::invalid_argument("too many children in window '" + window.id + "'");
    }
    const std::uint64_t number = nextNumber_++;
    const Pid pid = window.app;
    numbers_[window.id] = number;
    names_[number] = {window.id, pid};
    appWindows_[pid].push_back(number);
    stacking_.insert(stacking_.begin(), number);
    windows_.emplace(number, WindowRecord{number, std::move(window)});
    return Element::window(pid, number);
}

void SimDesktop::removeWindow(const std::string& id) {
    Lock lock(mutex_);
    const WindowRecord& record = windowById(id);
    const std::uint64_t number = record.number;
    const Pid pid = record.state.app;
    std::erase(appWindows_[pid], number);
    std::erase(stacking_, number);
    if (const auto it = focused_.find(pid); it != focused_.end() && it->second == number) {
        focused_.erase(it);
    }
    windows_.erase(number);
}

void SimDesktop::editWindow(const std::string& id, const std::function<void(SimWindow&)>& edit) {
    Lock lock(mutex_);
    WindowRecord& record = windowById(id);
    const Pid pid = record.state.app;
    edit(record.state);
    record.state.id = id;
    record.state.app = pid;
    if (record.state.children.size() >= childMask) {
        throw std::invalid_argument("too many children in window '" + id + "'");
    }
}

void SimDesktop::moveByUser(const std::string& id, Rect frame) {
    Lock lock(mutex_);
    windowById(id).state.frame = frame;
}

Element SimDesktop::windowElement(const std::string& id) const {
    Lock lock(mutex_);
    const auto it = numbers_.find(id);
    if (it == numbers_.end()) throw std::invalid_argument("no window '" + id + "'");
    return Element::window(names_.at(it->second).second, it->second);
}

std::optional<std::string> SimDesktop::windowId(const Element& element) const {
    if (element.kind != Element::Kind::window) return std::nullopt;
    Lock lock(mutex_);
    const auto it = names_.find(element.id);
    if (it == names_.end() || it->second.second != element.pid) return std::nullopt;
    return it->second.first;
}

Element SimDesktop::childElement(const std::string& windowId, std::size_t index) const {
    Lock lock(mutex_);
    const WindowRecord& record = windowById(windowId);
    if (index >= record.state.children.size()) {
        throw std::invalid_argument("window '" + windowId + "' has no child " +
                                    std::to_string(index));
    }
    return {Element::Kind::child, record.state.app, childNumber(record.number, index)};
}

SimWindow SimDesktop::windowState(const std::string& id) const {
    Lock lock(mutex_);
    return windowById(id).state;
}

Rect SimDesktop::frame(const std::string& id) const {
    Lock lock(mutex_);
    return windowById(id).state.frame;
}

std::vector<std::string> SimDesktop::stackingOrder() const {
    Lock lock(mutex_);
    std::vector<std::string> ids;
    ids.reserve(stacking_.size());
    for (const std::uint64_t number : stacking_) ids.push_back(windows_.at(number).state.id);
    return ids;
}

void SimDesktop::setStackingOrder(const std::vector<std::string>& frontToBack) {
    Lock lock(mutex_);
    std::vector<std::uint64_t> order;
    order.reserve(stacking_.size());
    for (const std::string& id : frontToBack) {
        const std::uint64_t number = windowById(id).number;
        if (std::find(order.begin(), order.end(), number) == order.end()) order.push_back(number);
    }
    for (const std::uint64_t number : stacking_) {
        if (std::find(order.begin(), order.end(), number) == order.end()) order.push_back(number);
    }
    stacking_ = std::move(order);
}

void SimDesktop::setFrontmost(std::optional<Pid> pid) {
    Lock lock(mutex_);
    if (pid && findApp(*pid) == nullptr) {
        throw std::invalid_argument("no application " + std::to_string(*pid));
    }
    frontmost_ = pid;
}

void SimDesktop::setFocusedWindow(Pid app, std::optional<std::string> windowId) {
    Lock lock(mutex_);
    if (findApp(app) == nullptr)
        throw std::invalid_argument("no application " + std::to_string(app));
    if (!windowId) {
        focused_.erase(app);
        return;
    }
    const WindowRecord& record = windowById(*windowId);
    if (record.state.app != app) {
        throw std::invalid_argument("window '" + *windowId + "' belongs to another application");
    }
    focused_[app] = record.number;
}

void SimDesktop::setDisplays(std::vector<Display> displays, std::optional<std::size_t> mainIndex) {
    Lock lock(mutex_);
    displays_ = std::move(displays);
    mainIndex_ = mainIndex;
}

void SimDesktop::setPointer(Point location) {
    Lock lock(mutex_);
    pointer_ = location;
}

Point SimDesktop::pointer() const {
    Lock lock(mutex_);
    return pointer_;
}

void SimDesktop::setReduceMotion(bool on) {
    Lock lock(mutex_);
    reduceMotion_ = on;
}

void SimDesktop::setTrusted(bool trusted) {
    Lock lock(mutex_);
    trusted_ = trusted;
}

// ---- What the logic did ----

std::vector<SimWrite> SimDesktop::writes() const {
    Lock lock(mutex_);
    return writes_;
}

std::vector<SimWrite> SimDesktop::writes(const std::string& windowId) const {
    Lock lock(mutex_);
    std::vector<SimWrite> result;
    std::copy_if(writes_.begin(), writes_.end(), std::back_inserter(result),
                 [&](const SimWrite& w) { return w.window == windowId; });
    return result;
}

void SimDesktop::clearWrites() {
    Lock lock(mutex_);
    writes_.clear();
}

std::vector<Pid> SimDesktop::activations() const {
    Lock lock(mutex_);
    return activations_;
}

int SimDesktop::accessRequests() const {
    Lock lock(mutex_);
    return accessRequests_;
}

int SimDesktop::accessPromptsShown() const {
    Lock lock(mutex_);
    return accessPromptsShown_;
}
}  // namespace tarvo
