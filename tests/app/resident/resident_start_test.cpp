// The resident program's start on the test desktop (Xvfb + openbox), on a
// main queue the test runs in virtual time: the order of the start, what a
// first start shows, the access request only after onboarding, the report
// of what the desktop lacks and the retry that ends it.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/resident/resident_program.h"
#include "backends/sim/forwarding_accessibility.h"
#include "backends/sim/recording_log.h"
#include "core/feature.h"
#include "core/memory_defaults.h"
#include "resident/recording_shell.h"
#include "x11/input/x_input_fixture.h"

namespace tarvo::testing {
namespace {

// The desktop's accessibility, passed through, except that the test can
// hold the capability back (as a window manager that is not there yet
// would) and count the access requests.
class WatchedAccessibility final : public ForwardingAccessibility {
  public:
    using ForwardingAccessibility::ForwardingAccessibility;
    std::optional<std::string> withheld;
    int requests = 0;

    Capability capability() override {
        if (withheld) return {withheld};
        return ForwardingAccessibility::capability();
    }
    Capability requestAccess() override {
        ++requests;
        return capability();
    }
};

class ResidentStart : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* why = x11::testing::missingTestDesktop()) GTEST_SKIP() << why;
    }

    void open() {
        std::string error;
        program =
            ResidentProgram::open({.shell = &shell,
                                   .log = &log,
                                   .err = &err,
                                   .display = {},
                                   .scheduler = &queue,
                                   .defaults = &defaults,
                                   .titleBarGuard = true,
                                   .routeAx = [this](x11::X11Desktop& desktop) -> Accessibility& {
                                       ax = std::make_unique<WatchedAccessibility>(desktop);
                                       ax->withheld = withheld;
                                       return *ax;
                                   }},
                                  error);
        ASSERT_TRUE(program) << error;
    }

    // Everything due on the main queue now: the turn after the start.
    void nextTurn() { queue.virtualTime().runDue(); }

    bool tapInstalled() { return program->active(); }

    x11::testing::PostedQueue queue;
    MemoryDefaults defaults;
    RecordingShell shell;
    RecordingLog log;
    std::ostringstream err;
    std::optional<std::string> withheld;
    std::unique_ptr<WatchedAccessibility> ax;
    std::unique_ptr<ResidentProgram> program;
};

TEST_F(ResidentStart, FirstStartShowsTheWelcomeAndAsksForNothing) {
    ASSERT_NO_FATAL_FAILURE(open());
    program->start();
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"language", "attach", "tray"}))
        << "the tray icon comes first";
    EXPECT_FALSE(tapInstalled()) << "the tap waits for the main queue's next turn";
    nextTurn();
    EXPECT_EQ(ax->requests, 0) << "the welcome window asks";
    EXPECT_TRUE(tapInstalled());
    EXPECT_EQ(shell.calls,
              (std::vector<std::string>{"language", "attach", "tray", "updater", "welcome"}));
    EXPECT_EQ(log.messages(), (std::vector<std::string>{"Event tap installed"}));
    EXPECT_EQ(err.str(), "");
}

TEST_F(ResidentStart, OnboardedStartsAskOnceAndShowNoWelcome) {
    struct Case {
        const char* name;
        std::optional<std::string> missing;
    };
    const Case cases[] = {
        {"with everything the desktop needs", std::nullopt},
        {"without a window manager", "no EWMH window manager is running"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        program.reset();
        shell.calls.clear();
        log.clear();
        err.str("");
        defaults.set(SettingKey::onboardingDone, true);
        withheld = c.missing;
        ASSERT_NO_FATAL_FAILURE(open());
        program->start();
        nextTurn();
        EXPECT_EQ(ax->requests, 1);
        EXPECT_EQ(tapInstalled(), !c.missing);
        std::vector<std::string> expected{"language", "attach", "tray"};
        if (c.missing) expected.push_back("capability: " + *c.missing);
        expected.push_back("updater");
        EXPECT_EQ(shell.calls, expected);
        if (c.missing) {
            EXPECT_NE(err.str().find(*c.missing), std::string::npos) << err.str();
            EXPECT_TRUE(log.messages().empty());
        } else {
            EXPECT_EQ(err.str(), "");
        }
    }
}

TEST_F(ResidentStart, WhatIsMissingIsSaidOnceAndTheRetryStartsTheGestures) {
    defaults.set(SettingKey::onboardingDone, true);
    withheld = "no EWMH window manager is running";
    ASSERT_NO_FATAL_FAILURE(open());
    program->start();
    nextTurn();
    for (int retry = 0; retry < 3; ++retry) {
        queue.virtualTime().advance(SwipeMonitor::retryInterval);
        EXPECT_FALSE(tapInstalled());
    }
    const std::string said = err.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    ax->withheld.reset();  // the window manager has started
    shell.calls.clear();
    queue.virtualTime().advance(SwipeMonitor::retryInterval);
    EXPECT_TRUE(tapInstalled());
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"capability: granted"}));
    EXPECT_EQ(log.messages(), (std::vector<std::string>{"Event tap installed"}));
    EXPECT_NE(err.str().find("gestures work"), std::string::npos) << err.str();
}

TEST_F(ResidentStart, ShutdownClosesTheInterfaceBeforeTheLogicAndQuitEndsIt) {
    ASSERT_NO_FATAL_FAILURE(open());
    bool quitted = false;
    program->setOnQuit([&] { quitted = true; });
    program->start();
    nextTurn();
    ASSERT_TRUE(shell.quit);
    shell.quit();  // the panel's Quit
    EXPECT_TRUE(quitted);
    EXPECT_FALSE(shell.attached);
    EXPECT_TRUE(program->isShutDown());
    EXPECT_EQ(program->snap(SnapPosition::left, [] {}), "Tarvo is quitting");
    // Nothing left behind runs after the shutdown.
    EXPECT_NO_FATAL_FAILURE(queue.virtualTime().advance(10));
}

}  // namespace
}  // namespace tarvo::testing
