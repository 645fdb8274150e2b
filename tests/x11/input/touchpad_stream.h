#pragma once

// Simulated touchpad scroll streams, for choosing and checking the silences
// the scroll phaser relies on. Deterministic for a given seed.
//
// The model: the device reports frames at a fixed rate between 60 and 120 Hz
// (drawn per device); each frame interval varies by up to ±20%, and 2% of
// frames are lost (the next comes one period later). The fingers follow
// minimum-jerk strokes (smooth start and stop, as human reaching movements
// do). A frame produces a scroll delta only when the finger position,
// rounded to the sensor's resolution (1 valuator unit), changed since the
// last delta: slow phases, turns and rests produce silence, as on a real
// touchpad, whose driver sends nothing while the fingers do not move.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "backends/sim/virtual_scheduler.h"
#include "backends/x11/input/scroll_phaser.h"

namespace tarvo::x11::simulated {

struct Delta {
    double time = 0;
    double units = 0;  // vertical valuator units; increment 15 per click
};

struct TouchpadModel {
    double minRate = 60;
    double maxRate = 120;
    double jitter = 0.2;
    double lostFrames = 0.02;
    double quantum = 1;
};

class TouchpadStream {
  public:
    explicit TouchpadStream(std::uint64_t seed, TouchpadModel model = {})
        : rng_(seed), model_(model) {
        period_ = 1 / uniform(model_.minRate, model_.maxRate);
    }

    double uniform(double a, double b) {
        return std::uniform_real_distribution<double>(a, b)(rng_);
    }
    double clock() const { return clock_; }
    const std::vector<Delta>& deltas() const { return deltas_; }

    // The fingers travel `distance` units in `duration` seconds.
    void stroke(double distance, double duration) {
        const double start = clock_, from = position_;
        for (;;) {
            clock_ += frameInterval();
            const double s = std::min(1.0, (clock_ - start) / duration);
            position_ = from + distance * s * s * s * (10 - 15 * s + 6 * s * s);
            const double sensed = std::round(position_ / model_.quantum) * model_.quantum;
            if (sensed != reported_) {
                deltas_.push_back({clock_, sensed - reported_});
                reported_ = sensed;
            }
            if (s >= 1) break;
        }
    }

    // The fingers stay still, or lift and come down again, for `seconds`:
    // frames pass without a delta.
    void still(double seconds) {
        const double end = clock_ + seconds;
        while (clock_ + period_ < end) clock_ += frameInterval();
    }

    // The longest silence between two deltas.
    double longestSilence() const {
        double longest = 0;
        for (std::size_t i = 1; i < deltas_.size(); ++i) {
            longest = std::max(longest, deltas_[i].time - deltas_[i - 1].time);
        }
        return longest;
    }

  private:
    double frameInterval() {
        double interval = period_ * (1 + uniform(-model_.jitter, model_.jitter));
        if (uniform(0, 1) < model_.lostFrames) interval += period_;
        return interval;
    }

    std::mt19937_64 rng_;
    TouchpadModel model_;
    double period_ = 0;
    double clock_ = 0;
    double position_ = 0;
    double reported_ = 0;
    std::vector<Delta> deltas_;
};

// The three kinds of movement the gaps must tell apart.
inline TouchpadStream straightStroke(std::uint64_t seed) {
    TouchpadStream t(seed);
    const double direction = t.uniform(0, 1) < 0.5 ? -1 : 1;
    t.stroke(direction * t.uniform(30, 300), t.uniform(0.12, 0.5));
    return t;
}

// Out and back without lifting: the fingers slow down, stop and turn.
inline TouchpadStream turningStroke(std::uint64_t seed) {
    TouchpadStream t(seed);
    const double distance = t.uniform(40, 300);
    t.stroke(distance, t.uniform(0.12, 0.4));
    t.stroke(-distance * t.uniform(0.5, 1.2), t.uniform(0.12, 0.4));
    return t;
}

// Two swipes the same way: the fingers stop, lift, come back and land again
// 0.1 to 0.4 seconds later.
inline TouchpadStream repeatedSwipes(std::uint64_t seed, std::size_t* firstOfSecond = nullptr) {
    TouchpadStream t(seed);
    const double direction = t.uniform(0, 1) < 0.5 ? -1 : 1;
    t.stroke(direction * t.uniform(30, 300), t.uniform(0.12, 0.5));
    const std::size_t split = t.deltas().size();
    t.still(t.uniform(0.1, 0.4));
    t.stroke(direction * t.uniform(30, 300), t.uniform(0.12, 0.5));
    if (firstOfSecond) *firstOfSecond = split;
    return t;
}

// What a phaser made of a stream.
struct Outcome {
    int began = 0;
    int ended = 0;
    int phaseless = 0;  // tails: deltas passed on outside any stroke
};

inline Outcome play(const std::vector<Delta>& deltas, ScrollPhaser::Gaps gaps) {
    VirtualScheduler scheduler;
    Outcome outcome;
    ScrollPhaser phaser(
        scheduler,
        [&outcome](const TapEvent& e) {
            if (e.scrollPhase == ScrollPhase::began) ++outcome.began;
            if (e.scrollPhase == ScrollPhase::ended) ++outcome.ended;
            if (e.scrollPhase == ScrollPhase::none) ++outcome.phaseless;
        },
        gaps);
    for (const Delta& d : deltas) {
        scheduler.advance(d.time - scheduler.now());
        ScrollSample sample;
        sample.vertical = d.units;
        sample.verticalIncrement = 15;
        sample.touchpad = true;
        phaser.feed(sample);
    }
    scheduler.advance(10);
    return outcome;
}

// One stroke, seen as one: it began once, ended once, and no delta of it
// was left outside.
inline bool seenAsOne(const Outcome& o) {
    return o.began == 1 && o.ended == 1 && o.phaseless == 0;
}

}  // namespace tarvo::x11::simulated
