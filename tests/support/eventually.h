#pragma once

// The one way tests wait for something that happens in its own time: the X
// server, the window manager, another process or another thread bringing
// about a fact. A wait is bounded and answers whether the fact came, so the
// test can assert it; it never stands in for a pause.

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <functional>

namespace tarvo::testing {

// Waits until `fact` holds; false when `seconds` pass first. [[nodiscard]]:
// a wait whose outcome is not asserted hides the failure it would report.
//
// Between two checks it waits for input on `wakeFd`, when given: an X
// connection's socket, where the next event (the change that may make the
// fact true) arrives. `fact` must then read that connection, or the same
// input would wake it again at once. Facts that bring no event there (a
// counter another thread keeps) are checked again every `recheck`.
[[nodiscard]] inline bool eventually(const std::function<bool()>& fact, double seconds = 5,
                                     int wakeFd = -1) {
    using Clock = std::chrono::steady_clock;
    constexpr auto recheck = std::chrono::milliseconds(5);
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (fact()) return true;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd fd{wakeFd, POLLIN, 0};
        ::poll(&fd, 1, static_cast<int>(std::min(left, recheck).count()));
    }
}

}  // namespace tarvo::testing
