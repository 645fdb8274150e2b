#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace tarvo::test {

// A login item whose registration succeeds or fails as the test says.
class FakeLoginItem final : public LoginItem {
  public:
    Status current = Status::notRegistered;
    // Set: every change fails with it and the status stays.
    std::optional<Message> failure;
    std::vector<std::string> calls;

    Status status() override { return current; }
    std::optional<Message> registerItem() override {
        calls.emplace_back("register");
        if (failure) return failure;
        current = Status::enabled;
        return std::nullopt;
    }
    std::optional<Message> unregisterItem() override {
        calls.emplace_back("unregister");
        if (failure) return failure;
        current = Status::notRegistered;
        return std::nullopt;
    }
};

// An update service that records what it was asked; the test sets its state.
class FakeUpdates final : public UpdateFramework {
  public:
    bool automatic = true;
    std::vector<std::string> calls;
    Observable<UpdateState> current;
    std::optional<Message> installFails;

    void start() override { calls.emplace_back("start"); }
    bool automaticallyChecksForUpdates() override { return automatic; }
    void setAutomaticallyChecksForUpdates(bool on) override {
        calls.emplace_back(on ? "automatic on" : "automatic off");
        automatic = on;
    }
    void checkForUpdates() override { calls.emplace_back("check"); }
    bool supportsGentleScheduledUpdateReminders() override { return true; }
    Observable<UpdateState>& state() override { return current; }
    std::optional<Message> install() override {
        calls.emplace_back("install");
        return installFails;
    }
};

}  // namespace tarvo::test
