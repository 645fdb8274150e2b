#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "gestures/swipe_monitor.h"

namespace tarvo {
namespace {

// The deltas as C's "%f" prints them in the C locale: six decimals, a point,
// no grouping. snprintf would follow the user's locale once the GUI sets it
// (a comma in German or French), and log readers expect one format.
std::string swipeMessage(double dx, double dy) {
    const auto fixed = [](double v) {
        std::array<char, 400> buffer{};  // a double in fixed notation needs at most 317
        const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v,
                                                std::chars_format::fixed, 6);
        return error == std::errc{} ? std::string(buffer.data(), end) : std::string("nan");
    };
    return "Swipe dx=" + fixed(dx) + " dy=" + fixed(dy);
}

}  // namespace

bool SwipeMonitor::handleScroll(const TapEvent& event) {
    // Momentum is the coasting after the fingers lift: it belongs to the
    // swipe before it, if that one was ours.
    if (event.momentumPhase != 0) return swallowMomentum_;
    switch (event.scrollPhase) {
        case ScrollPhase::began:
            return scrollBegan(event);
        case ScrollPhase::changed:
            return scrollChanged(event);
        case ScrollPhase::ended:
            return scrollFinished(event, true);
        case ScrollPhase::cancelled:
            return scrollFinished(event, false);
        default:
            return false;
    }
}

bool SwipeMonitor::scrollBegan(const TapEvent& event) {
    swallowMomentum_ = false;
    const auto hit = titleBarHit(pointerLocation(event));
    if (!hit) return false;  // the scroll belongs to the application

    swipes_.advance();
    swipe_ = *hit;
    dx_ = 0;
    dy_ = 0;
    swapPartner_.reset();
    if (featureOn(Feature::swapWindows)) searchSwapPartner(*hit);
    assist_.dismiss();
    preview_.begin(hit->area, hit->frame);
    return true;
}

void SwipeMonitor::searchSwapPartner(const Hit& hit) {
    // As WindowSnapper::freeSideOf has it: a window further than a quarter
    // of the area from filling a side has no partner, and costs no search.
    if (!WindowSnapper::freeSide(hit.frame, hit.area,
                                 {hit.area.width() / 4, hit.area.height() / 4})) {
        return;
    }
    // Enumerating every application's windows is too slow for the event
    // path, and so is asking a window that does not plainly fill a side
    // for its size steps; the swipe goes on meanwhile and the partner joins
    // when found.
    struct Found {
        Element window;
        Rect frame;
        SnapPosition toward;
    };
    // The job reads the desktop only while the snapper (and so the desktop
    // behind it) lives; a shutdown waits for a search already running.
    scheduler_.background(
        Priority::userInteractive,
        [&snapper = snapper_, reads = snapper_.lifetime(), frame = hit.frame, area = hit.area,
         window = hit.window]() -> std::optional<Found> {
            const auto guard = reads.enter();
            if (!guard) return std::nullopt;
            const auto search = snapper.swapPartner(window, frame, area);
            if (!search.pair) return std::nullopt;
            return Found{search.pair->partner, search.pair->partnerFrame,
                         search.pair->side.position};
        },
        [this, swipe = Stamp(life_, swipes_)](std::optional<Found> found) {
            // Only good for the swipe that asked, while it is still going on:
            // the same window swiped again later is another swipe, maybe
            // from another place.
            if (!found || !swipe.current() || !swipe_) return;
            swapPartner_ = SwapPartner{found->window, found->frame, found->toward};
        });
}

bool SwipeMonitor::scrollChanged(const TapEvent& event) {
    if (!swipe_) return false;
    if (!event.convertible) return true;  // keep the swipe, skip the step
    // A delta that is not a number would poison the totals for the rest of
    // the swipe and make any movement, however short, snap.
    if (!std::isfinite(event.scrollingDeltaX) || !std::isfinite(event.scrollingDeltaY)) {
        return true;
    }
    dx_ += event.scrollingDeltaX;
    dy_ += event.scrollingDeltaY;
    if (const auto target = swipeTarget(event.directionInvertedFromDevice)) {
        preview_.show(target->frame, target->area);
    } else {
        preview_.show(std::nullopt, swipe_->area);
    }
    return true;
}

bool SwipeMonitor::scrollFinished(const TapEvent& event, bool ended) {
    if (!swipe_) return false;
    swallowMomentum_ = true;
    preview_.end();
    if (ended) {
        const bool inverted = event.convertible ? event.directionInvertedFromDevice : true;
        if (const auto target = swipeTarget(inverted)) {
            log_.info(swipeMessage(dx_, dy_));
            perform(*swipe_, *target);
        }
    }
    swipe_.reset();
    return true;
}

void SwipeMonitor::perform(const Hit& hit, const SwipeTarget& target) {
    if (const auto* snap = std::get_if<SnapAction>(&target.action)) {
        snapper_.snap(hit.window, snap->position, hit.area);
    } else if (const auto* swap = std::get_if<SwapAction>(&target.action)) {
        snapper_.swap(hit.window, swap->window);
    } else if (snapper_.frameOf(hit.window)) {
        // A throw keeps the window's place and size relative to the screen,
        // so no size step is remembered for it; a window that keeps a
        // larger size stays inside the new screen from its top-left corner.
        snapper_.throwTo(hit.window, target.frame);
    }
}

}  // namespace tarvo
