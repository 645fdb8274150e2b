#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "assist/controllers.h"
#include "assist/picker_surface.h"
#include "core/geometry.h"
#include "core/scheduler.h"
#include "core/snap_position.h"
#include "platform/accessibility.h"
#include "platform/workspace.h"
#include "windows/window_snapper.h"

namespace tarvo {

// After a window has been snapped to one side of its area, offers the other
// windows for the part left free and slides the chosen one in.
//
// One instance per process, made by the composition root; main queue only.
//
// Ownership and lifetime: the controller holds references to its
// collaborators and to its surface, which must all outlive it. The window
// list is gathered off the main queue by a job that uses only the snapper and
// the accessibility interface (never the controller), so those two must also
// outlive any job still queued; the composition root keeps them for the whole
// process. Every closure handed to the scheduler or the surface captures a
// weak token of the controller plus the generation it belongs to, and does
// nothing once the controller is gone or a dismissal has overtaken it. A
// controller destroyed with its picker up orders the picker out.
class SnapAssist final : public AssistController {
  public:
    using Item = SnapAssistItem;

    // At most this many windows are offered.
    static constexpr std::size_t maxItems = 12;
    // The picker keeps this far inside the free part on every side.
    static constexpr double inset = 8;

    SnapAssist(WindowSnapper& snapper, Accessibility& ax, Workspace& workspace,
               Scheduler& scheduler, PickerSurface& surface);
    ~SnapAssist() override;
    SnapAssist(const SnapAssist&) = delete;
    SnapAssist& operator=(const SnapAssist&) = delete;

    void offer(const Rect& freeFrame, SnapPosition side, const Element& excluded) override;
    void dismiss() override;

    // The candidates for an offer: the first `maxItems` standard windows of
    // the visible regular applications other than this one, leaving out
    // `excluded`. Titles are read for the kept windows only. Any thread.
    static std::vector<Item> gather(const WindowSnapper& snapper, Accessibility& ax,
                                    const Element& excluded);

    // Where a window chosen for `freeFrame` starts: just beyond the free part
    // on its screen-edge side, so that it slides in from that edge.
    static Rect startFrame(const Rect& freeFrame, SnapPosition side);

    // Incremented by every dismissal (and so by every offer).
    std::int64_t generation() const { return generation_; }
    bool isShown() const { return shown_; }

  private:
    void show(const Rect& freeFrame, std::vector<Item> items);
    void choose(const Item& item);

    WindowSnapper& snapper_;
    Accessibility& ax_;
    Workspace& workspace_;
    Scheduler& scheduler_;
    PickerSurface& surface_;

    Rect freeFrame_;
    SnapPosition freeSide_ = SnapPosition::right;
    bool shown_ = false;
    std::int64_t generation_ = 0;
    std::int64_t pickers_ = 0;  // pickers shown so far; the last one is the current one
    // Expires with this object; closures check it before touching `this`.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tarvo
