#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "core/scheduler.h"

namespace tarvo {

// A scheduler on virtual time: nothing runs until the owner calls `advance`,
// which moves the clock forward and runs every due one-shot, timer tick,
// main-queue block and background job in time order (ties in the order they
// were scheduled). Background jobs run inline on the advancing thread, so
// tests are deterministic and take no real time. `async` and `background`
// may be called from other threads; their blocks run at the next `advance`.
class VirtualScheduler final : public Scheduler {
  public:
    explicit VirtualScheduler(double start = 0) : now_(start) {}

    double now() const override;
    void async(std::function<void()> block) override;
    void after(double seconds, std::function<void()> block) override;
    std::unique_ptr<RepeatingTimer> every(double interval, std::function<void()> tick) override;
    void background(Priority priority, std::function<void()> work) override;
    using Scheduler::background;

    // Runs everything due up to now + seconds, then sets the clock there.
    // Returns the number of blocks run.
    std::size_t advance(double seconds);
    // Runs what is due now without moving the clock.
    std::size_t runDue() { return advance(0); }
    // Whether anything is scheduled (timers included).
    bool idle() const;
    // When the next block is due, if any.
    std::optional<double> nextDue() const;

    // The shortest interval a repeating timer may have; shorter ones are
    // raised to it so a zero interval cannot stall `advance`.
    static constexpr double minimumInterval = 1e-6;

  private:
    struct Key {
        double time;
        std::uint64_t sequence;
        bool operator<(const Key& o) const {
            return time < o.time || (time == o.time && sequence < o.sequence);
        }
    };
    void schedule(double time, std::function<void()> block);

    mutable std::mutex mutex_;
    double now_;
    std::uint64_t sequence_ = 0;
    std::map<Key, std::function<void()>> queue_;
};

}  // namespace tarvo
