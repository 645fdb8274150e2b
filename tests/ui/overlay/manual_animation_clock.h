#pragma once

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QVariantAnimation>

namespace tarvo::ui::testing {

// Drives every Qt animation of the test by hand, so a test says how much
// time passes instead of waiting for it. Installed for its own lifetime.
//
// Qt takes the wall clock whenever its animation driver starts, so the clock
// starts the driver once, at construction, with the first tick absorbing
// that moment, and keeps it running until it goes: from then on time moves
// only by `step`.
class ManualAnimationClock final : public QAnimationDriver {
  public:
    ManualAnimationClock() {
        install();
        QVariantAnimation warmUp;
        warmUp.setDuration(1000);
        warmUp.setStartValue(0.0);
        warmUp.setEndValue(1.0);
        warmUp.start();
        join();
        advance();
        warmUp.stop();
        join();
    }
    ~ManualAnimationClock() override {
        ending_ = true;
        uninstall();
    }

    qint64 elapsed() const override { return now_; }

    // Lets `ms` milliseconds pass for the running animations; animations
    // started since the last step join first, at the present moment.
    void step(qint64 ms) {
        join();
        now_ += ms;
        advance();
        join();
    }

  protected:
    void stop() override {
        if (ending_) QAnimationDriver::stop();
    }

  private:
    // Qt registers started animations (and their completions) from the
    // event loop, in a few rounds of queued calls.
    static void join() {
        for (int i = 0; i < 4; ++i) QCoreApplication::sendPostedEvents();
    }

    qint64 now_ = 0;
    bool ending_ = false;
};

}  // namespace tarvo::ui::testing
