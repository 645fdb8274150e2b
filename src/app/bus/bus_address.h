#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvo::bus {

// A bus address as ell's client takes it: ell reads each value as written,
// so the %-escapes the D-Bus address format allows are decoded here. None
// for a malformed escape, or one that stands for a separator of the format
// (',', ';', '=') or a NUL: decoded, it would change what the address says.
std::optional<std::string> decodedBusAddress(std::string_view address);

// $DBUS_SESSION_BUS_ADDRESS, else the user's bus in $XDG_RUNTIME_DIR, as
// every session bus client looks for it; decoded as above. None when
// neither names a bus.
std::optional<std::string> sessionBusAddress();

}  // namespace tarvo::bus
