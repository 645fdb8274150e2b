#include <algorithm>
#include <cmath>

#include "windows/window_snapper.h"

namespace tarvo {
namespace {

bool close(double a, double b, double slack) {
    return std::abs(a - b) < slack;
}

// One axis of `slack`: the step a window sizes in, taken from what the
// desktop says it accepts for `wanted` and for one pixel less than that,
// counted only when the shortfall from `wanted` is less than that step.
// A window kept smaller by its maximum size, or larger by its minimum, is
// not where it was asked to be.
double stepSlack(double wanted, double accepted, double oneLess) {
    const double step = accepted - oneLess;
    const double shortfall = wanted - accepted;
    if (!std::isfinite(step) || !(step > WindowSnapper::tolerance) || shortfall < 0 ||
        !(shortfall < step)) {
        return WindowSnapper::tolerance;
    }
    return step;
}

bool within(const Rect& a, const Rect& b, Size slack) {
    return close(a.minX(), b.minX(), slack.width) && close(a.minY(), b.minY(), slack.height) &&
           close(a.width(), b.width(), slack.width) && close(a.height(), b.height(), slack.height);
}

}  // namespace

Size WindowSnapper::slack(const Element& window, Size wanted) const {
    const Size fallback{tolerance, tolerance};
    const Accessibility::Operation operation(ax_);
    const auto accepted = ax_.acceptedSize(window, wanted);
    if (!accepted) return fallback;
    const auto oneLess = ax_.acceptedSize(window, {accepted->width - 1, accepted->height - 1});
    if (!oneLess) return fallback;
    return {stepSlack(wanted.width, accepted->width, oneLess->width),
            stepSlack(wanted.height, accepted->height, oneLess->height)};
}

std::optional<FreeSide> WindowSnapper::freeSide(const Rect& f, const Rect& a, Size slack) {
    const double sx = slack.width;
    const double sy = slack.height;
    // Side by side: full height, not full width.
    if (close(f.minY(), a.minY(), sy) && close(f.height(), a.height(), sy) &&
        f.width() < a.width() - sx) {
        if (close(f.minX(), a.minX(), sx)) {
            return FreeSide{SnapPosition::right,
                            {f.maxX(), a.minY(), a.maxX() - f.maxX(), a.height()}};
        }
        if (close(f.maxX(), a.maxX(), sx)) {
            return FreeSide{SnapPosition::left,
                            {a.minX(), a.minY(), f.minX() - a.minX(), a.height()}};
        }
    }
    // One above the other: full width, not full height.
    if (close(f.minX(), a.minX(), sx) && close(f.width(), a.width(), sx) &&
        f.height() < a.height() - sy) {
        if (close(f.minY(), a.minY(), sy)) {
            return FreeSide{SnapPosition::bottom,
                            {a.minX(), f.maxY(), a.width(), a.maxY() - f.maxY()}};
        }
        if (close(f.maxY(), a.maxY(), sy)) {
            return FreeSide{SnapPosition::top,
                            {a.minX(), a.minY(), a.width(), f.minY() - a.minY()}};
        }
    }
    return std::nullopt;
}

std::optional<FreeSide> WindowSnapper::freeSideOf(const Element& window, const Rect& frame,
                                                  const Rect& area) const {
    // Most windows take any size: the desktop is asked only when the fixed
    // tolerance finds no side, and not for a window further than a quarter
    // of the area from filling one (no size step is that large).
    if (auto side = freeSide(frame, area)) return side;
    if (!freeSide(frame, area, {area.width() / 4, area.height() / 4})) return std::nullopt;
    const Size s = slack(window, area.size);
    if (s.width <= tolerance && s.height <= tolerance) return std::nullopt;
    return freeSide(frame, area, s);
}

std::optional<Element> WindowSnapper::windowFilling(const Rect& frame,
                                                    const Element& excluding) const {
    const Accessibility::Operation operation(ax_);
    for (const WindowEntry& entry : allWindows()) {
        if (entry.window == excluding) continue;
        const auto other = frameOf(entry.window);
        if (!other) continue;
        if (nearlyEqual(*other, frame)) return entry.window;
        // A window that sizes in steps may stop up to a step short of the
        // frame; one further off than half the frame is not there at all,
        // and is not asked about its steps.
        const Size half{frame.width() / 2, frame.height() / 2};
        if (!within(*other, frame, half)) continue;
        if (within(*other, frame, slack(entry.window, frame.size))) return entry.window;
    }
    return std::nullopt;
}

WindowSnapper::SwapSearch WindowSnapper::swapPartner(const Element& window, const Rect& frame,
                                                     const Rect& area) const {
    const Accessibility::Operation operation(ax_);
    SwapSearch search;
    const auto side = freeSideOf(window, frame, area);
    if (!side) return search;
    search.refusal = {SwapRefusal::Reason::noPartner, side};
    const auto partner = windowFilling(side->frame, window);
    const auto partnerFrame = partner ? frameOf(*partner) : std::nullopt;
    if (partnerFrame) search.pair = SwapPair{*side, *partner, *partnerFrame};
    return search;
}

std::string WindowSnapper::describe(const SwapRefusal& refusal, const std::string& name) {
    if (refusal.reason == SwapRefusal::Reason::noPartner && refusal.side) {
        return "no window fills the free " + std::string(refusal.side->position.name()) +
               " side next to " + name;
    }
    return name +
           " does not fill one side of its monitor, so no window sits beside it to swap with";
}

void WindowSnapper::swap(const Element& a, const Element& b, std::function<void()> settled) {
    const Accessibility::Operation operation(ax_);
    const auto fa = frameOf(a);
    const auto fb = frameOf(b);
    if (!fa || !fb) {
        if (settled) settled();
        return;
    }
    memory_.erase(a);
    memory_.erase(b);
    animate({{a, *fa, *fb}, {b, *fb, *fa}}, moveDuration, std::move(settled));
}

std::optional<Rect> WindowSnapper::neighbor(const Rect& area, bool toRight,
                                            const std::vector<Rect>& areas) {
    const double mid = area.midX();
    std::optional<Rect> best;
    double bestDistance = 0;
    for (const Rect& candidate : areas) {
        const double m = candidate.midX();
        if (toRight ? !(m > mid) : !(m < mid)) continue;
        const double distance = std::abs(m - mid);
        if (!best || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace tarvo
