#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/message.h"
#include "core/observable.h"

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
    // Each answers why, in plain words, when the change failed.
    virtual std::optional<Message> registerItem() = 0;
    virtual std::optional<Message> unregisterItem() = 0;
};

// Where an update check stands, for the window that shows it.
struct UpdateState {
    enum class Phase { idle, checking, downloading, upToDate, available, failed };
    Phase phase = Phase::idle;
    bool byHand = false;        // the user asked for this check
    std::string version{};      // the version the feed offers
    std::string notes{};        // its release notes' address
    std::int64_t received = 0;  // bytes of the package so far, while downloading
    std::int64_t size = 0;      // the package's size
    std::string package{};      // the verified package, when available
    Message error{};            // what went wrong, in plain words, when failed
    bool busy() const { return phase == Phase::checking || phase == Phase::downloading; }
    bool operator==(const UpdateState&) const = default;
};

// The software-update service the program drives.
class UpdateFramework {
  public:
    virtual ~UpdateFramework() = default;
    virtual void start() = 0;
    virtual bool automaticallyChecksForUpdates() = 0;
    virtual void setAutomaticallyChecksForUpdates(bool on) = 0;
    // A check the user asked for; the service shows its own progress. While a
    // check runs, no second one starts: the running one becomes the user's.
    virtual void checkForUpdates() = 0;
    virtual bool supportsGentleScheduledUpdateReminders() = 0;
    // The current check, for the window that shows it (main thread).
    virtual Observable<UpdateState>& state() = 0;
    // Hands the verified update to the system's package installer, which asks
    // the user; the failure in plain words. Never called without the user.
    virtual std::optional<Message> install() = 0;
};

// The system log, category "swipe", info level.
class Log {
  public:
    virtual ~Log() = default;
    virtual void info(std::string_view message) = 0;
};

}  // namespace tarvo
