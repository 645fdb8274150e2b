#pragma once

#include <optional>

#include "core/geometry.h"
#include "windows/window_snapper.h"

namespace tarvo {

// What the gesture recognisers need of the snap preview. Frames and areas
// are in the accessibility space.
class PreviewController {
  public:
    virtual ~PreviewController() = default;
    // A gesture starts on a window with this frame, inside this visible area.
    virtual void begin(const Rect& area, const Rect& windowFrame) = 0;
    // The would-be target changed: a frame, or none for no target. `area` is
    // the visible area the gesture is now on, or none to keep the current one.
    virtual void show(std::optional<Rect> target, std::optional<Rect> area) = 0;
    virtual void end() = 0;
};

// What the gesture recognisers need of Snap Assist; WindowSnapper offers
// through the SnapAssistOffering base.
class AssistController : public SnapAssistOffering {
  public:
    void dismiss() override = 0;
};

}  // namespace tarvo
