#include "backends/sim/virtual_scheduler.h"

#include <algorithm>
#include <atomic>

namespace tarvo {
namespace {

class VirtualTimer final : public RepeatingTimer {
  public:
    explicit VirtualTimer(std::shared_ptr<std::atomic<bool>> alive) : alive_(std::move(alive)) {}
    ~VirtualTimer() override { invalidate(); }
    void invalidate() override { alive_->store(false); }

  private:
    std::shared_ptr<std::atomic<bool>> alive_;
};

}  // namespace

double VirtualScheduler::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

void VirtualScheduler::schedule(double time, std::function<void()> block) {
    std::lock_guard lock(mutex_);
    queue_.emplace(Key{std::max(time, now_), sequence_++}, std::move(block));
}

void VirtualScheduler::async(std::function<void()> block) {
    schedule(now(), std::move(block));
}

void VirtualScheduler::after(double seconds, std::function<void()> block) {
    schedule(now() + std::max(0.0, seconds), std::move(block));
}

void VirtualScheduler::background(Priority, std::function<void()> work) {
    schedule(now(), std::move(work));
}

std::unique_ptr<RepeatingTimer> VirtualScheduler::every(double interval,
                                                        std::function<void()> tick) {
    const double step = std::max(interval, minimumInterval);
    auto alive = std::make_shared<std::atomic<bool>>(true);
    // Each tick schedules the next one from its own due time, so ticks do not
    // drift however far one `advance` jumps.
    auto fire = std::make_shared<std::function<void(double)>>();
    *fire = [this, step, alive, tick = std::move(tick),
             weakFire = std::weak_ptr<std::function<void(double)>>(fire)](double due) {
        if (!alive->load()) return;
        tick();
        if (!alive->load()) return;
        if (auto next = weakFire.lock()) {
            schedule(due + step, [next, due, step] { (*next)(due + step); });
        }
    };
    const double first = now() + step;
    schedule(first, [fire, first] { (*fire)(first); });
    return std::make_unique<VirtualTimer>(std::move(alive));
}

std::size_t VirtualScheduler::advance(double seconds) {
    double target;
    {
        std::lock_guard lock(mutex_);
        target = now_ + std::max(0.0, seconds);
    }
    std::size_t ran = 0;
    for (;;) {
        std::function<void()> block;
        {
            std::lock_guard lock(mutex_);
            const auto it = queue_.begin();
            if (it == queue_.end() || it->first.time > target) break;
            now_ = it->first.time;
            block = std::move(it->second);
            queue_.erase(it);
        }
        block();
        ++ran;
    }
    std::lock_guard lock(mutex_);
    now_ = target;
    return ran;
}

bool VirtualScheduler::idle() const {
    std::lock_guard lock(mutex_);
    return queue_.empty();
}

std::optional<double> VirtualScheduler::nextDue() const {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return std::nullopt;
    return queue_.begin()->first.time;
}

}  // namespace tarvo
