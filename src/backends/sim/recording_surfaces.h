#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "assist/picker_surface.h"
#include "assist/preview_surface.h"
#include "core/geometry.h"
#include "core/lifetime.h"
#include "core/scheduler.h"

namespace tarvo {

// Surfaces that draw nothing and write down every call, for logic tests and
// the replay tool. Main queue only, like the surfaces they stand in for.

// One call made to a preview surface.
struct PreviewCall {
    enum class Kind { panelFrame, boxFrame, boxOpacity, fadeOut, orderFront, orderOut };

    Kind kind = Kind::panelFrame;
    // panelFrame (screen space) and boxFrame (panel-local).
    Rect frame{};
    // boxOpacity.
    double opacity = 0;
    // boxFrame and boxOpacity.
    bool animated = false;

    bool operator==(const PreviewCall&) const = default;
};

std::ostream& operator<<(std::ostream& os, const PreviewCall& call);

// A preview surface on virtual time. A fade completes by itself
// `transitionDuration` after `fadeOut`, through the scheduler it was given:
// advancing a virtual scheduler is how a test or the replay runner lets a fade
// finish (or stops short of it). There is no other way to complete a fade,
// so there is one order of events only. Completions scheduled by a surface
// that is gone by then are dropped.
class RecordingPreviewSurface final : public PreviewSurface {
  public:
    explicit RecordingPreviewSurface(Scheduler& scheduler) : scheduler_(scheduler) {}

    void setPanelFrame(const Rect& screenFrame) override;
    void setBoxFrame(const Rect& panelFrame, bool animated) override;
    void setBoxOpacity(double opacity, bool animated) override;
    void fadeOut(std::function<void()> completion) override;
    void orderFront() override;
    void orderOut() override;

    const std::vector<PreviewCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // Called after each call has been recorded (the replay runner reports
    // from here).
    void setListener(std::function<void(const PreviewCall&)> listener) {
        listener_ = std::move(listener);
    }

    // Where the last calls left things (final values, not mid-transition).
    bool isOnScreen() const { return onScreen_; }
    const Rect& panelFrame() const { return panelFrame_; }
    const Rect& boxFrame() const { return boxFrame_; }
    double boxOpacity() const { return boxOpacity_; }
    // Fades whose completion has not run yet.
    int pendingFades() const { return pendingFades_; }

  private:
    void record(PreviewCall call);

    Scheduler& scheduler_;
    std::vector<PreviewCall> calls_;
    std::function<void(const PreviewCall&)> listener_;
    bool onScreen_ = false;
    Rect panelFrame_;
    Rect boxFrame_;
    double boxOpacity_ = 0;
    int pendingFades_ = 0;
    Lifetime life_;
};

// One call made to a picker surface.
struct PickerCall {
    enum class Kind { open, makeKeyAndOrderFront, fadeIn, orderOut };

    Kind kind = Kind::open;
    // open.
    Rect frame{};
    std::vector<SnapAssistItem> items{};
    // fadeIn.
    double duration = 0;

    bool operator==(const PickerCall&) const = default;
};

std::ostream& operator<<(std::ostream& os, const PickerCall& call);

// A picker surface that stands for the user too: `choose`, `cancel` and
// `resignKey` deliver what a click on a tile, Escape and a click elsewhere
// would, through the callbacks of the open picker. Each answers whether
// there was an open picker to deliver to.
class RecordingPickerSurface final : public PickerSurface {
  public:
    void open(const Rect& screenFrame, std::vector<SnapAssistItem> items,
              PickerCallbacks callbacks) override;
    void makeKeyAndOrderFront() override;
    void fadeIn(double duration) override;
    void orderOut() override;

    const std::vector<PickerCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    void setListener(std::function<void(const PickerCall&)> listener) {
        listener_ = std::move(listener);
    }

    // Opened and not yet ordered out.
    bool isOpen() const { return open_.has_value(); }
    // Open, in front and key.
    bool isKey() const { return open_ && key_; }
    // Of the open picker; empty / zero when none is open.
    Rect frame() const { return open_ ? open_->frame : Rect{}; }
    std::vector<SnapAssistItem> items() const;
    // The open picker's callbacks, for a test that plays a late report from
    // a picker after it has been replaced.
    std::optional<PickerCallbacks> callbacks() const;

    // False when no picker is open or `index` names no item.
    bool choose(std::size_t index);
    bool cancel();
    bool resignKey();

  private:
    struct Open {
        Rect frame;
        std::vector<SnapAssistItem> items;
        PickerCallbacks callbacks;
    };
    void record(PickerCall call);

    std::vector<PickerCall> calls_;
    std::function<void(const PickerCall&)> listener_;
    std::optional<Open> open_;
    bool key_ = false;
};

}  // namespace tarvo
