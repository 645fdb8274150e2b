#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace tarvo {

// A repeating timer; it stops when invalidated or destroyed. Either may
// happen from within its own tick: the running tick completes normally.
class RepeatingTimer {
  public:
    virtual ~RepeatingTimer() = default;
    virtual void invalidate() = 0;
};

// Quality of service of background work, highest first.
enum class Priority { userInteractive, userInitiated, utility };

// Where and when work runs. The logic never sleeps, spawns threads or reads
// a clock of its own: everything goes through this, so tests can run every
// delay, animation tick and background hop in virtual time.
//
// The "main queue" is the thread that owns the logic's state. `async` and
// `background` may be called from any thread; the others from the main queue.
class Scheduler {
  public:
    virtual ~Scheduler() = default;

    // Monotonic seconds.
    virtual double now() const = 0;
    // Runs `block` on the main queue in a later turn.
    virtual void async(std::function<void()> block) = 0;
    // Runs `block` on the main queue `seconds` from now.
    virtual void after(double seconds, std::function<void()> block) = 0;
    // Runs `tick` on the main queue every `interval` seconds until the
    // returned timer is invalidated or destroyed.
    [[nodiscard]] virtual std::unique_ptr<RepeatingTimer> every(double interval,
                                                                std::function<void()> tick) = 0;
    // Runs `work` off the main queue.
    virtual void background(Priority priority, std::function<void()> work) = 0;

    // Runs `work` off the main queue and hands its result to `done` on the
    // main queue.
    template <typename Work, typename Done>
    void background(Priority priority, Work work, Done done) {
        background(priority, [this, work = std::move(work), done = std::move(done)]() mutable {
            auto result = work();
            async([done = std::move(done), result = std::move(result)]() mutable {
                done(std::move(result));
            });
        });
    }
};

}  // namespace tarvo
