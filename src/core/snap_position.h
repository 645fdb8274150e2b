#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/geometry.h"
#include "core/tr.h"

namespace tarvo {

// One of the ten places a window can be snapped to. A thin class around an
// enumeration so that positions carry their behaviour (`frame`, `title`) and
// still work in switch statements.
class SnapPosition {
  public:
    enum Value : std::uint8_t {
        left,
        right,
        top,
        bottom,
        topLeft,
        topRight,
        bottomLeft,
        bottomRight,
        maximize,
        center,
    };

    constexpr SnapPosition(Value v) : value_(v) {}  // NOLINT: implicit by design
    constexpr operator Value() const { return value_; }

    static const std::array<SnapPosition, 10> allCases;
    static const std::array<SnapPosition, 4> halves;
    static const std::array<SnapPosition, 4> corners;

    bool isHalf() const { return value_ <= bottom; }

    // English source title, resolved in the interface language when read.
    std::string title(const Translator& translator) const;
    std::string_view englishTitle() const;

    // The code name ("left", "topRight", ...) used by the command line and
    // the replay format.
    std::string_view name() const;
    static std::optional<SnapPosition> fromName(std::string_view name);

    // The frame this position takes inside `area`. The fraction applies to
    // the four halves only; no rounding, the products are exact doubles.
    Rect frame(const Rect& area, double fraction) const;

  private:
    Value value_;
};

// The size steps a repeatedly snapped half cycles through: 1/2, 2/3, 1/3.
inline constexpr std::array<double, 3> cycleFractions{0.5, 2.0 / 3.0, 1.0 / 3.0};

// What a window remembers of the last snap that placed it.
struct SnapMemory {
    SnapPosition position = SnapPosition::left;
    std::int64_t step = 0;
    Rect frame;
    bool operator==(const SnapMemory&) const = default;
};

}  // namespace tarvo

template <>
struct std::hash<tarvo::SnapPosition> {
    std::size_t operator()(tarvo::SnapPosition p) const noexcept {
        return static_cast<std::size_t>(static_cast<tarvo::SnapPosition::Value>(p));
    }
};
