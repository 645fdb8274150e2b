#include "app/resident/window_commands.h"

#include <algorithm>

namespace tarvo {
namespace {

// The window the command acts on, or why there is none (`verb`: what the
// command would have done to it).
std::optional<WindowSnapper::ActiveWindow> commandWindow(WindowSnapper& snapper,
                                                         const std::string& verb,
                                                         std::string& why) {
    // A command answers as soon as its move has started, so the next one
    // may come while that move still runs: it acts on where the move puts
    // the window (a second snap of the same half cycles, a swap finds the
    // half filled), not on a step on the way.
    snapper.finishMoves();
    const auto target = snapper.commandWindow();
    if (target.window) return target.window;
    switch (target.own) {
        case WindowSnapper::CommandWindow::Own::picker:
            why =
                "the active window is Tarvo's Snap Assist picker, and the window it was offered "
                "for cannot be read";
            break;
        case WindowSnapper::CommandWindow::Own::other:
            why = "the active window is one of Tarvo's own, and no other window to " + verb +
                  " was active before it";
            break;
        case WindowSnapper::CommandWindow::Own::no:
            why = "no active window to " + verb;
            break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> snapActiveWindow(WindowSnapper& snapper, SnapPosition position,
                                            Settled settled, Accepted accepted) {
    std::string why;
    const auto active = commandWindow(snapper, "snap", why);
    if (!active) return why;
    if (accepted) accepted();
    snapper.snap(active->window, position, active->area, std::move(settled));
    return std::nullopt;
}

std::optional<std::string> swapActiveWindow(WindowSnapper& snapper, Settled settled,
                                            Accepted accepted) {
    std::string why;
    const auto active = commandWindow(snapper, "swap", why);
    if (!active) return why;
    const auto search = snapper.swapPartner(active->window, active->frame, active->area);
    if (!search.pair) return WindowSnapper::describe(search.refusal, "the active window");
    if (accepted) accepted();
    snapper.swap(active->window, search.pair->partner, std::move(settled));
    return std::nullopt;
}

std::optional<std::string> throwActiveWindow(WindowSnapper& snapper, Settled settled,
                                             Accepted accepted, bool toRight) {
    std::string why;
    const auto active = commandWindow(snapper, "move", why);
    if (!active) return why;
    const std::vector<Rect> areas = snapper.visibleAreas();
    auto next = WindowSnapper::neighbor(active->area, toRight, areas);
    if (!next) {
        // From the last monitor that way, round to the first.
        const auto byX = [](const Rect& a, const Rect& b) { return a.midX() < b.midX(); };
        const auto first = toRight ? std::min_element(areas.begin(), areas.end(), byX)
                                   : std::max_element(areas.begin(), areas.end(), byX);
        if (first != areas.end() &&
            (toRight ? first->midX() < active->area.midX() : first->midX() > active->area.midX())) {
            next = *first;
        }
    }
    if (!next) return "there is no other monitor";
    const auto frame = WindowSnapper::map(active->frame, active->area, *next);
    if (!frame) return "the active window's screen has no size";
    if (accepted) accepted();
    snapper.throwTo(active->window, *frame, std::move(settled));
    return std::nullopt;
}

}  // namespace tarvo
