#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "assist/controllers.h"
#include "assist/preview_surface.h"
#include "core/defaults.h"
#include "core/geometry.h"
#include "core/lifetime.h"
#include "platform/services.h"
#include "platform/workspace.h"
#include "windows/window_snapper.h"

namespace tarvo {

// Shows where a gesture would put a window: a translucent box that starts on
// the window's frame, slides and grows to each would-be target while fading
// in, slides back and fades when the target goes away, and fades out when the
// gesture ends. It never moves a window.
//
// One instance per process, made by the composition root; main queue only.
// It holds references to its collaborators, which must outlive it. The only
// closure it hands out (the fade completion of `end`) captures a weak token of
// this object and the generation of the moment, so a fade that finishes after
// the preview is gone, or after a newer `begin`, does nothing.
//
// Geometry given to it is in the accessibility space; the surface receives
// screen space (the panel) and panel-local coordinates (the box).
class SnapPreview final : public PreviewController {
  public:
    SnapPreview(const WindowSnapper& snapper, Workspace& workspace, const Defaults& defaults,
                Haptics& haptics, PreviewSurface& surface);
    SnapPreview(const SnapPreview&) = delete;
    SnapPreview& operator=(const SnapPreview&) = delete;

    void begin(const Rect& area, const Rect& windowFrame) override;
    void show(std::optional<Rect> target, std::optional<Rect> area) override;
    void end() override;

    // Counts `begin` calls; a fade that finishes under a newer value leaves
    // the panel up.
    Generation::Id generation() const { return gestures_.current(); }
    // The target on display, none while no target is shown.
    std::optional<Rect> shown() const { return shown_; }
    const Rect& area() const { return area_; }

  private:
    // Puts the box on `frame` with `opacity`. An animated move slides the box
    // (unless the user asked for reduced motion, then it jumps) and fades.
    void move(const Rect& frame, double opacity, bool animated);
    // Moves the panel over `area`, which becomes the current area.
    void placePanel(const Rect& area);

    const WindowSnapper& snapper_;
    Workspace& workspace_;
    const Defaults& defaults_;
    Haptics& haptics_;
    PreviewSurface& surface_;

    Rect windowFrame_;
    Rect area_;
    std::optional<Rect> shown_;
    Generation gestures_;  // one per begin
    // The panel's frame in screen space as last set; the box is placed
    // relative to it.
    Rect panelFrame_;
    Lifetime life_;
};

}  // namespace tarvo
