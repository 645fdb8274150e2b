#include "backends/sim/recording_log.h"

namespace tarvo {

void RecordingLog::info(std::string_view message) {
    std::lock_guard lock(mutex_);
    messages_.emplace_back(message);
}

std::vector<std::string> RecordingLog::messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

void RecordingLog::clear() {
    std::lock_guard lock(mutex_);
    messages_.clear();
}

void RecordingHaptics::performAlignmentTick() {
    std::lock_guard lock(mutex_);
    ++ticks_;
}

int RecordingHaptics::ticks() const {
    std::lock_guard lock(mutex_);
    return ticks_;
}

void RecordingHaptics::clear() {
    std::lock_guard lock(mutex_);
    ticks_ = 0;
}

}  // namespace tarvo
