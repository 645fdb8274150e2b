#pragma once

#include <optional>
#include <vector>

#include "core/geometry.h"

namespace tarvo {

// A display in screen space (origin at the bottom-left corner of the primary
// display, y growing upward). The visible frame leaves out panels and docks.
struct Display {
    Rect frame;
    Rect visibleFrame;
    bool operator==(const Display&) const = default;
};

// Between screen space and the accessibility space: both share x, and y is
// mirrored about the primary display's top edge. Its own inverse.
namespace ScreenSpace {
// The mirror line of these displays (primary first); 0 without displays.
inline double flipHeight(const std::vector<Display>& screens) {
    return screens.empty() ? 0 : screens.front().frame.maxY();
}
inline Rect flip(const Rect& rect, double height) {
    return {rect.minX(), height - rect.maxY(), rect.width(), rect.height()};
}
inline Point flip(Point point, double height) {
    return {point.x, height - point.y};
}
}  // namespace ScreenSpace

class Displays {
  public:
    virtual ~Displays() = default;
    // Primary display first. Read afresh every time: no caching.
    virtual std::vector<Display> screens() = 0;
    // The display the desktop considers current, if any.
    virtual std::optional<Display> mainScreen() = 0;
};

}  // namespace tarvo
