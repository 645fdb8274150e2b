#include "app/resident/window_commands.h"

#include <algorithm>

namespace tarvo {
namespace {

std::optional<WindowSnapper::ActiveWindow> activeWindow(WindowSnapper& snapper) {
    // A command answers as soon as its move has started, so the next one
    // may come while that move still runs: it acts on where the move puts
    // the window (a second snap of the same half cycles, a swap finds the
    // half filled), not on a step on the way.
    snapper.finishMoves();
    return snapper.activeWindow();
}

}  // namespace

std::optional<std::string> snapActiveWindow(WindowSnapper& snapper, SnapPosition position,
                                            Settled settled, Accepted accepted) {
    const auto active = activeWindow(snapper);
    if (!active) return "no active window to snap";
    if (accepted) accepted();
    snapper.snap(active->window, position, active->area, std::move(settled));
    return std::nullopt;
}

std::optional<std::string> swapActiveWindow(WindowSnapper& snapper, Settled settled,
                                            Accepted accepted) {
    const auto active = activeWindow(snapper);
    if (!active) return "no active window to swap";
    const auto side = WindowSnapper::freeSide(active->frame, active->area);
    if (!side) return "the active window does not share its screen with a neighbour";
    const auto partner = snapper.windowFilling(side->frame, active->window);
    if (!partner) return "no window fills the free side of the active window";
    if (accepted) accepted();
    snapper.swap(active->window, *partner, std::move(settled));
    return std::nullopt;
}

std::optional<std::string> throwActiveWindow(WindowSnapper& snapper, Settled settled,
                                             Accepted accepted, bool toRight) {
    const auto active = activeWindow(snapper);
    if (!active) return "no active window to move";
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
