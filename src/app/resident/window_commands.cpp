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
    const auto search = snapper.swapPartner(active->window, active->frame, active->area);
    if (!search.pair) return WindowSnapper::describe(search.refusal, "the active window");
    if (accepted) accepted();
    snapper.swap(active->window, search.pair->partner, std::move(settled));
    return std::nullopt;
}

std::optional<std::string> throwActiveWindow(WindowSnapper& snapper, Settled settled,
                                             Accepted accepted) {
    const auto active = activeWindow(snapper);
    if (!active) return "no active window to move";
    const std::vector<Rect> areas = snapper.visibleAreas();
    auto next = WindowSnapper::neighbor(active->area, true, areas);
    if (!next) {
        // From the rightmost monitor, round to the leftmost.
        const auto leftmost =
            std::min_element(areas.begin(), areas.end(),
                             [](const Rect& a, const Rect& b) { return a.midX() < b.midX(); });
        if (leftmost != areas.end() && leftmost->midX() < active->area.midX()) next = *leftmost;
    }
    if (!next) return "there is no other monitor";
    const auto frame = WindowSnapper::map(active->frame, active->area, *next);
    if (!frame) return "the active window's screen has no size";
    if (accepted) accepted();
    snapper.throwTo(active->window, *frame, std::move(settled));
    return std::nullopt;
}

}  // namespace tarvo
