#pragma once

#include <QPointer>
#include <memory>

#include "assist/picker_surface.h"
#include "platform/displays.h"
#include "ui/assist/snap_assist_view.h"
#include "ui/style/key_panel.h"

namespace tarvo::ui {

// The Snap Assist picker on the desktop: a `KeyPanel` over the free part of
// the screen holding a `SnapAssistView`, built anew for every offer and
// discarded when it closes. It takes the keyboard, so Escape reaches it; it
// reports Escape, losing the keyboard to another window, and the tile
// clicked.
//
// `displays` gives the logic's screen space, read at every placement; it
// must outlive the surface.
class SnapAssistPicker final : public PickerSurface {
  public:
    explicit SnapAssistPicker(Displays& displays);
    ~SnapAssistPicker() override;
    SnapAssistPicker(const SnapAssistPicker&) = delete;
    SnapAssistPicker& operator=(const SnapAssistPicker&) = delete;

    void open(const Rect& screenFrame, std::vector<SnapAssistItem> items,
              PickerCallbacks callbacks) override;
    void makeKeyAndOrderFront() override;
    void fadeIn(double duration) override;
    void orderOut() override;

    // The open panel and its view, null when none is open (tests, gallery).
    lumet::KeyPanel* panel() const { return panel_.data(); }
    SnapAssistView* view() const { return view_.data(); }

  private:
    Displays& displays_;
    QPointer<lumet::KeyPanel> panel_;
    QPointer<SnapAssistView> view_;
    PickerCallbacks callbacks_;
};

}  // namespace tarvo::ui
