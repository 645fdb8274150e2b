#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>

namespace tarvo {

using Pid = std::int32_t;

// An opaque handle of something the accessibility layer can talk about: the
// whole desktop, an application, a window, or an element inside a window.
// A plain value: two handles obtained separately for the same window compare
// equal and hash alike, and handles may cross threads freely.
struct Element {
    enum class Kind : std::uint8_t { systemWide, application, window, child };

    Kind kind = Kind::systemWide;
    Pid pid = 0;
    // The backend's identity of a window or child element; 0 otherwise.
    std::uint64_t id = 0;

    static Element application(Pid pid) { return {Kind::application, pid, 0}; }
    static Element window(Pid pid, std::uint64_t id) { return {Kind::window, pid, id}; }

    bool operator==(const Element&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Element& e) {
    static constexpr const char* kinds[] = {"systemWide", "application", "window", "child"};
    return os << kinds[static_cast<int>(e.kind)] << "(" << e.pid << ":" << e.id << ")";
}

}  // namespace tarvo

template <>
struct std::hash<tarvo::Element> {
    std::size_t operator()(const tarvo::Element& e) const noexcept {
        std::size_t h = std::hash<std::uint64_t>{}(e.id);
        h ^= std::hash<std::int64_t>{}(e.pid) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        h ^= static_cast<std::size_t>(e.kind) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        return h;
    }
};
