#pragma once

#include <QObject>
#include <QThreadPool>
#include <chrono>
#include <memory>

#include "core/scheduler.h"

namespace tarvo {

// The scheduler over the Qt event loop. The main queue is the thread of
// QCoreApplication (the GUI thread); create the scheduler after the
// application object, and call `after` and `every` from that thread.
//
// - `now` is seconds on the steady clock since the scheduler was created.
// - `async` posts to the main thread's event loop and may be called from any
//   thread; blocks posted from one thread run in the order posted.
// - `after` is a single-shot timer: a precise one for delays under two
//   seconds (animation frames, debounces), a coarse one beyond, where a few
//   percent of slack saves wake-ups.
// - `every` is a precise repeating timer; intervals are whole milliseconds,
//   at least one.
// - `background` runs work on a thread pool of its own per priority, so a
//   long utility job never holds a thread that user-facing work needs. The
//   pools' threads also get a matching thread priority (high, normal, low);
//   under Linux's default scheduling policy that is advisory at best, and the
//   separate pools are what actually keeps the levels apart. A pool's idle
//   threads wait for work without a time-out (no wake-ups while idle).
//
// Every main-thread closure is tied to a context object that the destructor
// deletes, so nothing scheduled runs once the scheduler is gone. The
// destructor drops background work that has not started and waits for work
// that is running (its results, posted back, are dropped with the context).
// Threads other than the pools' must stop calling `async` before the
// scheduler is destroyed.
class QtScheduler final : public Scheduler {
  public:
    QtScheduler();
    ~QtScheduler() override;

    QtScheduler(const QtScheduler&) = delete;
    QtScheduler& operator=(const QtScheduler&) = delete;

    double now() const override;
    void async(std::function<void()> block) override;
    void after(double seconds, std::function<void()> block) override;
    [[nodiscard]] std::unique_ptr<RepeatingTimer> every(double interval,
                                                        std::function<void()> tick) override;
    void background(Priority priority, std::function<void()> work) override;
    using Scheduler::background;

    // Delays from here on get a coarse timer.
    static constexpr double coarseFrom = 2.0;

  private:
    QThreadPool& pool(Priority priority);

    const std::chrono::steady_clock::time_point start_;
    std::unique_ptr<QObject> context_;
    QThreadPool interactive_;
    QThreadPool initiated_;
    QThreadPool utility_;
};

}  // namespace tarvo
