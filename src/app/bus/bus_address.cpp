#include "app/bus/bus_address.h"

#include <cstdlib>

namespace tarvo::bus {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> decodedBusAddress(std::string_view address) {
    std::string out;
    out.reserve(address.size());
    for (std::size_t i = 0; i < address.size(); ++i) {
        if (address[i] != '%') {
            out += address[i];
            continue;
        }
        if (i + 2 >= address.size()) return std::nullopt;
        const int high = hexDigit(address[i + 1]);
        const int low = hexDigit(address[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        const char c = static_cast<char>(high * 16 + low);
        if (c == ',' || c == ';' || c == '=' || c == '\0') return std::nullopt;
        out += c;
        i += 2;
    }
    return out;
}

std::optional<std::string> sessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) {
        return decodedBusAddress(address);
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || *runtime != '/') return std::nullopt;
    const std::string path = std::string(runtime) + "/bus";
    if (path.find_first_of(",;=") != std::string::npos) return std::nullopt;
    return "unix:path=" + path;
}

}  // namespace tarvo::bus
