#include "ui/menu/panel_placement.h"

#include <algorithm>

namespace tarvo::menu {

QPointF panelOrigin(const QRectF& anchor, const QSizeF& panel, const QRectF& visible) {
    double x = anchor.center().x() - panel.width() / 2;
    if (x <= visible.left() + panelMargin) x = visible.left() + panelMargin;
    x = std::min(x, visible.right() - panel.width() - panelMargin);

    const double below = anchor.bottom() + panelGap;
    const double above = anchor.top() - panelGap - panel.height();
    const bool fitsBelow = below + panel.height() <= visible.bottom();
    const bool fitsAbove = above >= visible.top();
    const double y = !fitsBelow && fitsAbove ? above : below;
    return {x, y};
}

}  // namespace tarvo::menu
