// The start order every session shares: defaults registered at construction,
// the access request only once onboarding is done, the tap with its retry.
#include "engine/engine.h"

#include <gtest/gtest.h>

#include "backends/sim/sim_session.h"
#include "core/feature.h"

namespace tarvo::testing {
namespace {

TEST(EngineStart, DefaultsAreRegisteredBeforeAnythingReadsThem) {
    SimSession session;
    EXPECT_TRUE(session.defaults.boolForKey(Feature(Feature::snapAssist).rawValue()));
    EXPECT_EQ(session.defaults.doubleForKey(SettingKey::swipeDistance), 40);
    EXPECT_EQ(session.defaults.doubleForKey(SettingKey::throwDistance), 600);
    EXPECT_EQ(session.defaults.doubleForKey(SettingKey::titleBarHeight), 52);
}

TEST(EngineStart, AccessIsAskedForOnlyOnceOnboardingIsDone) {
    struct Case {
        const char* name;
        bool onboarded;
        bool trusted;
        int requests;
        int promptsShown;
        bool tapNow;
    };
    const Case cases[] = {
        {"first start", false, false, 0, 0, false},
        {"onboarded, access granted", true, true, 1, 0, true},
        {"onboarded, access withdrawn", true, false, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimSession session;
        session.desktop.setTrusted(c.trusted);
        session.defaults.set(SettingKey::onboardingDone, c.onboarded);
        session.engine().start();
        EXPECT_EQ(session.desktop.accessRequests(), c.requests);
        EXPECT_EQ(session.desktop.accessPromptsShown(), c.promptsShown);
        EXPECT_EQ(session.monitor().tapInstalled(), c.tapNow);
        // Without access the tap comes with the first retry after the grant.
        session.desktop.setTrusted(true);
        session.clock.advance(SwipeMonitor::retryInterval);
        EXPECT_TRUE(session.monitor().tapInstalled());
    }
}

TEST(EngineShutdown, LeavesNoLogicAndIsIdempotent) {
    SimSession session;
    session.desktop.setTrusted(false);
    session.engine().start();
    session.shutdown();
    EXPECT_EQ(session.engine().monitor(), nullptr);
    EXPECT_EQ(session.engine().assist(), nullptr);
    EXPECT_FALSE(session.tap.installed()) << "input goes first";
    session.shutdown();
    // The retry a start without access left behind finds its monitor gone.
    EXPECT_NO_FATAL_FAILURE(session.clock.advance(10));
}

}  // namespace
}  // namespace tarvo::testing
