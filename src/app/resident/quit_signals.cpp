#include "app/resident/quit_signals.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace tarvo {
namespace {

sigset_t quitSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    // The terminal that started it closing, or a session manager's hang-up:
    // a request to end like the others, not a death with status 129.
    sigaddset(&set, SIGHUP);
    return set;
}

}  // namespace

void blockQuitSignals() {
    const sigset_t set = quitSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

QuitSignals::QuitSignals(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal)) {
    const sigset_t set = quitSet();
    fd_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (fd_ < 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        signalfd_siginfo info{};
        while (::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
            if (onSignal_) onSignal_(static_cast<int>(info.ssi_signo));
        }
    });
}

QuitSignals::~QuitSignals() {
    notifier_.reset();
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace tarvo
