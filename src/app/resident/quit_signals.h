#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace tarvo {

// SIGINT, SIGTERM and SIGHUP as a request to quit, delivered on the main thread
// through the event loop (a signalfd), so the program shuts down in its own
// order instead of dying in a handler.
//
// `blockQuitSignals` must run first in main, before any thread starts: every
// thread inherits the mask, so the signals wait in the signalfd instead of
// interrupting whichever thread the kernel picks.
void blockQuitSignals();

class QuitSignals {
  public:
    // `onSignal` gets the signal number; called once per signal.
    explicit QuitSignals(std::function<void(int)> onSignal);
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    bool listening() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void(int)> onSignal_;
};

}  // namespace tarvo
