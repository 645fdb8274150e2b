#include "ui/menu/active_window_snap.h"

namespace tarvo::menu {

ActiveWindowSnap::ActiveWindowSnap(WindowSnapper& snapper) : snapper_(snapper) {
    // As the bus's commands take it: while the Snap Assist picker has the
    // keyboard, the window it was offered for.
    if (const auto target = snapper_.commandWindow(); target.window) {
        window_ = target.window->window;
    }
}

void ActiveWindowSnap::snap(SnapPosition position) {
    if (window_) snapper_.snap(*window_, position);
}

}  // namespace tarvo::menu
