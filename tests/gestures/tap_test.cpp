#include "monitor_fixture.h"

namespace tarvo::testing {
namespace {

using TapDispatch = MonitorTest;

TEST_F(TapDispatch, InstallRetriesEveryTwoSecondsUntilAccessIsGranted) {
    desktop.setTrusted(false);
    std::vector<bool> seen;
    const auto subscription = monitor.isActive().observe([&](bool on) { seen.push_back(on); });

    monitor.installTap();
    scheduler.advance(61);
    EXPECT_FALSE(monitor.isActive().get());
    EXPECT_FALSE(host.installed());
    EXPECT_EQ(host.createAttempts(), 0);  // no attempt without permission
    EXPECT_EQ(scheduler.nextDue(), 62.0);
    EXPECT_TRUE(log.messages().empty());

    desktop.setTrusted(true);  // granted at 61 s
    scheduler.advance(0.5);
    EXPECT_FALSE(host.installed());
    scheduler.advance(0.5);
    EXPECT_TRUE(host.installed());
    EXPECT_TRUE(monitor.tapInstalled());
    EXPECT_EQ(seen, std::vector<bool>{true});
    EXPECT_EQ(log.messages(), std::vector<std::string>{"Event tap installed"});

    scheduler.advance(10);
    EXPECT_TRUE(scheduler.idle());  // the retry stops once installed
    monitor.installTap();           // and a second call does nothing
    EXPECT_EQ(host.createAttempts(), 1);
    EXPECT_EQ(seen, std::vector<bool>{true});
    EXPECT_EQ(log.messages().size(), 1u);
}

TEST_F(TapDispatch, CreationFailureWhileTrustedIsRetriedToo) {
    host.setCreateFails(true);
    monitor.installTap();
    scheduler.advance(2);
    EXPECT_EQ(host.createAttempts(), 2);
    EXPECT_FALSE(monitor.isActive().get());
    host.setCreateFails(false);
    scheduler.advance(2);
    EXPECT_EQ(host.createAttempts(), 3);
    EXPECT_TRUE(monitor.isActive().get());
}

TEST_F(TapDispatch, InstalledTapRoutesTheDesktopsEvents) {
    EXPECT_EQ(host.deliver(scroll(ScrollPhase::began)), TapDisposition::pass);  // no tap yet
    monitor.installTap();
    EXPECT_EQ(host.deliver(scroll(ScrollPhase::began)), TapDisposition::swallow);
    EXPECT_EQ(monitor.swipe()->window, w1);
}

TEST_F(TapDispatch, ADisabledTapIsSwitchedOnAgainAndTheNoticePasses) {
    for (std::uint32_t type :
         {TapEventType::tapDisabledByTimeout, TapEventType::tapDisabledByUserInput}) {
        TapEvent notice;
        notice.type = type;
        EXPECT_EQ(monitor.handle(notice), TapDisposition::pass);
    }
    EXPECT_EQ(host.enableCount(), 0);  // nothing to switch on before the tap exists

    monitor.installTap();
    for (std::uint32_t type :
         {TapEventType::tapDisabledByTimeout, TapEventType::tapDisabledByUserInput}) {
        TapEvent notice;
        notice.type = type;
        EXPECT_EQ(host.deliver(notice), TapDisposition::pass);
    }
    EXPECT_EQ(host.enableCount(), 2);
    EXPECT_TRUE(monitor.isActive().get());
}

TEST_F(TapDispatch, RequestAccessPromptsOnlyWhenAccessIsMissing) {
    monitor.requestAccess();
    EXPECT_EQ(desktop.accessRequests(), 1);
    EXPECT_EQ(desktop.accessPromptsShown(), 0);
    desktop.setTrusted(false);
    monitor.requestAccess();
    EXPECT_EQ(desktop.accessRequests(), 2);
    EXPECT_EQ(desktop.accessPromptsShown(), 1);
    EXPECT_FALSE(monitor.tapInstalled());  // the tap comes with the retry
}

TEST_F(TapDispatch, OnlyMagnifyConversionsReachThePinch) {
    struct Case {
        std::uint32_t type;
        bool convertible;
        std::uint32_t convertedType;
        TapDisposition expected;
    };
    const std::vector<Case> cases{
        {TapEventType::gesture, true, TapEventType::magnify, TapDisposition::swallow},
        {TapEventType::magnify, true, TapEventType::magnify, TapDisposition::swallow},
        {TapEventType::gesture, false, TapEventType::magnify, TapDisposition::pass},
        {TapEventType::gesture, true, 18, TapDisposition::pass},  // a rotation
        {10, true, TapEventType::magnify, TapDisposition::pass},  // a key press
    };
    for (const Case& c : cases) {
        monitor.handlePinch(magnify(GesturePhase::cancelled));  // ends the previous pinch
        TapEvent e = magnify(GesturePhase::began);
        e.type = c.type;
        e.convertible = c.convertible;
        e.convertedType = c.convertedType;
        EXPECT_EQ(monitor.handle(e), c.expected) << c.type << " " << c.convertedType;
        EXPECT_EQ(monitor.pinch().has_value(), c.expected == TapDisposition::swallow);
    }
}

TEST_F(TapDispatch, MouseEventsAreNeverSwallowed) {
    auto mouse = [](std::uint32_t type, Point location) {
        TapEvent e;
        e.type = type;
        e.location = location;
        return e;
    };
    EXPECT_EQ(monitor.handle(mouse(TapEventType::leftMouseDown, titleBar)), TapDisposition::pass);
    scheduler.runDue();
    ASSERT_EQ(monitor.dragWindow(), w1);
    desktop.moveByUser("w1", w1Frame.offsetBy(-298, 0));
    EXPECT_EQ(monitor.handle(mouse(TapEventType::leftMouseDragged, {2, 110})),
              TapDisposition::pass);
    ASSERT_EQ(monitor.dragTarget(), SnapPosition::left);
    EXPECT_EQ(monitor.handle(mouse(TapEventType::leftMouseUp, {2, 110})), TapDisposition::pass);
}

}  // namespace
}  // namespace tarvo::testing
