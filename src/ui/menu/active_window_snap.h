#pragma once

#include <optional>

#include "core/snap_position.h"
#include "platform/element.h"
#include "windows/window_snapper.h"

namespace tarvo::menu {

// The window the menu's tiles act on: the focused window of the application
// that was active when the panel opened. The panel takes the keyboard, so
// once it is open the active window is the panel itself; the window is
// therefore taken before it opens.
class ActiveWindowSnap {
  public:
    // Reads the window a command acts on now (`WindowSnapper::commandWindow`:
    // the active window, or while the Snap Assist picker has the keyboard,
    // the window it was offered for) and closes the picker; none when there
    // is no such window.
    explicit ActiveWindowSnap(WindowSnapper& snapper);

    const std::optional<Element>& window() const { return window_; }
    // Snaps that window to the position, in the visible area of its screen;
    // nothing when there was none.
    void snap(SnapPosition position);

  private:
    WindowSnapper& snapper_;
    std::optional<Element> window_;
};

}  // namespace tarvo::menu
