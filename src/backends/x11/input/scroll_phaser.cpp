#include "backends/x11/input/scroll_phaser.h"

#include <cmath>
#include <optional>

namespace tarvo::x11 {

struct ScrollPhaser::State {
    bool inStroke = false;
    // Bumped by every delta of a stroke and by its end, so an end timer armed
    // before the latest delta finds itself stale and does nothing.
    std::uint64_t generation = 0;
    // When the last touchpad delta came, stroke or tail.
    std::optional<double> lastDelta;
    // The stroke's latest pointer location and natural-scrolling flag, for
    // its closing event.
    Point location;
    bool inverted = false;
};

ScrollPhaser::ScrollPhaser(Scheduler& scheduler, Sink sink, Gaps gaps)
    : scheduler_(scheduler),
      sink_(std::move(sink)),
      gaps_(gaps),
      state_(std::make_shared<State>()) {}

ScrollPhaser::~ScrollPhaser() = default;

double ScrollPhaser::points(double units, double increment) {
    if (increment == 0 || !std::isfinite(increment) || !std::isfinite(units)) return 0;
    // Dividing by the signed increment also honours a driver that reverses
    // an axis by giving it a negative increment.
    const double clicks = units / increment;
    // X scrolls toward the end of a document with positive values; the
    // gesture logic expects negative deltas for that direction.
    return clicks == 0 ? 0 : -clicks * pointsPerIncrement;
}

bool ScrollPhaser::inStroke() const {
    return state_->inStroke;
}

TapEvent ScrollPhaser::event(std::int64_t phase, const ScrollSample& sample,
                             bool withDeltas) const {
    TapEvent e;
    e.type = TapEventType::scrollWheel;
    e.location = sample.location;
    e.scrollPhase = phase;
    e.momentumPhase = 0;
    if (withDeltas) {
        e.scrollingDeltaX = points(sample.horizontal, sample.horizontalIncrement);
        e.scrollingDeltaY = points(sample.vertical, sample.verticalIncrement);
    }
    e.directionInvertedFromDevice = sample.naturalScrolling;
    e.convertible = true;
    e.convertedType = TapEventType::scrollWheel;
    return e;
}

void ScrollPhaser::feed(const ScrollSample& sample) {
    if (points(sample.horizontal, sample.horizontalIncrement) == 0 &&
        points(sample.vertical, sample.verticalIncrement) == 0) {
        return;
    }
    if (!sample.touchpad || sample.emulated) {
        sink_(event(ScrollPhase::none, sample, true));
        return;
    }

    State& s = *state_;
    const double now = scheduler_.now();
    const bool quietBefore = !s.lastDelta || now - *s.lastDelta >= gaps_.begin;
    s.lastDelta = now;
    s.location = sample.location;
    s.inverted = sample.naturalScrolling;

    if (s.inStroke) {
        armEndTimer();
        sink_(event(ScrollPhase::changed, sample, true));
    } else if (quietBefore) {
        s.inStroke = true;
        armEndTimer();
        // The began event carries no delta: the logic starts counting from
        // zero at began, so the first movement goes into a changed event.
        sink_(event(ScrollPhase::began, sample, false));
        sink_(event(ScrollPhase::changed, sample, true));
    } else {
        sink_(event(ScrollPhase::none, sample, true));
    }
}

void ScrollPhaser::armEndTimer() {
    const std::uint64_t generation = ++state_->generation;
    scheduler_.after(gaps_.end, [this, weak = std::weak_ptr<State>(state_), generation] {
        const auto s = weak.lock();  // the phaser is gone when this is empty
        if (!s || s->generation != generation || !s->inStroke) return;
        s->inStroke = false;
        ++s->generation;
        ScrollSample closing;
        closing.location = s->location;
        closing.naturalScrolling = s->inverted;
        sink_(event(ScrollPhase::ended, closing, false));
    });
}

void ScrollPhaser::cancel() {
    State& s = *state_;
    if (!s.inStroke) return;
    s.inStroke = false;
    ++s.generation;
    s.lastDelta.reset();
    ScrollSample closing;
    closing.location = s.location;
    closing.naturalScrolling = s.inverted;
    sink_(event(ScrollPhase::cancelled, closing, false));
}

}  // namespace tarvo::x11
