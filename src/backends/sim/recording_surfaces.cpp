#include "backends/sim/recording_surfaces.h"

#include <utility>

namespace tarvo {
namespace {

const char* name(PreviewCall::Kind kind) {
    switch (kind) {
        case PreviewCall::Kind::panelFrame:
            return "panelFrame";
        case PreviewCall::Kind::boxFrame:
            return "boxFrame";
        case PreviewCall::Kind::boxOpacity:
            return "boxOpacity";
        case PreviewCall::Kind::fadeOut:
            return "fadeOut";
        case PreviewCall::Kind::orderFront:
            return "orderFront";
        case PreviewCall::Kind::orderOut:
            return "orderOut";
    }
    return "?";
}

const char* name(PickerCall::Kind kind) {
    switch (kind) {
        case PickerCall::Kind::open:
            return "open";
        case PickerCall::Kind::makeKeyAndOrderFront:
            return "makeKeyAndOrderFront";
        case PickerCall::Kind::fadeIn:
            return "fadeIn";
        case PickerCall::Kind::orderOut:
            return "orderOut";
    }
    return "?";
}

}  // namespace

std::ostream& operator<<(std::ostream& os, const PreviewCall& call) {
    os << name(call.kind);
    switch (call.kind) {
        case PreviewCall::Kind::panelFrame:
            return os << " " << call.frame;
        case PreviewCall::Kind::boxFrame:
            return os << " " << call.frame << (call.animated ? " animated" : " at once");
        case PreviewCall::Kind::boxOpacity:
            return os << " " << call.opacity << (call.animated ? " animated" : " at once");
        default:
            return os;
    }
}

std::ostream& operator<<(std::ostream& os, const PickerCall& call) {
    os << name(call.kind);
    if (call.kind == PickerCall::Kind::open) {
        os << " " << call.frame << " [";
        for (const SnapAssistItem& item : call.items) os << " " << item;
        os << " ]";
    }
    if (call.kind == PickerCall::Kind::fadeIn) os << " " << call.duration;
    return os;
}

// ---- RecordingPreviewSurface ----

void RecordingPreviewSurface::record(PreviewCall call) {
    calls_.push_back(call);
    if (listener_) listener_(calls_.back());
}

void RecordingPreviewSurface::setPanelFrame(const Rect& screenFrame) {
    panelFrame_ = screenFrame;
    record({.kind = PreviewCall::Kind::panelFrame, .frame = screenFrame});
}

void RecordingPreviewSurface::setBoxFrame(const Rect& panelFrame, bool animated) {
    boxFrame_ = panelFrame;
    record({.kind = PreviewCall::Kind::boxFrame, .frame = panelFrame, .animated = animated});
}

void RecordingPreviewSurface::setBoxOpacity(double opacity, bool animated) {
    boxOpacity_ = opacity;
    record({.kind = PreviewCall::Kind::boxOpacity, .opacity = opacity, .animated = animated});
}

void RecordingPreviewSurface::fadeOut(std::function<void()> completion) {
    boxOpacity_ = 0;
    ++pendingFades_;
    record({.kind = PreviewCall::Kind::fadeOut});
    scheduler_.after(transitionDuration,
                     [life = life_.ticket(), this, completion = std::move(completion)] {
                         if (!life.alive()) return;
                         --pendingFades_;
                         if (completion) completion();
                     });
}

void RecordingPreviewSurface::orderFront() {
    onScreen_ = true;
    record({.kind = PreviewCall::Kind::orderFront});
}

void RecordingPreviewSurface::orderOut() {
    onScreen_ = false;
    record({.kind = PreviewCall::Kind::orderOut});
}

// ---- RecordingPickerSurface ----

void RecordingPickerSurface::record(PickerCall call) {
    calls_.push_back(std::move(call));
    if (listener_) listener_(calls_.back());
}

void RecordingPickerSurface::open(const Rect& screenFrame, std::vector<SnapAssistItem> items,
                                  PickerCallbacks callbacks) {
    open_ = Open{screenFrame, items, std::move(callbacks)};
    key_ = false;
    record({.kind = PickerCall::Kind::open, .frame = screenFrame, .items = std::move(items)});
}

void RecordingPickerSurface::makeKeyAndOrderFront() {
    key_ = open_.has_value();
    record({.kind = PickerCall::Kind::makeKeyAndOrderFront});
}

void RecordingPickerSurface::fadeIn(double duration) {
    record({.kind = PickerCall::Kind::fadeIn, .duration = duration});
}

void RecordingPickerSurface::orderOut() {
    open_.reset();
    key_ = false;
    record({.kind = PickerCall::Kind::orderOut});
}

std::vector<SnapAssistItem> RecordingPickerSurface::items() const {
    return open_ ? open_->items : std::vector<SnapAssistItem>{};
}

std::optional<PickerCallbacks> RecordingPickerSurface::callbacks() const {
    if (!open_) return std::nullopt;
    return open_->callbacks;
}

// Each delivery calls a copy: the controller orders the picker out while
// handling it, which drops the stored callbacks.
bool RecordingPickerSurface::choose(std::size_t index) {
    if (!open_ || index >= open_->items.size()) return false;
    const auto choose = open_->callbacks.choose;
    const SnapAssistItem item = open_->items[index];
    if (choose) choose(item);
    return true;
}

bool RecordingPickerSurface::cancel() {
    if (!open_) return false;
    const auto cancel = open_->callbacks.cancel;
    if (cancel) cancel();
    return true;
}

bool RecordingPickerSurface::resignKey() {
    if (!open_) return false;
    key_ = false;
    const auto resign = open_->callbacks.resignKey;
    if (resign) resign();
    return true;
}

}  // namespace tarvo
