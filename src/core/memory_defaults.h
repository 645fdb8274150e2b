#pragma once

#include <map>
#include <mutex>

#include "core/defaults.h"

namespace tarvo {

// A settings store that lives in memory only: tests, the replay tool.
class MemoryDefaults final : public Defaults {
  public:
    std::optional<DefaultsValue> storedValue(std::string_view key) const override;

  protected:
    void store(std::string_view key, DefaultsValue value) override;
    void erase(std::string_view key) override;

  private:
    mutable std::mutex mutex_;
    std::map<std::string, DefaultsValue, std::less<>> values_;
};

}  // namespace tarvo
