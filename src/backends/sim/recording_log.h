#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"

namespace tarvo {

// A log that keeps every message, in order: tests and the replay tool.
class RecordingLog final : public Log {
  public:
    void info(std::string_view message) override;
    std::vector<std::string> messages() const;
    void clear();

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> messages_;
};

// Haptic feedback that counts the ticks it was asked for.
class RecordingHaptics final : public Haptics {
  public:
    void performAlignmentTick() override;
    int ticks() const;
    void clear();

  private:
    mutable std::mutex mutex_;
    int ticks_ = 0;
};

}  // namespace tarvo
