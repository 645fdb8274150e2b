#include "backends/qt/qt_scheduler.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvo {
namespace {

// Whole milliseconds, rounded up so a timer never fires before the delay
// asked for (the small allowance keeps 0.07 s from becoming 71 ms). NaN and
// negative delays mean "as soon as possible".
int milliseconds(double seconds) {
    const double ms = std::ceil(seconds * 1000.0 - 1e-6);
    if (!(ms > 0)) return 0;
    return static_cast<int>(std::min(ms, static_cast<double>(std::numeric_limits<int>::max())));
}

class QtRepeatingTimer final : public RepeatingTimer {
  public:
    explicit QtRepeatingTimer(QTimer* timer) : timer_(timer) {}
    ~QtRepeatingTimer() override { invalidate(); }

    void invalidate() override {
        if (!timer_) return;  // already invalidated, or gone with the scheduler
        timer_->stop();
        // Later, not now: this may run inside the timer's own tick.
        timer_->deleteLater();
        timer_.clear();
    }

  private:
    QPointer<QTimer> timer_;
};

}  // namespace

QtScheduler::QtScheduler()
    : start_(std::chrono::steady_clock::now()), context_(std::make_unique<QObject>()) {
    if (const auto* app = QCoreApplication::instance()) context_->moveToThread(app->thread());
    interactive_.setThreadPriority(QThread::HighPriority);
    initiated_.setThreadPriority(QThread::NormalPriority);
    utility_.setThreadPriority(QThread::LowPriority);
    // An idle pooled thread waits for work without a time-out. Qt's default
    // ends it after 30 idle seconds, and its ending is a wake-up of the
    // resident program long after the last gesture; the pools hold a thread
    // or two each, which cost next to nothing while they wait.
    for (QThreadPool* p : {&interactive_, &initiated_, &utility_}) p->setExpiryTimeout(-1);
}

QtScheduler::~QtScheduler() {
    QThreadPool* const pools[] = {&interactive_, &initiated_, &utility_};
    for (QThreadPool* p : pools) p->clear();
    // Running work may still post its result; the context is alive until
    // every pool is idle, and deleting it drops whatever was posted.
    for (QThreadPool* p : pools) p->waitForDone();
    context_.reset();
}

double QtScheduler::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void QtScheduler::async(std::function<void()> block) {
    if (!block) return;
    QMetaObject::invokeMethod(context_.get(), std::move(block), Qt::QueuedConnection);
}

void QtScheduler::after(double seconds, std::function<void()> block) {
    if (!block) return;
    const Qt::TimerType type = seconds < coarseFrom ? Qt::PreciseTimer : Qt::CoarseTimer;
    QTimer::singleShot(milliseconds(seconds), type, context_.get(), std::move(block));
}

std::unique_ptr<RepeatingTimer> QtScheduler::every(double interval, std::function<void()> tick) {
    // Parented to the context, so the scheduler's end stops it even if the
    // handle lives on.
    auto* timer = new QTimer(context_.get());
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(std::max(1, milliseconds(interval)));
    if (tick) QObject::connect(timer, &QTimer::timeout, context_.get(), std::move(tick));
    timer->start();
    return std::make_unique<QtRepeatingTimer>(timer);
}

void QtScheduler::background(Priority priority, std::function<void()> work) {
    if (!work) return;
    pool(priority).start(std::move(work));
}

QThreadPool& QtScheduler::pool(Priority priority) {
    switch (priority) {
        case Priority::userInteractive:
            return interactive_;
        case Priority::userInitiated:
            return initiated_;
        case Priority::utility:
            break;
    }
    return utility_;
}

}  // namespace tarvo
