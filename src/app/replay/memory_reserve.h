#pragma once

#include <cstddef>
#include <new>

namespace tarvo::replay {

// Lets a command report running out of memory instead of aborting. While one
// lives, the process holds `bytes` in reserve; the first allocation that fails
// gives the reserve back, so that allocation and the clean-up after it can
// still succeed, and marks memory as exhausted. Code that builds large
// structures checks `exhausted()` and stops; the next failure throws
// std::bad_alloc as usual. One at a time, on the main thread: it installs the
// process's new-handler and puts the previous one back when it goes.
class MemoryReserve {
  public:
    explicit MemoryReserve(std::size_t bytes);
    ~MemoryReserve();
    MemoryReserve(const MemoryReserve&) = delete;
    MemoryReserve& operator=(const MemoryReserve&) = delete;

    // Whether an allocation has failed since the reserve was made (false when
    // there is none).
    static bool exhausted();

  private:
    std::new_handler previous_;
};

}  // namespace tarvo::replay
