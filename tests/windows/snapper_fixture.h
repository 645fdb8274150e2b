#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/sim/sim_session.h"
#include "core/feature.h"
#include "windows/window_snapper.h"

namespace tarvo::testing {

struct Offer {
    Rect frame;
    SnapPosition side;
    Element excluded;
    bool operator==(const Offer&) const = default;
};

class RecordingOffers final : public SnapAssistOffering {
  public:
    void offer(const Rect& frame, SnapPosition side, const Element& excluded) override {
        offers.push_back({frame, side, excluded});
    }
    std::vector<Offer> offers;
};

// One 1440 x 900 display whose visible area, in accessibility space, is
// (0, 25, 1440, 875), and an editor application with two windows.
class SnapperTest : public ::testing::Test {
  protected:
    static constexpr Pid own = 1;
    static constexpr Pid editor = 100;
    static constexpr Pid viewer = 200;
    const Rect area{0, 25, 1440, 875};

    SnapperTest() {
        desktop.setDisplays({{{0, 0, 1440, 900}, {0, 0, 1440, 875}}});
        desktop.addApp({editor, "org.example.Editor", "Editor"});
        desktop.addApp({viewer, "org.example.Viewer", "Viewer"});
        w1 = desktop.addWindow({.id = "w1", .app = editor, .frame = {100, 100, 600, 400}});
        w2 = desktop.addWindow({.id = "w2", .app = viewer, .frame = {300, 200, 500, 300}});
        desktop.setFrontmost(editor);
        desktop.setFocusedWindow(editor, "w1");
        snapper.setSnapAssist(&offers);
    }

    // Snaps and lets the animation settle.
    Rect snapSettled(const Element& window, SnapPosition position) {
        snapper.snap(window, position, area);
        scheduler.advance(1);
        return *snapper.frameOf(window);
    }

    SimSession session{own};
    SimDesktop& desktop = session.desktop;
    VirtualScheduler& scheduler = session.clock;
    MemoryDefaults& defaults = session.defaults;
    // Offers after a snap come here instead of to Snap Assist.
    RecordingOffers offers;
    WindowSnapper& snapper = session.snapper();
    Element w1, w2;
};

}  // namespace tarvo::testing
