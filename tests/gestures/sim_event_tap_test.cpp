#include <gtest/gtest.h>

#include "backends/sim/recording_log.h"
#include "backends/sim/sim_event_tap.h"

namespace tarvo {
namespace {

TapEvent ofType(std::uint32_t type) {
    TapEvent e;
    e.type = type;
    return e;
}

TEST(SimEventTapHost, CreatedOnlyWhileTrustedAndDeliversToTheCallback) {
    SimDesktop desktop;
    SimEventTapHost host{desktop};
    int seen = 0;
    const auto callback = [&seen](const TapEvent& e) {
        ++seen;
        return e.type == TapEventType::scrollWheel ? TapDisposition::swallow : TapDisposition::pass;
    };
    desktop.setTrusted(false);
    EXPECT_FALSE(host.createTap(callback));
    EXPECT_EQ(host.deliver(ofType(TapEventType::scrollWheel)), TapDisposition::pass);
    EXPECT_EQ(seen, 0);

    desktop.setTrusted(true);
    host.setCreateFails(true);
    EXPECT_FALSE(host.createTap(callback));
    host.setCreateFails(false);
    EXPECT_TRUE(host.createTap(callback));
    EXPECT_EQ(host.createAttempts(), 3);
    EXPECT_EQ(host.deliver(ofType(TapEventType::scrollWheel)), TapDisposition::swallow);
    EXPECT_EQ(host.deliver(ofType(TapEventType::leftMouseDown)), TapDisposition::pass);
    EXPECT_EQ(seen, 2);
}

TEST(SimEventTapHost, PointerComesFromTheDesktop) {
    SimDesktop desktop;
    SimEventTapHost host{desktop};
    desktop.setPointer({12, 34});
    EXPECT_EQ(host.currentPointerLocation(), (Point{12, 34}));
    host.setPointerReadable(false);
    EXPECT_EQ(host.currentPointerLocation(), std::nullopt);
}

TEST(RecordingLog, KeepsMessagesInOrder) {
    RecordingLog log;
    log.info("one");
    log.info("two");
    EXPECT_EQ(log.messages(), (std::vector<std::string>{"one", "two"}));
    log.clear();
    EXPECT_TRUE(log.messages().empty());
    RecordingHaptics haptics;
    haptics.performAlignmentTick();
    haptics.performAlignmentTick();
    EXPECT_EQ(haptics.ticks(), 2);
}

}  // namespace
}  // namespace tarvo
