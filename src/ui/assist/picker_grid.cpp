#include "ui/assist/picker_grid.h"

#include <algorithm>
#include <cmath>

namespace tarvo::ui {

PickerGrid layoutPickerGrid(double width, std::size_t count) {
    PickerGrid grid;
    const double inner = std::max(0.0, width - 2 * PickerGrid::padding);
    const double perColumn = PickerGrid::minColumnWidth + PickerGrid::columnSpacing;
    // n columns need n * min + (n - 1) * spacing; a view too narrow for one
    // still gets one.
    grid.columns =
        std::max(1, static_cast<int>(std::floor((inner + PickerGrid::columnSpacing) / perColumn)));
    grid.columnWidth = (inner - PickerGrid::columnSpacing * (grid.columns - 1)) / grid.columns;
    grid.tiles.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto column = static_cast<double>(i % static_cast<std::size_t>(grid.columns));
        const auto row = static_cast<double>(i / static_cast<std::size_t>(grid.columns));
        const double x = PickerGrid::padding +
                         column * (grid.columnWidth + PickerGrid::columnSpacing) +
                         (grid.columnWidth - PickerGrid::tileWidth) / 2;
        const double y =
            PickerGrid::padding + row * (PickerGrid::tileHeight + PickerGrid::rowSpacing);
        grid.tiles.push_back({x, y, PickerGrid::tileWidth, PickerGrid::tileHeight});
    }
    const auto rows = static_cast<double>((count + static_cast<std::size_t>(grid.columns) - 1) /
                                          static_cast<std::size_t>(grid.columns));
    grid.contentHeight = 2 * PickerGrid::padding + rows * PickerGrid::tileHeight +
                         std::max(0.0, rows - 1) * PickerGrid::rowSpacing;
    return grid;
}

}  // namespace tarvo::ui
