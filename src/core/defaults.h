#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/message.h"

namespace tarvo {

// A value in the settings store. Stores that keep only text (an INI file,
// a hand-edited entry) hand back strings; the typed reads below parse them.
using DefaultsValue = std::variant<bool, double, std::string, std::vector<std::string>>;

// The user-defaults store. Two layers:
//  - the registration domain: values registered at every start, kept in
//    memory only, never written;
//  - the user's own values, kept by the concrete store.
// A typed read answers with the user's value when it has one that reads as
// the type asked for, else with the registered value, else with the type's
// empty answer. A stored value of the wrong type or one that does not parse
// (text in a number, "nan", "inf", a list where text is expected) reads as if
// the key had no value of its own, so the registered default applies.
// Text that a person would write for the type is read as meant: "+50" as a
// number, "yes"/"no", "on"/"off" and the numbers 1 and 0 as booleans.
// All members may be called from any thread.
class Defaults {
  public:
    virtual ~Defaults() = default;

    void registerDefaults(const std::map<std::string, DefaultsValue>& values);

    bool boolForKey(std::string_view key) const;      // false when absent
    double doubleForKey(std::string_view key) const;  // 0 when absent
    std::optional<std::string> stringForKey(std::string_view key) const;
    std::optional<std::vector<std::string>> stringArrayForKey(std::string_view key) const;

    void set(std::string_view key, DefaultsValue value) { store(key, std::move(value)); }
    void removeObject(std::string_view key) { erase(key); }

    // The user's own value exactly as the store keeps it, without
    // registered defaults.
    virtual std::optional<DefaultsValue> storedValue(std::string_view key) const = 0;

    // Who tells the user that changes are not kept past this run (a settings
    // file that cannot be written, and why). A store calls it once when it
    // finds that out, from whichever thread wrote, and again only after a
    // save has succeeded in between; a store that never writes anywhere
    // never calls it. An empty function stops the reports.
    virtual void onSaveProblem(std::function<void(const Message&)> report) { (void)report; }

    // Typed interpretation of a raw value; nullopt when it is not of that type.
    static std::optional<bool> asBool(const DefaultsValue& v);
    static std::optional<double> asDouble(const DefaultsValue& v);
    static std::optional<std::string> asString(const DefaultsValue& v);
    static std::optional<std::vector<std::string>> asStringArray(const DefaultsValue& v);

  protected:
    virtual void store(std::string_view key, DefaultsValue value) = 0;
    virtual void erase(std::string_view key) = 0;

  private:
    template <typename T, typename Parse>
    std::optional<T> read(std::string_view key, Parse parse) const;
    std::optional<DefaultsValue> registered(std::string_view key) const;

    mutable std::mutex registrationMutex_;
    std::map<std::string, DefaultsValue, std::less<>> registration_;
};

}  // namespace tarvo
