#include "assist/snap_assist.h"

#include <utility>

namespace tarvo {

std::ostream& operator<<(std::ostream& os, const SnapAssistItem& item) {
    return os << "Item{" << item.id << ", " << item.window << ", pid " << item.app.pid << ", \""
              << item.title << "\"}";
}

SnapAssist::SnapAssist(WindowSnapper& snapper, Accessibility& ax, Workspace& workspace,
                       Scheduler& scheduler, PickerSurface& surface)
    : snapper_(snapper), ax_(ax), workspace_(workspace), scheduler_(scheduler), surface_(surface) {}

SnapAssist::~SnapAssist() {
    life_.end();
    if (shown_) surface_.orderOut();
}

std::vector<SnapAssist::Item> SnapAssist::gather(const WindowSnapper& snapper, Accessibility& ax,
                                                 const Element& excluded) {
    std::vector<Item> items;
    const Accessibility::Operation operation(ax);
    for (WindowEntry& entry : snapper.allWindows()) {
        if (items.size() == maxItems) break;
        if (entry.window == excluded) continue;
        // Only the kept windows are asked for their titles.
        std::string title;
        if (auto read = ax.title(entry.window); read && !read->empty()) {
            title = std::move(*read);
        } else {
            title = entry.app.localizedName;
        }
        items.push_back({static_cast<std::int64_t>(items.size()), entry.window,
                         std::move(entry.app), std::move(title)});
    }
    return items;
}

Rect SnapAssist::startFrame(const Rect& freeFrame, SnapPosition side) {
    switch (side) {
        case SnapPosition::left:
            return freeFrame.offsetBy(-freeFrame.width(), 0);
        case SnapPosition::right:
            return freeFrame.offsetBy(freeFrame.width(), 0);
        case SnapPosition::top:
            return freeFrame.offsetBy(0, -freeFrame.height());
        default:
            return freeFrame.offsetBy(0, freeFrame.height());
    }
}

void SnapAssist::offer(const Rect& freeFrame, SnapPosition side, const Element& excluded) {
    dismiss();
    // The job must not touch the controller: it runs off the main queue and
    // may outlive it. It reads only while the snapper lives.
    scheduler_.background(
        Priority::userInitiated,
        [&snapper = snapper_, &ax = ax_, reads = snapper_.lifetime(), excluded] {
            const auto guard = reads.enter();
            return guard ? gather(snapper, ax, excluded) : std::vector<Item>{};
        },
        [this, offer = Stamp(life_, offers_), freeFrame, side, excluded](std::vector<Item> items) {
            // A dismissal, a new swipe or a newer offer came while gathering.
            if (!offer.current()) return;
            freeSide_ = side;
            offeredFor_ = excluded;
            show(freeFrame, std::move(items));
        });
}

void SnapAssist::show(const Rect& freeFrame, std::vector<Item> items) {
    if (items.empty()) return;
    freeFrame_ = freeFrame;
    const Rect panel = freeFrame.insetBy(inset, inset);
    if (panel.isEmpty()) return;  // a sliver too thin to hold a picker
    const Rect screenFrame = snapper_.flip(panel);

    // Each callback acts only while its own picker is the one on screen, so
    // a late report from a picker already closed or replaced cannot close its
    // successor or cancel a newer offer. A report that comes while the picker
    // is still being put up (losing focus on the way) finds nothing shown
    // yet and leaves it up and working, to be closed as usual.
    pickers_.advance();
    auto current = [this, picker = Stamp(life_, pickers_)] { return picker.current() && shown_; };
    PickerCallbacks callbacks{
        .choose =
            [current, this](Item item) {
                if (current()) choose(item);
            },
        .cancel =
            [current, this] {
                if (current()) dismiss();
            },
        .resignKey =
            [current, this] {
                if (current()) dismiss();
            },
    };
    surface_.open(screenFrame, std::move(items), std::move(callbacks));
    surface_.makeKeyAndOrderFront();
    surface_.fadeIn(PickerSurface::fadeInDuration);
    shown_ = true;
}

void SnapAssist::choose(const Item& item) {
    dismiss();
    // The window jumps just past the free part, forgets any snap it
    // remembered, and slides in. An unreadable frame skips the move only.
    const Accessibility::Operation operation(ax_);
    const Rect start = startFrame(freeFrame_, freeSide_);
    if (const auto area = snapper_.visibleArea(freeFrame_)) {
        snapper_.place(item.window, freeSide_, freeFrame_, *area, start, std::nullopt, nullptr);
    } else {
        snapper_.move(item.window, freeFrame_, start, std::nullopt, nullptr);
    }
    ax_.raise(item.window);
    workspace_.activate(item.app.pid);
}

std::optional<Element> SnapAssist::offeredFor() const {
    if (!shown_) return std::nullopt;
    return offeredFor_;
}

void SnapAssist::dismiss() {
    offers_.advance();
    if (!shown_) return;
    shown_ = false;
    surface_.orderOut();
}

}  // namespace tarvo
