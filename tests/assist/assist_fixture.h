#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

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
class TitleCountingAccessibility final : public Accessibility {
  public:
    explicit TitleCountingAccessibility(SimDesktop& desktop) : d_(desktop) {}

    std::optional<std::string> title(const Element& e) override {
        titleReads.push_back(e);
        return d_.title(e);
    }
    std::vector<Element> titleReads;

    Element application(Pid pid) override { return d_.application(pid); }
    std::optional<Element> elementAt(Point p) override { return d_.elementAt(p); }
    std::optional<Pid> pid(const Element& e) override { return d_.pid(e); }
    std::optional<Point> position(const Element& e) override { return d_.position(e); }
    std::optional<Size> size(const Element& e) override { return d_.size(e); }
    std::optional<Element> focusedWindow(const Element& a) override { return d_.focusedWindow(a); }
    std::optional<std::vector<Element>> windows(const Element& a) override { return d_.windows(a); }
    std::optional<std::string> subrole(const Element& e) override { return d_.subrole(e); }
    std::optional<bool> minimized(const Element& w) override { return d_.minimized(w); }
    std::optional<std::string> role(const Element& e) override { return d_.role(e); }
    std::optional<Element> containingWindow(const Element& e) override {
        return d_.containingWindow(e);
    }
    std::optional<bool> enhancedUserInterface(const Element& a) override {
        return d_.enhancedUserInterface(a);
    }
    void setPosition(const Element& w, Point p) override { d_.setPosition(w, p); }
    void setSize(const Element& w, Size s) override { d_.setSize(w, s); }
    void setEnhancedUserInterface(const Element& a, bool on) override {
        d_.setEnhancedUserInterface(a, on);
    }
    void raise(const Element& w) override { d_.raise(w); }
    Capability capability() override { return d_.capability(); }
    Capability requestAccess() override { return d_.requestAccess(); }

  private:
    SimDesktop& d_;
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
