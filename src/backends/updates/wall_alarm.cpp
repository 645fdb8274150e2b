#include "backends/updates/wall_alarm.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <QMetaObject>
#include <QObject>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <utility>

namespace tarvo::updates {
namespace {

class TimerFdAlarm final : public WallAlarm {
  public:
    TimerFdAlarm(double at, std::function<void()> due) : due_(std::move(due)) {
        fd_ = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
        if (fd_ < 0) {
            fireSoon();
            return;
        }
        const double whole = std::floor(std::max(at, 0.0));
        itimerspec spec{};
        spec.it_value.tv_sec = static_cast<time_t>(whole);
        spec.it_value.tv_nsec = static_cast<long>((std::max(at, 0.0) - whole) * 1e9);
        // An expiry of zero would disarm the timer: the epoch itself is one nanosecond late.
        if (spec.it_value.tv_sec == 0 && spec.it_value.tv_nsec == 0) spec.it_value.tv_nsec = 1;
        // Absolute on the wall clock: follows suspend and clock changes; CANCEL_ON_SET wakes
        // it when the clock is set, so a clock set back does not leave it waiting for years.
        if (timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr) < 0) {
            fireSoon();
            return;
        }
        notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                         [this] { expired(); });
    }

    ~TimerFdAlarm() override {
        notifier_.reset();
        if (fd_ >= 0) close(fd_);
    }

  private:
    void expired() {
        std::uint64_t count = 0;
        // ECANCELED: the clock was set. Either way the caller looks at the clock again.
        const ssize_t n = read(fd_, &count, sizeof count);
        if (n < 0 && errno == EAGAIN) return;
        // Deleted later: `due` may drop this alarm while the notifier is still delivering.
        notifier_->setEnabled(false);
        notifier_.release()->deleteLater();
        fire();
    }

    // Without a timerfd the caller still hears of it, a main-queue turn later, and decides.
    void fireSoon() {
        notifier_.reset();
        fallback_ = std::make_unique<QObject>();
        QMetaObject::invokeMethod(
            fallback_.get(),
            [this] {
                fallback_.release()->deleteLater();
                fire();
            },
            Qt::QueuedConnection);
    }

    void fire() {
        // `due` may drop this alarm: it runs from a copy, and nothing here is touched after.
        auto due = std::move(due_);
        due_ = nullptr;
        if (due) due();
    }

    std::function<void()> due_;
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::unique_ptr<QObject> fallback_;
};

}  // namespace

std::unique_ptr<WallAlarm> systemWallAlarm(double at, std::function<void()> due) {
    return std::make_unique<TimerFdAlarm>(at, std::move(due));
}

}  // namespace tarvo::updates
