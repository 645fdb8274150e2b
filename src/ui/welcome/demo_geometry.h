#pragma once

#include <array>

#include <QPointF>
#include <QRectF>

#include "core/snap_position.h"

namespace tarvo::ui {

// The gesture demo's script and picture as pure functions of time, so the
// view only draws what these say. Coordinates are the miniature screen's:
// origin top left, y down, 280 × 170 points.
namespace Demo {

inline constexpr QRectF screen{0, 0, 280, 170};
inline constexpr double restSeconds = 0.7;  // before the swipe
inline constexpr double snapSeconds = 0.4;  // the swipe's ease-out
inline constexpr double holdSeconds = 1.6;  // from the swipe to the next step
inline constexpr double stepSeconds = restSeconds + holdSeconds;
inline constexpr double fingerTravel = 40;

struct Step {
    SnapPosition position;
    QPointF direction;
    const char* caption;  // English; resolved when shown
};

const std::array<Step, 4>& steps();
inline constexpr double loopSeconds = stepSeconds * 4;  // 9.2

// Where the loop is after `elapsed` seconds: the step, and how far the
// window has gone from rest (0) to its snapped frame (1), eased; with
// reduced motion it jumps at once.
struct Moment {
    int step = 0;
    double progress = 0;
};
Moment at(double elapsed, bool reduceMotion);

// What is drawn at a moment: the miniature window, the point between the two
// fingers, and the fingers' opacity (they fade as the window snaps).
struct Frame {
    QRectF window;
    QPointF fingers;
    double fingerOpacity = 1;
};
Frame frame(const Moment& moment);

QRectF innerArea();      // the screen less 8 points on every side
QRectF restingWindow();  // the inner area less a fifth of it on every side

}  // namespace Demo

}  // namespace tarvo::ui
