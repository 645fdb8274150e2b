#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/defaults.h"

namespace tarvo::test {

// A settings store in memory that lists every write, for tests that must
// show a control wrote something, or nothing.
class RecordingDefaults final : public Defaults {
  public:
    std::optional<DefaultsValue> storedValue(std::string_view key) const override {
        const auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    const std::vector<std::string>& writes() const { return writes_; }
    void clearWrites() { writes_.clear(); }

  protected:
    void store(std::string_view key, DefaultsValue value) override {
        writes_.emplace_back(key);
        values_.insert_or_assign(std::string(key), std::move(value));
    }
    void erase(std::string_view key) override {
        writes_.emplace_back(key);
        if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
    }

  private:
    std::map<std::string, DefaultsValue, std::less<>> values_;
    std::vector<std::string> writes_;
};

}  // namespace tarvo::test
