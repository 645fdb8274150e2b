#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/geometry.h"
#include "core/scheduler.h"
#include "platform/tap_event.h"

namespace tarvo::x11 {

// One step of smooth scrolling as XInput 2 reports it: the change of the
// device's scroll valuators, in valuator units, with the increment of each
// axis (the valuator distance the server counts as one wheel click).
// Positive values scroll right and down, as buttons 7 and 5 do.
struct ScrollSample {
    double horizontal = 0;
    double vertical = 0;
    double horizontalIncrement = 0;  // 0: the device has no such axis
    double verticalIncrement = 0;
    // The source is a touchpad: its stream is one gesture per stroke and
    // gets phases. Anything else (a wheel mouse) scrolls without phases.
    bool touchpad = false;
    // The server made the step up from a legacy wheel button, one click at a
    // time; such steps never get phases.
    bool emulated = false;
    // The device has natural scrolling on.
    bool naturalScrolling = false;
    // The pointer, accessibility space.
    Point location;
};

// Turns the scroll stream of X into scroll events with phases. X has no
// notion of a scroll gesture: a touchpad sends deltas while the fingers move
// and nothing when they stop or lift. The phaser infers the strokes from
// the silences in the stream:
//
//   - a touchpad delta after at least `beginGap` seconds of silence starts
//     a stroke: a `began` event (no delta) and a `changed` event with it;
//   - further deltas are `changed` events;
//   - `endGap` seconds without a delta end the stroke with `ended`;
//   - deltas that come after an end but before `beginGap` of silence are a
//     tail of the same movement (the fingers rested a moment and went on):
//     they are passed on without a phase, so one movement never acts twice.
//
// Wheel scrolling and emulated steps are passed on at once without a phase;
// they neither start nor end a stroke. The momentum phase is always 0: X
// reports no coasting of its own.
//
// Deltas are converted to points: one increment (one wheel click) is
// `pointsPerIncrement` points, and the signs follow the convention of the
// gesture logic (scrolling toward the end of a document is negative).
//
// Main queue only. Timers hold only a weak reference, so the phaser may be
// destroyed with a stroke in progress.
class ScrollPhaser {
  public:
    using Sink = std::function<void(const TapEvent&)>;

    struct Gaps {
        double begin;
        double end;
    };

    // The silences, measured on simulated touchpad streams (2000 of each
    // kind: see docs/x11-input.md and bench/scroll_phaser_bench.cpp). At
    // 60-120 Hz, with ±20% frame jitter and 2% lost frames, the longest
    // silence inside a straight stroke was 53 ms; where the fingers slow
    // down, stop and turn back it was 108 ms (99% under 90 ms); between two
    // swipes in quick succession it was never under 115 ms (99% over 138 ms).
    // An end gap of 120 ms splits none of these strokes and ends a stroke
    // 120 ms after the fingers stop (80 ms split 2.6% of the turns, 150 ms
    // merged 3.5% of the repeats). A begin gap of 150 ms keeps a movement
    // that paused just past the end gap from acting twice; it costs the
    // repeats whose fingers were back within 150 ms (3.5% of them), which a
    // second try recovers, where acting twice could not be undone.
    static constexpr double defaultEndGap = 0.12;
    static constexpr double defaultBeginGap = 0.15;
    static constexpr Gaps defaultGaps{defaultBeginGap, defaultEndGap};

    // One wheel click in points. With libinput's default scroll distance of
    // 15 units per click, where a unit is a pixel of pointer motion, one
    // point of a touchpad stroke is one pixel's worth of finger travel.
    static constexpr double pointsPerIncrement = 15;

    ScrollPhaser(Scheduler& scheduler, Sink sink, Gaps gaps = defaultGaps);
    ~ScrollPhaser();
    ScrollPhaser(const ScrollPhaser&) = delete;
    ScrollPhaser& operator=(const ScrollPhaser&) = delete;

    // Hands over one step; emits zero, one or two events through the sink.
    // A step with no movement on any axis is ignored.
    void feed(const ScrollSample& sample);
    // Ends a stroke in progress with `cancelled` (the device went away, the
    // connection was lost). Nothing happens between strokes.
    void cancel();

    bool inStroke() const;
    const Gaps& gaps() const { return gaps_; }

    // The precise delta in points of `units` on an axis with `increment`;
    // 0 when the axis has no usable increment.
    static double points(double units, double increment);

  private:
    struct State;

    void armEndTimer();
    TapEvent event(std::int64_t phase, const ScrollSample& sample, bool withDeltas) const;

    Scheduler& scheduler_;
    Sink sink_;
    Gaps gaps_;
    std::shared_ptr<State> state_;
};

}  // namespace tarvo::x11
