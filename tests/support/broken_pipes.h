#pragma once

#include <csignal>

namespace tarvo::testing {

// A test that breaks an X connection on purpose learns of it from XCB's
// error state; without this, the next write to the closed socket would end
// the whole test process with SIGPIPE. The program makes the same choice in
// its main(): libraries leave process-wide signal handling alone.
inline void ignoreBrokenPipes() {
    struct sigaction current {};
    if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
        current.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &current, nullptr);
    }
}

}  // namespace tarvo::testing
