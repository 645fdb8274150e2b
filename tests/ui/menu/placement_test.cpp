#include <gtest/gtest.h>

#include <string>

#include "ui/menu/panel_placement.h"

namespace tarvo::menu {
namespace {

struct Case {
    std::string name;
    QRectF anchor;
    QSizeF panel;
    QRectF visible;
    QPointF origin;
};

TEST(PanelPlacement, Table) {
    const QRectF screen(0, 0, 1440, 876);  // a 1440 x 900 screen over a 24 high bottom panel
    const QSizeF panel(352, 500);
    const Case cases[] = {
        // Centred under the icon, its top 6 below the icon's bottom.
        {"middle", {700, 0, 24, 24}, panel, screen, {536, 30}},
        // The right edge stays 8 inside the visible area.
        {"right end", {1410, 0, 24, 24}, panel, screen, {1440 - 352 - 8, 30}},
        // The left edge stays 8 inside it.
        {"left end", {4, 0, 24, 24}, panel, screen, {8, 30}},
        // Exactly on the left margin counts as reaching it.
        {"on the left margin", {8 + 176 - 12, 0, 24, 24}, panel, screen, {8, 30}},
        // Wider than the area less both margins: the right margin wins.
        {"too wide", {700, 0, 24, 24}, {1430, 300}, screen, {2, 30}},
        // A tray at the bottom: no room below the icon, so above it.
        {"bottom tray", {700, 880, 24, 20}, panel, screen, {536, 880 - 6 - 500}},
        // The tray cannot tell where its icon is: under the pointer.
        {"pointer", {300, 400, 0, 0}, panel, screen, {124, 406}},
        {"pointer at the right edge", {1439, 100, 0, 0}, panel, screen, {1080, 106}},
        // Room on neither side: below, as for a tray at the top.
        {"too tall", {700, 300, 24, 24}, {352, 900}, screen, {536, 330}},
        // A second screen to the right of the first.
        {"second screen", {1450, 0, 24, 24}, panel, {1440, 0, 1920, 1080}, {1448, 30}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(panelOrigin(c.anchor, c.panel, c.visible), c.origin) << c.name;
    }
}

}  // namespace
}  // namespace tarvo::menu
