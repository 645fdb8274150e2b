#include "backends/sim/virtual_scheduler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace tarvo {
namespace {

// A retry every two seconds, a 60 Hz timer and a background job whose result
// comes back to the main queue, all interleaved by virtual time alone.
TEST(VirtualScheduler, RunsRetryTimerAndBackgroundWorkInTimeOrder) {
    const auto realStart = std::chrono::steady_clock::now();
    VirtualScheduler scheduler;
    std::vector<std::string> log;

    int attempts = 0;
    std::function<void()> retry = [&] {
        ++attempts;
        log.push_back("retry@" + std::to_string(scheduler.now()));
        if (attempts < 2) scheduler.after(2.0, retry);
    };
    scheduler.after(2.0, retry);

    int ticks = 0;
    std::unique_ptr<RepeatingTimer> timer;
    timer = scheduler.every(1.0 / 60.0, [&] {
        if (++ticks == 12) {
            log.push_back("ticks@" + std::to_string(scheduler.now()));
            timer->invalidate();
        }
    });

    scheduler.after(0.1, [&] {
        scheduler.background(
            Priority::userInitiated, [] { return 42; },
            [&](int result) {
                log.push_back("result " + std::to_string(result) + "@" +
                              std::to_string(scheduler.now()));
            });
    });

    scheduler.advance(10);
    EXPECT_EQ(log, (std::vector<std::string>{"result 42@0.100000", "ticks@0.200000",
                                             "retry@2.000000", "retry@4.000000"}));
    EXPECT_EQ(ticks, 12);
    EXPECT_EQ(scheduler.now(), 10);
    EXPECT_TRUE(scheduler.idle());
    EXPECT_LT(std::chrono::steady_clock::now() - realStart, std::chrono::seconds(1));
}

TEST(VirtualScheduler, NothingRunsBeforeItIsDueAndTiesKeepSchedulingOrder) {
    VirtualScheduler scheduler;
    std::vector<int> order;
    scheduler.after(0.5, [&] { order.push_back(3); });
    scheduler.async([&] { order.push_back(1); });
    scheduler.async([&] {
        order.push_back(2);
        scheduler.async([&] { order.push_back(4); });  // queued behind, same instant
    });
    EXPECT_TRUE(order.empty()) << "async never runs inline";
    scheduler.runDue();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 4}));
    scheduler.advance(0.49);
    EXPECT_EQ(order.size(), 3u);
    scheduler.advance(0.01);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 3}));
}

TEST(VirtualScheduler, DestroyingTheTimerHandleStopsTicksAndLongJumpsDoNotDrift) {
    VirtualScheduler scheduler;
    std::vector<double> times;
    {
        auto timer = scheduler.every(0.25, [&] { times.push_back(scheduler.now()); });
        scheduler.advance(1.0);
    }
    scheduler.advance(5.0);
    EXPECT_EQ(times, (std::vector<double>{0.25, 0.5, 0.75, 1.0}));
}

TEST(VirtualScheduler, WorkPostedFromAnotherThreadRunsAtTheNextAdvance) {
    VirtualScheduler scheduler;
    int ran = 0;
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i) scheduler.async([&] { ++ran; });
    });
    poster.join();
    EXPECT_EQ(ran, 0);
    scheduler.runDue();
    EXPECT_EQ(ran, 100);
}

}  // namespace
}  // namespace tarvo
