#include "ui/assist/picker_grid.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace tarvo::ui {
namespace {

struct GridCase {
    const char* name;
    double width;
    std::size_t count;
    int columns;
    double columnWidth;
    // Tiles checked by index: {index, x, y}.
    std::vector<std::tuple<std::size_t, double, double>> tiles;
    double contentHeight;
};

// Widths are of the scrolling view; the tiles sit inside its 4-pixel padding.
const GridCase cases[] = {
    // One tile: the leading column of four, centred in that column.
    {"one item", 600, 1, 4, 139, {{0, 9.5, 4}}, 128},
    // Twelve in a picker over half of a 1440 × 900 display (720 − 2 × 8 inset
    // − 2 × 20 padding = 664): four columns, three rows.
    {"twelve items, half screen",
     664,
     12,
     4,
     155,
     {{0, 17.5, 4}, {3, 518.5, 4}, {4, 17.5, 136}, {11, 518.5, 268}},
     392},
    // Exactly three columns at the minimum width: no slack to centre in.
    {"three columns exactly", 416, 3, 3, 128, {{0, 4, 4}, {1, 144, 4}, {2, 284, 4}}, 128},
    // One pixel less: two wide columns.
    {"just short of three",
     415,
     3,
     2,
     197.5,
     {{1, 4 + 197.5 + 12 + 34.75, 4}, {2, 38.75, 136}},
     260},
    // Narrower than one tile: one column, the tile centred and overhanging.
    {"too narrow for a tile", 108, 2, 1, 100, {{0, -10, 4}, {1, -10, 136}}, 260},
    // A last row that is not full starts at the leading column.
    {"five in four columns", 600, 5, 4, 139, {{4, 9.5, 136}}, 260},
    {"nothing", 600, 0, 4, 139, {}, 8},
};

void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.name;
}

class PickerGridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(PickerGridTest, PlacesTiles) {
    const GridCase& c = GetParam();
    const PickerGrid grid = layoutPickerGrid(c.width, c.count);
    EXPECT_EQ(grid.columns, c.columns);
    EXPECT_DOUBLE_EQ(grid.columnWidth, c.columnWidth);
    ASSERT_EQ(grid.tiles.size(), c.count);
    for (const Rect& tile : grid.tiles) {
        EXPECT_EQ(tile.width(), 128);
        EXPECT_EQ(tile.height(), 120);
    }
    for (const auto& [index, x, y] : c.tiles) {
        EXPECT_DOUBLE_EQ(grid.tiles[index].minX(), x) << "tile " << index;
        EXPECT_DOUBLE_EQ(grid.tiles[index].minY(), y) << "tile " << index;
    }
    EXPECT_DOUBLE_EQ(grid.contentHeight, c.contentHeight);
}

INSTANTIATE_TEST_SUITE_P(Cases, PickerGridTest, ::testing::ValuesIn(cases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
});

TEST(PickerGridRulesTest, ColumnsNeverNarrowerThanTheMinimumWhenOneFits) {
    for (double width = 136; width < 2000; width += 7) {
        const PickerGrid grid = layoutPickerGrid(width, 12);
        EXPECT_GE(grid.columnWidth, PickerGrid::minColumnWidth) << width;
        // And one more column would not fit.
        const double inner = width - 2 * PickerGrid::padding;
        EXPECT_GT((grid.columns + 1) * PickerGrid::minColumnWidth +
                      grid.columns * PickerGrid::columnSpacing,
                  inner)
            << width;
    }
}

}  // namespace
}  // namespace tarvo::ui
