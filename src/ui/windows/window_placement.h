#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QPointF>
#include <QRectF>

namespace tarvo::ui {

// A screen as placement sees it: its whole frame and the part that panels
// leave free, in the desktop's coordinates (y grows downward).
struct ScreenArea {
    QRectF frame;
    QRectF available;
};

// The height a window wants on a screen whose free part is `visibleHeight`
// high. `needed` is what its content measured when the window was made
// (absent: the window's current height). With a share, the window takes
// that share of the screen, or what its content needs when that is more and
// `growToFit` is set.
double wantedHeight(double visibleHeight, std::optional<double> needed, double currentHeight,
                    std::optional<double> heightShare, bool growToFit);

// Where a window goes when it is shown: on the first screen whose frame
// holds the pointer (else the primary one; with neither, nowhere), as high
// as it wants but no higher than the free part, keeping its width unless
// that exceeds the free width less a 40-point margin (no margin once the
// height leaves less than 40 points spare), centred on the free part.
std::optional<QRectF> placeWindow(const std::vector<ScreenArea>& screens,
                                  std::optional<std::size_t> primary, QPointF pointer,
                                  double currentWidth,
                                  const std::function<double(double visibleHeight)>& wanted);

}  // namespace tarvo::ui
