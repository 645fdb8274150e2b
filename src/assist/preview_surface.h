#pragma once

#include <functional>

#include "core/geometry.h"

namespace tarvo {

// The overlay the snap preview draws on: one borderless, click-through panel
// over a visible area, holding one translucent rounded box. The logic decides
// where things go; a surface only puts them there.
//
// Geometry: the panel frame is in screen space (origin bottom-left, y up); the
// box frame is in the panel's own coordinates, origin at the panel's
// bottom-left corner, y up.
//
// "Animated" always means a transition over `transitionDuration` seconds with
// an ease-out curve, starting from wherever the box is at that moment (a
// change during a running transition retargets it). Not animated means the
// value applies at once and any running transition of that property stops.
//
// Main queue only. The surface must outlive the controller that drives it.
class PreviewSurface {
  public:
    static constexpr double transitionDuration = 0.18;

    virtual ~PreviewSurface() = default;

    // Moves the panel, without redrawing it; the box keeps its panel-local frame.
    virtual void setPanelFrame(const Rect& screenFrame) = 0;
    virtual void setBoxFrame(const Rect& panelFrame, bool animated) = 0;
    // 0 is invisible, 1 fully shown.
    virtual void setBoxOpacity(double opacity, bool animated) = 0;
    // Fades the box to opacity 0 (animated) and calls `completion` once on the
    // main queue when the fade is over, also when a later change took over the
    // box's opacity before then. The completion may run after the caller is
    // gone, so it must check that whatever it captured still exists.
    virtual void fadeOut(std::function<void()> completion) = 0;
    // Shows the panel in front of other windows without activating this
    // program or taking keyboard focus.
    virtual void orderFront() = 0;
    virtual void orderOut() = 0;
};

}  // namespace tarvo
