#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// A light tick felt when the previewed target changes.
class Haptics {
  public:
    virtual ~Haptics() = default;
    virtual void performAlignmentTick() = 0;
};

// Starting this program when the user logs in.
class LoginItem {
  public:
    enum class Status { notRegistered, enabled, requiresApproval, notFound };
    virtual ~LoginItem() = default;
    virtual Status status() = 0;
    // Each answers an error description when the change failed.
    virtual std::optional<std::string> registerItem() = 0;
    virtual std::optional<std::string> unregisterItem() = 0;
};

// The software-update service the program drives.
class UpdateFramework {
  public:
    virtual ~UpdateFramework() = default;
    virtual void start() = 0;
    virtual bool automaticallyChecksForUpdates() = 0;
    virtual void setAutomaticallyChecksForUpdates(bool on) = 0;
    // A check the user asked for; the service shows its own progress.
    virtual void checkForUpdates() = 0;
    virtual bool supportsGentleScheduledUpdateReminders() = 0;
};

// The system log, category "swipe", info level.
class Log {
  public:
    virtual ~Log() = default;
    virtual void info(std::string_view message) = 0;
};

}  // namespace tarvo
