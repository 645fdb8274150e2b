// Connecting to a server that never answers, and one that stops answering:
// neither may hold the program, and the loss is reported.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <mutex>
#include <vector>

#include "backends/x11/x11_desktop.h"
#include "backends/x11/x_connection.h"
#include "stalling_proxy.h"
#include "support/broken_pipes.h"
#include "support/eventually.h"

namespace tarvo::x11::testing {
namespace {

using namespace std::chrono_literals;

// Runs `work` on a thread of its own; fails the test instead of hanging when
// it does not finish in `limit`.
template <typename Work>
auto within(std::chrono::seconds limit, Work work) {
    auto done = std::async(std::launch::async, std::move(work));
    if (done.wait_for(limit) != std::future_status::ready) {
        ADD_FAILURE() << "still waiting after " << limit.count() << " s";
        std::quick_exit(1);  // the waiting thread cannot be recovered
    }
    return done.get();
}

TEST(XConnectionDeadline, ASocketThatNeverAnswersEndsTheConnectWithAReason) {
    StallingProxy silent("");  // takes the connection, never greets
    ASSERT_FALSE(silent.displayName().empty());
    std::string error;
    const auto started = std::chrono::steady_clock::now();
    const auto x =
        within(30s, [&] { return XConnection::open(silent.displayName().c_str(), error); });
    EXPECT_EQ(x, nullptr);
    EXPECT_NE(error.find("did not answer within 5 seconds"), std::string::npos) << error;
    EXPECT_GE(std::chrono::steady_clock::now() - started, replyTimeout);
}

TEST(XConnectionDeadline, AServerThatStopsAnsweringIsALostConnection) {
    tarvo::testing::ignoreBrokenPipes();
    StallingProxy proxy(StallingProxy::socketOf(std::getenv("DISPLAY")));
    ASSERT_FALSE(proxy.displayName().empty());
    std::string error;
    auto x = within(30s, [&] {
        return XConnection::open(proxy.displayName().c_str(), error,
                                 std::chrono::milliseconds(300));
    });
    ASSERT_NE(x, nullptr) << error;
    int lost = 0;
    x->setOnLost([&] { ++lost; });
    X11Desktop desktop(*x, DesktopEntries{});
    ASSERT_TRUE(x->roundTrip());  // passing through while the server answers

    proxy.stall();
    const Capability after = within(30s, [&] { return desktop.capability(); });
    EXPECT_FALSE(x->alive());
    EXPECT_EQ(lost, 1);
    ASSERT_TRUE(after.missing.has_value());
    EXPECT_NE(after.missing->text().find("stopped answering"), std::string::npos)
        << after.missing->text();
    // Every later read fails at once.
    const auto again = std::chrono::steady_clock::now();
    EXPECT_EQ(desktop.screens().size(), 1u);  // the root alone, as with no answer
    EXPECT_FALSE(x->roundTrip());
    EXPECT_LT(std::chrono::steady_clock::now() - again, 300ms);
    EXPECT_EQ(lost, 1);
}

// A program with patience (the resident one) tells a slow server from a lost
// one: a reply later than the time-out on an open socket is waited for, and
// said so, and the connection goes on once the server answers; only past the
// patience is the server given up on.
TEST(XConnectionDeadline, ASlowServerIsWaitedForWithPatienceAndAnOverdueOneIsLost) {
    tarvo::testing::ignoreBrokenPipes();
    std::mutex mutex;
    std::vector<bool> heard;
    XConnection::setPatience(std::chrono::milliseconds(20'000), [&](bool slow) {
        std::lock_guard lock(mutex);
        heard.push_back(slow);
    });
    const auto told = [&] {
        std::lock_guard lock(mutex);
        return heard;
    };
    StallingProxy proxy(StallingProxy::socketOf(std::getenv("DISPLAY")));
    ASSERT_FALSE(proxy.displayName().empty());
    std::string error;
    auto x = within(30s, [&] {
        return XConnection::open(proxy.displayName().c_str(), error,
                                 std::chrono::milliseconds(300));
    });
    XConnection::setPatience(std::chrono::milliseconds(0), {});
    ASSERT_NE(x, nullptr) << error;
    int lost = 0;
    x->setOnLost([&] { ++lost; });
    ASSERT_TRUE(x->roundTrip());

    proxy.stall();
    auto answer = std::async(std::launch::async, [&] { return x->roundTrip(); });
    // Past the time-out the wait goes on, and says so.
    EXPECT_TRUE(tarvo::testing::eventually([&] { return !told().empty(); }, 10));
    EXPECT_EQ(answer.wait_for(0s), std::future_status::timeout) << "gave up at the time-out";
    proxy.resume();
    EXPECT_TRUE(within(30s, [&] { return answer.get(); }));
    EXPECT_TRUE(x->alive());
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(told(), (std::vector<bool>{true, false}));
    EXPECT_TRUE(x->roundTrip());
}

TEST(XConnectionDeadline, PastThePatienceTheServerIsLostWithThatBound) {
    tarvo::testing::ignoreBrokenPipes();
    XConnection::setPatience(std::chrono::milliseconds(1'000), {});
    StallingProxy proxy(StallingProxy::socketOf(std::getenv("DISPLAY")));
    ASSERT_FALSE(proxy.displayName().empty());
    std::string error;
    auto x = within(30s, [&] {
        return XConnection::open(proxy.displayName().c_str(), error,
                                 std::chrono::milliseconds(300));
    });
    XConnection::setPatience(std::chrono::milliseconds(0), {});
    ASSERT_NE(x, nullptr) << error;
    proxy.stall();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(within(30s, [&] { return x->roundTrip(); }));
    EXPECT_GE(std::chrono::steady_clock::now() - started, 1s);
    EXPECT_FALSE(x->alive());
    EXPECT_NE(x->lostReason().text().find("within 1 s"), std::string::npos)
        << x->lostReason().text();
}

}  // namespace
}  // namespace tarvo::x11::testing
