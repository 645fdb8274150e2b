#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "assist/controllers.h"
#include "assist/picker_surface.h"
#include "core/geometry.h"
#include "core/lifetime.h"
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
// list is gathered off the main queue by a job that never touches the
// controller: it reads through the snapper and the accessibility interface
// under the snapper's lifetime, so it does nothing once the snapper has
// ended and the snapper's end waits for it (the accessibility interface is
// the desktop behind the snapper, which outlives it). Every closure handed to
// the scheduler or the surface carries a stamp of the controller's lifetime
// and of the offer or picker it belongs to, and does nothing once the
// controller is gone or a dismissal has overtaken it. A controller destroyed
// with its picker up orders the picker out.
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
    std::optional<Element> offeredFor() const override;

    // The candidates for an offer: the first `maxItems` standard windows of
    // the visible regular applications other than this one, leaving out
    // `excluded`. Titles are read for the kept windows only. Any thread.
    static std::vector<Item> gather(const WindowSnapper& snapper, Accessibility& ax,
                                    const Element& excluded);

    // Where a window chosen for `freeFrame` starts: just beyond the free part
    // on its screen-edge side, so that it slides in from that edge.
    static Rect startFrame(const Rect& freeFrame, SnapPosition side);

    // Advanced by every dismissal (and so by every offer).
    Generation::Id generation() const { return offers_.current(); }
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
    // The window the shown picker was offered for.
    std::optional<Element> offeredFor_;
    bool shown_ = false;
    Generation offers_;
    Generation pickers_;  // the last picker shown is the current one
    Lifetime life_;
};

}  // namespace tarvo
