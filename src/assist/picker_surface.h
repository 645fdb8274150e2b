#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "platform/element.h"
#include "platform/workspace.h"

namespace tarvo {

// One window offered by Snap Assist.
struct SnapAssistItem {
    // Position in the offered list, from 0.
    std::int64_t id = 0;
    Element window;
    // The owner: its icon and name are shown, and it is activated when chosen.
    RunningApplication app;
    // The window's title, else the application's name, else empty.
    std::string title;

    bool operator==(const SnapAssistItem&) const = default;
};

std::ostream& operator<<(std::ostream& os, const SnapAssistItem& item);

// What a picker reports back to its controller.
struct PickerCallbacks {
    // The user clicked this item's tile. Taken by value: the controller closes
    // the picker (and so drops its items) while handling the choice.
    std::function<void(SnapAssistItem)> choose;
    // Escape while the picker is key.
    std::function<void()> cancel;
    // The picker lost keyboard focus (a click elsewhere).
    std::function<void()> resignKey;
};

// The Snap Assist picker panel: a borderless panel over the free part of a
// screen area, with one tile per item. The logic decides when and where; a
// surface builds, shows and removes the panel.
//
// A controller calls, in this order, `open`, `makeKeyAndOrderFront` and
// `fadeIn`, and later `orderOut`. At most one picker is open at a time; a
// controller orders the old one out before opening another.
//
// Callbacks: delivered on the main queue, only while the picker is open; once
// `orderOut` has been called none of them is called again (losing focus
// because of `orderOut` reports nothing). A callback may call `orderOut`, so a
// surface invokes a copy of the callback, never the stored one.
//
// Main queue only. The surface must outlive the controller that drives it.
class PickerSurface {
  public:
    static constexpr double fadeInDuration = 0.15;

    virtual ~PickerSurface() = default;

    // Builds a picker panel at this screen-space frame (origin bottom-left, y
    // up), fully transparent and not yet on screen, showing `items` in order.
    virtual void open(const Rect& screenFrame, std::vector<SnapAssistItem> items,
                      PickerCallbacks callbacks) = 0;
    // Puts the picker in front and gives it keyboard focus without activating
    // this program.
    virtual void makeKeyAndOrderFront() = 0;
    // Takes the picker from transparent to opaque over `duration` seconds.
    virtual void fadeIn(double duration) = 0;
    // Removes the picker at once, without fading, and drops its callbacks.
    virtual void orderOut() = 0;
};

}  // namespace tarvo
