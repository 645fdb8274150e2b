#include "backends/updates/wall_alarm.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <utility>

namespace tarvo::updates {
namespace {

class TimerFdAlarm final : public WallAlarm {
  public:
    TimerFdAlarm(double at, std::function<void()> due) : due_(std::move(due)) {
        fd_ = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
        if (fd_ < 0) {
            fireLater(at);
            return;
        }
        const double whole = std::floor(std::max(at, 0.0));
        spec_.it_value.tv_sec = static_cast<time_t>(whole);
        spec_.it_value.tv_nsec = static_cast<long>((std::max(at, 0.0) - whole) * 1e9);
        // An expiry of zero would disarm the timer: the epoch itself is one nanosecond late.
        if (spec_.it_value.tv_sec == 0 && spec_.it_value.tv_nsec == 0) spec_.it_value.tv_nsec = 1;
        if (!arm()) {
            fireLater(at);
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
    // How far the wall clock is ahead of the monotonic one.
    static double wallOffset() {
        timespec wall{};
        timespec steady{};
        clock_gettime(CLOCK_REALTIME, &wall);
        clock_gettime(CLOCK_MONOTONIC, &steady);
        return static_cast<double>(wall.tv_sec - steady.tv_sec) +
               static_cast<double>(wall.tv_nsec - steady.tv_nsec) / 1e9;
    }

    // Absolute on the wall clock: follows suspend and clock changes; CANCEL_ON_SET wakes it
    // when the clock is set, so a clock set back does not leave it waiting for years.
    bool arm() {
        offset_ = wallOffset();
        return timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec_, nullptr) ==
               0;
    }

    void expired() {
        std::uint64_t count = 0;
        const ssize_t n = read(fd_, &count, sizeof count);
        if (n < 0 && errno == EAGAIN) return;
        // ECANCELED: the clock was set. Time synchronisation sets it by fractions of a
        // second, on some machines many times a second; only a real change (a second or
        // more) is the caller's to look at, the rest waits on for the same moment.
        if (n < 0 && errno == ECANCELED && std::abs(wallOffset() - offset_) < 1.0 && arm()) {
            return;
        }
        // Deleted later: `due` may drop this alarm while the notifier is still delivering.
        notifier_->setEnabled(false);
        notifier_.release()->deleteLater();
        fire();
    }

    // Without a timerfd, a timer of the event loop stands in. It stands still while the
    // computer is suspended, so it wakes at least hourly to let the caller look at the clock;
    // never at once for a moment still ahead, which would have the caller arm again at once.
    void fireLater(double at) {
        notifier_.reset();
        const double now =
            std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        const double seconds = std::clamp(at - now, 0.0, 3600.0);
        fallback_ = std::make_unique<QTimer>();
        fallback_->setSingleShot(true);
        fallback_->setTimerType(Qt::VeryCoarseTimer);
        QObject::connect(fallback_.get(), &QTimer::timeout, fallback_.get(), [this] {
            fallback_.release()->deleteLater();
            fire();
        });
        fallback_->start(static_cast<int>(std::ceil(seconds * 1000)));
    }

    void fire() {
        // `due` may drop this alarm: it runs from a copy, and nothing here is touched after.
        auto due = std::move(due_);
        due_ = nullptr;
        if (due) due();
    }

    std::function<void()> due_;
    int fd_ = -1;
    itimerspec spec_{};
    double offset_ = 0;  // wallOffset() when armed
    std::unique_ptr<QSocketNotifier> notifier_;
    std::unique_ptr<QTimer> fallback_;
};

}  // namespace

std::unique_ptr<WallAlarm> systemWallAlarm(double at, std::function<void()> due) {
    return std::make_unique<TimerFdAlarm>(at, std::move(due));
}

}  // namespace tarvo::updates
