#include "ui/menu/active_window_snap.h"

namespace tarvo::menu {

ActiveWindowSnap::ActiveWindowSnap(WindowSnapper& snapper) : snapper_(snapper) {
    if (const auto app = snapper_.frontmostApp()) window_ = snapper_.focusedWindow(*app);
}

void ActiveWindowSnap::snap(SnapPosition position) {
    if (window_) snapper_.snap(*window_, position);
}

}  // namespace tarvo::menu
