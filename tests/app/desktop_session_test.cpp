// The real desktop's composition root on the test desktop (Xvfb + openbox):
// built, started, shut down and built again in one process.
#include "app/session/desktop_session.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "backends/sim/recording_log.h"
#include "backends/sim/recording_surfaces.h"
#include "backends/sim/virtual_scheduler.h"

namespace tarvo::testing {
namespace {

class DesktopSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (tests/x11/xvfb-session)";
    }

    std::unique_ptr<DesktopSession> open() {
        std::string error;
        auto session = DesktopSession::open(
            {.gestures = DesktopSession::Gestures{&log, &previewSurface, &pickerSurface},
             .display = {},
             .scheduler = nullptr,
             .defaults = nullptr,
             .titleBarGuard = true,
             .routeAx = nullptr},
            error);
        EXPECT_TRUE(session) << error;
        return session;
    }

    // The surfaces only record; their fades run in a clock of their own.
    VirtualScheduler surfaceClock;
    RecordingLog log;
    RecordingPreviewSurface previewSurface{surfaceClock};
    RecordingPickerSurface pickerSurface;
};

TEST_F(DesktopSessionTest, StartsShutsDownAndStartsAgain) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto session = open();
        ASSERT_TRUE(session);
        const Capability capability = session->capability();
        EXPECT_TRUE(capability.granted()) << capability.missing.value_or(Message{}).text();
        session->start();
        ASSERT_NE(session->engine().monitor(), nullptr);
        EXPECT_TRUE(session->engine().monitor()->tapInstalled()) << session->tap()->error();
        EXPECT_NE(session->titleBarGuard(), nullptr);
        session->shutdown();
        EXPECT_EQ(session->tap(), nullptr) << "input goes first";
        EXPECT_EQ(session->titleBarGuard(), nullptr);
        session->shutdown();  // a second shutdown, and the destructor's, do nothing
    }
    EXPECT_EQ(log.messages(),
              (std::vector<std::string>{"Event tap installed", "Event tap installed"}));
}

TEST_F(DesktopSessionTest, CommandSessionsReadNoInput) {
    std::string error;
    auto session = DesktopSession::open({}, error);
    ASSERT_TRUE(session) << error;
    session->start();
    EXPECT_EQ(session->tap(), nullptr);
    EXPECT_EQ(session->engine().monitor(), nullptr);
    EXPECT_FALSE(session->snapper().visibleAreas().empty());
}

TEST(DesktopSessionOpen, ANamedDisplayThatDoesNotExistIsAnError) {
    std::string error;
    DesktopSession::Options options;
    options.display = ":65000";
    auto session = DesktopSession::open(options, error);
    EXPECT_FALSE(session);
    EXPECT_NE(error.find(":65000"), std::string::npos) << error;
}

}  // namespace
}  // namespace tarvo::testing
