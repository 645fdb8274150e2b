#include "ui/windows/window_placement.h"

#include <algorithm>

namespace tarvo::ui {

namespace {

constexpr double margin = 40;

// The minimum edges belong to a screen, the maximum edges to its neighbour,
// so a pointer on a shared edge picks exactly one screen.
bool holds(const QRectF& frame, QPointF point) {
    return point.x() >= frame.left() && point.x() < frame.left() + frame.width() &&
           point.y() >= frame.top() && point.y() < frame.top() + frame.height();
}

}  // namespace

double wantedHeight(double visibleHeight, std::optional<double> needed, double currentHeight,
                    std::optional<double> heightShare, bool growToFit) {
    const double need = needed.value_or(currentHeight);
    if (!heightShare) return need;
    const double share = *heightShare * visibleHeight;
    return growToFit ? std::max(need, share) : share;
}

std::optional<QRectF> placeWindow(const std::vector<ScreenArea>& screens,
                                  std::optional<std::size_t> primary, QPointF pointer,
                                  double currentWidth,
                                  const std::function<double(double)>& wanted) {
    const ScreenArea* screen = nullptr;
    for (const auto& candidate : screens) {
        if (holds(candidate.frame, pointer)) {
            screen = &candidate;
            break;
        }
    }
    if (!screen && primary && *primary < screens.size()) screen = &screens[*primary];
    if (!screen) return std::nullopt;

    const QRectF& area = screen->available;
    const double visible = area.height();
    const double height = std::min(visible, wanted(visible));
    const double m = height <= visible - margin ? margin : 0;
    const double width = std::min(currentWidth, area.width() - m);
    const QPointF middle = area.center();
    return QRectF(middle.x() - width / 2, middle.y() - height / 2, width, height);
}

}  // namespace tarvo::ui
