#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::x11 {

// The integer settings of an XSETTINGS blob (the desktop's shared settings
// that toolkits read, such as "Gtk/EnableAnimations"). Malformed or
// truncated data yields the settings read up to the fault.
std::map<std::string, std::int32_t> parseXSettingsIntegers(const std::vector<std::uint8_t>& data);

}  // namespace tarvo::x11
