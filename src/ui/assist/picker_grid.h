#pragma once

#include <cstddef>
#include <vector>

#include "core/geometry.h"

namespace tarvo::ui {

// Where the Snap Assist picker's tiles go: as many columns as fit at
// `minColumnWidth` or more, sharing the width equally; each fixed-size tile
// centred in its column; rows from the top, in the order of the items.
struct PickerGrid {
    static constexpr double minColumnWidth = 128;
    static constexpr double columnSpacing = 12;
    static constexpr double rowSpacing = 12;
    // Around the tiles, inside the scrolling area.
    static constexpr double padding = 4;
    static constexpr double tileWidth = 128;
    static constexpr double tileHeight = 120;

    int columns = 1;
    double columnWidth = 0;
    // One per item, in the grid's own coordinates (origin top-left, y down,
    // padding included).
    std::vector<Rect> tiles;
    // The height the tiles need, padding included; the grid scrolls when it
    // is taller than its view.
    double contentHeight = 0;
};

// The grid for `count` items in a view `width` wide.
PickerGrid layoutPickerGrid(double width, std::size_t count);

}  // namespace tarvo::ui
