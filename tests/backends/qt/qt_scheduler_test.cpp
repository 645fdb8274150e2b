#include "backends/qt/qt_scheduler.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace tarvo {
namespace {

// Generous: these tests wait for tens of milliseconds, but a loaded machine
// (or a sanitizer build) may be slow.
constexpr int timeoutMs = 5000;

template <typename Predicate>
bool waitFor(Predicate done) {
    return QTest::qWaitFor(done, timeoutMs);
}

QThread* mainThread() {
    return QCoreApplication::instance()->thread();
}

TEST(QtSchedulerTest, AsyncFromAnyThreadRunsOnTheMainThreadInPostingOrder) {
    QtScheduler scheduler;
    std::vector<int> order;
    std::vector<QThread*> threads;
    const auto record = [&](int i) {
        return [&, i] {
            order.push_back(i);
            threads.push_back(QThread::currentThread());
        };
    };

    scheduler.async(record(0));
    EXPECT_TRUE(order.empty()) << "async must not run the block synchronously";
    std::thread poster([&] {
        for (int i = 1; i <= 3; ++i) scheduler.async(record(i));
    });
    poster.join();

    ASSERT_TRUE(waitFor([&] { return order.size() == 4; }));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    for (QThread* t : threads) EXPECT_EQ(t, mainThread());
}

TEST(QtSchedulerTest, AfterRunsBlocksByDeadlineAndNeverEarly) {
    QtScheduler scheduler;
    // (id, delay in ms); equal delays keep their scheduling order.
    const std::vector<std::pair<int, int>> timers{{0, 30}, {1, 10}, {2, 20}, {3, 0}, {4, 10}};
    std::vector<int> order;
    std::vector<double> lateness;
    const double start = scheduler.now();
    for (const auto& [id, ms] : timers) {
        scheduler.after(ms / 1000.0, [&, id = id, ms = ms] {
            order.push_back(id);
            lateness.push_back(scheduler.now() - start - ms / 1000.0);
            EXPECT_EQ(QThread::currentThread(), mainThread());
        });
    }

    ASSERT_TRUE(waitFor([&] { return order.size() == timers.size(); }));
    EXPECT_EQ(order, (std::vector<int>{3, 1, 4, 2, 0}));
    // Qt keeps timer deadlines in whole milliseconds; allow that much.
    for (double late : lateness) EXPECT_GE(late, -0.001);
}

// Stopping from outside or from inside a tick, by invalidating or by
// dropping the handle: either way no tick follows.
TEST(QtSchedulerTest, EveryTicksUntilStopped) {
    struct Case {
        const char* name;
        bool fromInsideTick;
        bool dropHandle;
    };
    const Case cases[] = {
        {"invalidate", false, false},
        {"drop handle", false, true},
        {"invalidate in tick", true, false},
        {"drop handle in tick", true, true},
    };
    constexpr double interval = 0.002;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QtScheduler scheduler;
        int ticks = 0;
        double thirdTickAt = 0;
        std::unique_ptr<RepeatingTimer> timer;
        const auto stop = [&] {
            if (c.dropHandle) {
                timer.reset();
            } else {
                timer->invalidate();
            }
        };
        const double start = scheduler.now();
        timer = scheduler.every(interval, [&] {
            if (++ticks == 3) {
                thirdTickAt = scheduler.now() - start;
                if (c.fromInsideTick) stop();
            }
        });

        ASSERT_TRUE(waitFor([&] { return ticks >= 3; }));
        EXPECT_GE(thirdTickAt, 3 * interval - 0.001);
        if (!c.fromInsideTick) stop();
        const int ticksWhenStopped = ticks;

        bool later = false;
        scheduler.after(10 * interval, [&] { later = true; });
        ASSERT_TRUE(waitFor([&] { return later; }));
        EXPECT_EQ(ticks, ticksWhenStopped);
        if (timer) timer->invalidate();  // a second invalidate is harmless
    }
}

TEST(QtSchedulerTest, BackgroundWorkRunsOffTheMainThreadAndHandsItsResultBack) {
    for (Priority priority :
         {Priority::userInteractive, Priority::userInitiated, Priority::utility}) {
        SCOPED_TRACE(static_cast<int>(priority));
        QtScheduler scheduler;
        QThread* workThread = nullptr;
        QThread* doneThread = nullptr;
        std::optional<int> result;
        scheduler.background(
            priority,
            [&] {
                workThread = QThread::currentThread();
                return 42;
            },
            [&](int value) {
                result = value;
                doneThread = QThread::currentThread();
            });

        ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
        EXPECT_EQ(result, 42);
        EXPECT_NE(workThread, mainThread());
        EXPECT_EQ(doneThread, mainThread());
    }
}

// Utility work that occupies every thread it may have must not hold up
// work the user is waiting for.
TEST(QtSchedulerTest, BusyUtilityWorkDoesNotDelayUserInteractiveWork) {
    QtScheduler scheduler;
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    for (int i = 0; i < QThread::idealThreadCount() + 1; ++i) {
        scheduler.background(Priority::utility, [gate] { gate.wait(); });
    }
    bool done = false;
    scheduler.background(
        Priority::userInteractive, [] { return 0; }, [&](int) { done = true; });

    const bool ranWhileBusy = waitFor([&] { return done; });
    release.set_value();
    EXPECT_TRUE(ranWhileBusy);
}

TEST(QtSchedulerTest, NothingRunsAfterTheSchedulerIsGone) {
    int ran = 0;
    std::unique_ptr<RepeatingTimer> outlivingTimer;
    {
        QtScheduler scheduler;
        scheduler.async([&] { ++ran; });
        scheduler.after(0, [&] { ++ran; });
        scheduler.after(0.005, [&] { ++ran; });
        outlivingTimer = scheduler.every(0.001, [&] { ++ran; });
        scheduler.background(
            Priority::utility, [] { return 1; }, [&](int) { ++ran; });
    }

    QtScheduler other;
    bool later = false;
    other.after(0.03, [&] { later = true; });
    ASSERT_TRUE(waitFor([&] { return later; }));
    EXPECT_EQ(ran, 0);
    outlivingTimer->invalidate();  // harmless once the scheduler is gone
    outlivingTimer.reset();
}

}  // namespace
}  // namespace tarvo
