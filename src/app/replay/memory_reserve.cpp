#include "app/replay/memory_reserve.h"

#include <atomic>
#include <cstdlib>

namespace tarvo::replay {
namespace {

// The process has one new-handler, so the reserve it frees is one too.
std::atomic<void*> reserve{nullptr};
std::atomic<bool> spent{false};

void giveBack() {
    if (void* block = reserve.exchange(nullptr)) {
        std::free(block);
        spent = true;
        return;  // the failed allocation is tried again
    }
    throw std::bad_alloc();
}

}  // namespace

MemoryReserve::MemoryReserve(std::size_t bytes) : previous_(std::set_new_handler(giveBack)) {
    spent = false;
    // Without room for the reserve, failures throw as they would without one.
    reserve = std::malloc(bytes);
}

MemoryReserve::~MemoryReserve() {
    std::set_new_handler(previous_);
    std::free(reserve.exchange(nullptr));
    spent = false;
}

bool MemoryReserve::exhausted() {
    return spent;
}

}  // namespace tarvo::replay
