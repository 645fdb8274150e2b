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

class Displays {
  public:
    virtual ~Displays() = default;
    // Primary display first. Read afresh every time: no caching.
    virtual std::vector<Display> screens() = 0;
    // The display the desktop considers current, if any.
    virtual std::optional<Display> mainScreen() = 0;
};

}  // namespace tarvo
