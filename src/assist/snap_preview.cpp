#include "assist/snap_preview.h"

#include "core/feature.h"

namespace tarvo {

SnapPreview::SnapPreview(const WindowSnapper& snapper, Workspace& workspace,
                         const Defaults& defaults, Haptics& haptics, PreviewSurface& surface)
    : snapper_(snapper),
      workspace_(workspace),
      defaults_(defaults),
      haptics_(haptics),
      surface_(surface) {}

void SnapPreview::move(const Rect& frame, double opacity, bool animated) {
    // Reduced motion stops the slide, not the fade: the box jumps to its place
    // and still appears and disappears gently.
    const bool slide = animated && !workspace_.accessibilityDisplayShouldReduceMotion();
    const Rect inPanel = snapper_.flip(frame).offsetBy(-panelFrame_.minX(), -panelFrame_.minY());
    surface_.setBoxFrame(inPanel, slide);
    surface_.setBoxOpacity(opacity, animated);
}

void SnapPreview::placePanel(const Rect& area) {
    area_ = area;
    panelFrame_ = snapper_.flip(area);
    surface_.setPanelFrame(panelFrame_);
}

void SnapPreview::begin(const Rect& area, const Rect& windowFrame) {
    gestures_.advance();
    windowFrame_ = windowFrame;
    shown_.reset();
    placePanel(area);
    // The invisible box waits exactly on the window, so the first target
    // grows out of it.
    move(windowFrame, 0, false);
    surface_.orderFront();
}

void SnapPreview::show(std::optional<Rect> target, std::optional<Rect> area) {
    if (!target) {
        // Nothing was shown, so there is nothing to take back; the area stays
        // as it is too.
        if (!shown_) return;
        shown_.reset();
    } else {
        // The recognisers report the target at every input event; only a real
        // change restarts the slide and ticks.
        if (shown_ == target) return;
        shown_ = target;
        if (defaults_.boolForKey(Feature(Feature::haptics).rawValue())) {
            haptics_.performAlignmentTick();
        }
    }

    const Rect& place = target ? *target : windowFrame_;
    if (area && *area != area_) {
        // Another display: the box appears there from nothing instead of
        // sliding across the screens.
        placePanel(*area);
        move(place, 0, false);
    }
    move(place, target ? 1 : 0, true);
}

void SnapPreview::end() {
    shown_.reset();
    // The box fades where it is. A `begin` during the fade takes the panel
    // over, so the hide only happens if none came.
    surface_.fadeOut([this, gesture = Stamp(life_, gestures_)] {
        if (gesture.current()) surface_.orderOut();
    });
}

}  // namespace tarvo
