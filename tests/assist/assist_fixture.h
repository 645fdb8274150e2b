#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backends/sim/forwarding_accessibility.h"
#include "backends/sim/recording_surfaces.h"
#include "backends/sim/sim_session.h"
#include "core/feature.h"
#include "core/memory_defaults.h"
#include "platform/services.h"
#include "windows/window_snapper.h"

namespace tarvo::testing {

class CountingHaptics final : public Haptics {
  public:
    void performAlignmentTick() override { ++ticks; }
    int ticks = 0;
};

// The simulated desktop seen through an accessibility interface that notes
// every title read, so a test can tell which windows were asked.
class TitleCountingAccessibility final : public ForwardingAccessibility {
  public:
    using ForwardingAccessibility::ForwardingAccessibility;

    std::optional<std::string> title(const Element& e) override {
        titleReads.push_back(e);
        return ForwardingAccessibility::title(e);
    }
    std::vector<Element> titleReads;
};

// One 1440 x 900 display whose visible area is (0, 0, 1440, 875) in screen
// space and (0, 25, 1440, 875) in the accessibility space; no applications.
class AssistDesktopTest : public ::testing::Test {
  protected:
    static constexpr Pid own = 1;
    const Rect area{0, 25, 1440, 875};
    const Rect leftHalf{0, 25, 720, 875};
    const Rect rightHalf{720, 25, 720, 875};

    AssistDesktopTest() { desktop.setDisplays({{{0, 0, 1440, 900}, {0, 0, 1440, 875}}}); }

    SimSession session{own};
    SimDesktop& desktop = session.desktop;
    VirtualScheduler& scheduler = session.clock;
    MemoryDefaults& defaults = session.defaults;
    WindowSnapper& snapper = session.snapper();
};

}  // namespace tarvo::testing
