#pragma once

#include <functional>
#include <memory>

namespace tarvo::updates {

// A wake-up at a moment of the wall clock (seconds since the epoch). Dropping the handle cancels
// it; it fires at most once.
class WallAlarm {
  public:
    virtual ~WallAlarm() = default;
};

// Arms an alarm for `at` that calls `due` on the calling thread's event loop.
using WallAlarmClock =
    std::function<std::unique_ptr<WallAlarm>(double at, std::function<void()> due)>;

// The system's alarm: a timerfd on CLOCK_REALTIME watched by the event loop, so the thread
// sleeps until the moment comes, however far off. Unlike a timer of the event loop (monotonic
// time, which stands still while the computer is suspended) it counts the time spent
// suspended: a day asleep makes the moment due on waking. It also fires, early, when the wall
// clock is set by a second or more (smaller corrections, as time synchronisation makes, leave it
// waiting); the caller then looks at the clock again and arms anew. Needs a Qt event loop
// on the calling thread; `at` in the past fires at once.
std::unique_ptr<WallAlarm> systemWallAlarm(double at, std::function<void()> due);

}  // namespace tarvo::updates
