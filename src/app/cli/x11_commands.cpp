#include "app/cli/x11_commands.h"

#include "app/cli/shortcut_listing.h"

#include "app/launch/resident_launcher.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/json/json_output.h"
#include "app/replay/replay.h"
#include "backends/sim/virtual_scheduler.h"
#include "backends/x11/x11_desktop.h"
#include "core/feature.h"
#include "core/memory_defaults.h"
#include "windows/window_snapper.h"

namespace tarvo::cli {
namespace {

// A command's session: window control alone, no input read, no animation,
// no event loop. The commands read no setting (a command has no size-step
// memory and no Snap Assist), so they leave the user's settings file alone.
// Nothing here loads Qt: a command is over in a few milliseconds, less than
// loading its libraries would take.
struct Session {
    MemoryDefaults defaults;
    // Nothing a command starts runs later: moves jump to their targets and
    // nothing is offered afterwards, so no time ever has to pass.
    VirtualScheduler scheduler;
    std::unique_ptr<x11::XConnection> connection;
    std::unique_ptr<x11::X11Desktop> desktop;
    std::unique_ptr<WindowSnapper> windowSnapper;

    bool open(const std::string& display, std::string& error) {
        Feature::registerDefaults(defaults);
        // A command offers no Snap Assist: no reading the frame for it.
        defaults.set(Feature(Feature::snapAssist).rawValue(), false);
        connection = x11::XConnection::open(display.empty() ? nullptr : display.c_str(), error);
        if (!connection) return false;
        desktop = std::make_unique<x11::X11Desktop>(*connection);
        // No animation: the window jumps to its target, and the command
        // leaves as soon as it is there.
        desktop->setReduceMotion(true);
        windowSnapper =
            std::make_unique<WindowSnapper>(*desktop, *desktop, *desktop, scheduler, defaults);
        return true;
    }
    WindowSnapper& snapper() { return *windowSnapper; }
    x11::X11Desktop& x() { return *desktop; }
};

std::string idText(xcb_window_t id) {
    return formatWindowId(static_cast<std::uint32_t>(id));
}

std::string rectText(const Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "%g,%g %gx%g", r.minX(), r.minY(), r.width(), r.height());
    return text;
}

std::string sizeText(Size s) {
    char text[48];
    std::snprintf(text, sizeof text, "%gx%g", s.width, s.height);
    return text;
}

// Whole pixels: X rounds every coordinate we send.
bool samePlace(const Rect& a, const Rect& b) {
    return std::abs(a.minX() - b.minX()) <= 1 && std::abs(a.minY() - b.minY()) <= 1 &&
           std::abs(a.width() - b.width()) <= 1 && std::abs(a.height() - b.height()) <= 1;
}

// The window the command acts on: the one asked for, or the active one,
// as long as it is a normal window the window manager manages.
std::optional<Element> resolve(Session& s, std::optional<std::uint32_t> asked, std::string& why) {
    xcb_window_t id = XCB_WINDOW_NONE;
    if (asked) {
        id = *asked;
    } else if (const auto active = s.x().activeWindow()) {
        id = *active;
    } else {
        why = "there is no active window";
        return std::nullopt;
    }
    switch (s.x().windowStatus(id)) {
        case x11::WindowStatus::normal:
            break;
        case x11::WindowStatus::gone:
            why = "there is no window " + idText(id);
            return std::nullopt;
        case x11::WindowStatus::unmanaged:
            why = "window " + idText(id) + " is not managed by the window manager";
            return std::nullopt;
        case x11::WindowStatus::notNormal:
            why = "window " + idText(id) +
                  " is not a normal window (it is a dialog, a panel or another special window)";
            return std::nullopt;
        case x11::WindowStatus::minimized:
            why = "window " + idText(id) + " is minimized";
            return std::nullopt;
    }
    const auto element = s.x().windowElement(id);
    if (!element) why = "there is no window " + idText(id);
    return element;
}

// Where one window was sent, in the accessibility space.
struct Placement {
    Element window;
    Rect before;
    Rect target;
};

// Sizes within one step of `wanted` that the client's hints allow.
bool acceptable(double got, double wanted, double minimum, double maximum, double step) {
    double nearest = std::max(wanted, minimum);
    if (maximum > 0) nearest = std::min(nearest, maximum);
    return std::abs(got - nearest) < std::max(1.0, step) + 0.5;
}

// Whether a frame of another size lies where the target pins it: inside the
// target's span when smaller, over all of it when larger.
bool aligned(double min, double length, double targetMin, double targetLength) {
    const double max = min + length;
    const double targetMax = targetMin + targetLength;
    if (length <= targetLength) return min >= targetMin - 1 && max <= targetMax + 1;
    return min <= targetMin + 1 && max >= targetMax - 1;
}

// Checks where a placed window really ended. Success at the target, or at
// the nearest frame the application accepts (with a note saying so).
Outcome check(Session& s, const Placement& p) {
    const auto id = static_cast<xcb_window_t>(p.window.id);
    const std::string name = "window " + idText(id);
    // Reading the frame waits until the window manager has dealt with the
    // moves, by its answer to a request sent after them. The monitors come
    // with the frame's answer.
    const auto after = s.snapper().frameOf(p.window);
    const Point origin = s.x().accessibilityOrigin();
    const auto root = [&](const Rect& r) { return r.offsetBy(origin.x, origin.y); };
    if (!after) {
        if (s.x().windowStatus(id) == x11::WindowStatus::gone) {
            return {failure, name + " was closed before it reached its place"};
        }
        return {failure, "cannot read where " + name + " ended"};
    }
    if (samePlace(*after, p.target)) return {success, {}};

    const auto report = s.x().reportWindow(id);
    const auto hints = s.x().sizeHints(id);
    Size decorations{};
    if (report && report->frame && report->client) {
        decorations = {report->frame->width() - report->client->width(),
                       report->frame->height() - report->client->height()};
    }
    const Size wanted{p.target.width() - decorations.width, p.target.height() - decorations.height};
    const Size got{after->width() - decorations.width, after->height() - decorations.height};
    if (hints && hints->minimum.width > 0 && hints->minimum == hints->maximum &&
        (std::abs(wanted.width - got.width) > 1 || std::abs(wanted.height - got.height) > 1)) {
        return {failure, name + " has a fixed size of " + sizeText(hints->minimum) +
                             " and cannot take " + sizeText(wanted)};
    }
    if (samePlace(*after, p.before)) {
        return {failure, "the window manager did not move " + name};
    }
    const x11::SizeHints h = hints.value_or(x11::SizeHints{});
    if (acceptable(got.width, wanted.width, h.minimum.width, h.maximum.width, h.increments.width) &&
        acceptable(got.height, wanted.height, h.minimum.height, h.maximum.height,
                   h.increments.height) &&
        aligned(after->minX(), after->width(), p.target.minX(), p.target.width()) &&
        aligned(after->minY(), after->height(), p.target.minY(), p.target.height())) {
        std::string why;
        if (h.increments.width > 1 || h.increments.height > 1) {
            why = "its application sizes it in steps of " + sizeText(h.increments);
        } else if (got.width > wanted.width + 1 || got.height > wanted.height + 1) {
            why = "its application keeps it at least " + sizeText(h.minimum);
        } else {
            why = "its application keeps it at most " + sizeText(h.maximum);
        }
        return {success, "note: " + name + " is at " + rectText(root(*after)) + " instead of " +
                             rectText(root(p.target)) + ": " + why};
    }
    return {failure, name + " ended at " + rectText(root(*after)) + " instead of " +
                         rectText(root(p.target))};
}

Outcome checkAll(Session& s, const std::vector<Placement>& placements) {
    Outcome outcome;
    for (const Placement& p : placements) {
        Outcome one = check(s, p);
        if (one.status != success || outcome.message.empty()) {
            if (one.status != success || outcome.status == success) {
                outcome.status = std::max(outcome.status, one.status);
                if (!one.message.empty()) outcome.message = one.message;
            }
        }
    }
    return outcome;
}

Outcome snap(Session& s, const Element& window, SnapPosition position, const Rect& current,
             const Rect& area) {
    // What `snap` does, with the target kept for the check and no second
    // read of the frame the caller has just read.
    const SnapTarget target = s.snapper().snapTarget(window, position, current, area);
    s.snapper().place(window, position, target.frame, area, std::nullopt, target.memory, nullptr);
    return checkAll(s, {{window, current, target.frame}});
}

Outcome swap(Session& s, const Element& window, const Rect& current, const Rect& area) {
    const std::string name = "window " + idText(static_cast<xcb_window_t>(window.id));
    const auto search = s.snapper().swapPartner(window, current, area);
    if (!search.pair) return {failure, WindowSnapper::describe(search.refusal, name)};
    const auto& partner = search.pair->partner;
    const Rect& partnerFrame = search.pair->partnerFrame;
    s.snapper().swap(window, partner);
    return checkAll(s, {{window, current, partnerFrame}, {partner, partnerFrame, current}});
}

Outcome toss(Session& s, const Element& window, std::optional<Direction> direction,
             const Rect& current, const Rect& area) {
    const std::string name = "window " + idText(static_cast<xcb_window_t>(window.id));
    const auto areas = s.snapper().visibleAreas();
    std::optional<Rect> neighbour;
    if (direction) {
        neighbour = WindowSnapper::neighbor(area, *direction == Direction::right, areas);
    } else {
        neighbour = WindowSnapper::neighbor(area, true, areas);
        if (!neighbour) neighbour = WindowSnapper::neighbor(area, false, areas);
    }
    if (!neighbour) {
        if (!direction) return {failure, "there is no other monitor to move " + name + " to"};
        return {failure, std::string("there is no monitor to the ") +
                             (*direction == Direction::right ? "right" : "left") + " of " + name};
    }
    const auto target = WindowSnapper::map(current, area, *neighbour);
    if (!target) return {failure, "the monitor of " + name + " has no usable area"};
    // As the long swipe does: no size step to remember on the new monitor.
    s.snapper().throwTo(window, *target);
    return checkAll(s, {{window, current, *target}});
}

nlohmann::json rectJson(const std::optional<Rect>& r) {
    if (!r) return nullptr;
    return nlohmann::json::array({r->minX(), r->minY(), r->width(), r->height()});
}

}  // namespace

int X11Commands::start() {
    return launch::startResident(err_);
}

int X11Commands::replay(const std::vector<std::string>& args) {
    return tarvo::replay::command(args, in_, out_, err_);
}

Outcome X11Commands::window(const WindowCommand& command) {
    Session s;
    std::string error;
    if (!s.open(display_, error)) return {failure, error};
    // The whole command is one operation: one look at the desktop before the
    // move and one after it, not one per fact.
    const Accessibility::Operation operation(s.x());
    // What the window manager lacks is the first reason whenever something
    // fails; asked only then, so a command that works makes no extra trips.
    const auto failed = [&s](std::string why) -> Outcome {
        if (auto gap = s.x().windowManagerGap()) return {failure, gap->text()};
        return {failure, std::move(why)};
    };
    const auto window = resolve(s, command.window, error);
    if (!window) return failed(error);
    const std::string name = "window " + idText(static_cast<xcb_window_t>(window->id));
    const auto current = s.snapper().frameOf(*window);
    if (!current) return {failure, "cannot read the frame of " + name};
    const auto area = s.snapper().visibleArea(*current);
    if (!area) return {failure, "no monitor shows " + name};

    Outcome outcome;
    switch (command.action) {
        case WindowCommand::Action::snap:
            outcome = snap(s, *window, command.position.value_or(SnapPosition::maximize), *current,
                           *area);
            break;
        case WindowCommand::Action::swap:
            outcome = swap(s, *window, *current, *area);
            break;
        case WindowCommand::Action::throwToDisplay:
            outcome = toss(s, *window, command.direction, *current, *area);
            break;
    }
    if (!s.x().connection().alive()) return {failure, "lost the connection to the X server"};
    if (outcome.status != success) return failed(outcome.message);
    return outcome;
}

int X11Commands::shortcuts(bool json, std::ostream& out, std::ostream&) {
    return listShortcuts(settingsFilePath(), json, out);
}

int X11Commands::windows(const WindowsOptions& options, std::ostream& out, std::ostream& err) {
    Session s;
    std::string error;
    if (!s.open(display_, error)) {
        err << "tarvo: " << error << "\n";
        return failure;
    }
    if (auto gap = s.x().windowManagerGap()) {
        err << "tarvo: " << gap->text() << "\n";
        return failure;
    }
    const auto monitors = s.x().reportMonitors();
    if (options.displays) {
        for (std::size_t i = 0; i < monitors.size(); ++i) {
            nlohmann::ordered_json line;
            line["monitor"] = i;
            line["name"] = monitors[i].name;
            line["primary"] = monitors[i].primary;
            line["frame"] = rectJson(monitors[i].frame);
            line["usable"] = rectJson(monitors[i].usable);
            out << jsonl::toJsonLine(line) << "\n";
        }
    }
    for (const x11::WindowReport& w : s.x().reportWindows()) {
        nlohmann::ordered_json line;
        line["id"] = idText(w.id);
        line["pid"] = w.pid ? nlohmann::json(*w.pid) : nlohmann::json(nullptr);
        line["app"] = w.app;
        line["title"] = w.title;
        if (!w.desktop) {
            line["desktop"] = nullptr;
        } else if (*w.desktop == 0xFFFFFFFFu) {
            line["desktop"] = -1;
        } else {
            line["desktop"] = *w.desktop;
        }
        line["monitor"] = nullptr;
        if (w.frame) {
            const Point centre{w.frame->midX(), w.frame->midY()};
            for (std::size_t i = 0; i < monitors.size(); ++i) {
                if (monitors[i].frame.contains(centre)) {
                    line["monitor"] = i;
                    break;
                }
            }
        }
        nlohmann::json state = nlohmann::json::array();
        if (w.minimized) state.push_back("minimized");
        if (w.maximized) state.push_back("maximized");
        if (w.fullscreen) state.push_back("fullscreen");
        line["state"] = state;
        line["frame"] = rectJson(w.frame);
        line["client"] = rectJson(w.client);
        out << jsonl::toJsonLine(line) << "\n";
    }
    if (!s.x().connection().alive()) {
        err << "tarvo: lost the connection to the X server\n";
        return failure;
    }
    return success;
}

}  // namespace tarvo::cli
