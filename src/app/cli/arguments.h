#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/snap_position.h"

namespace tarvo::cli {

// A snap position as a person types it: the camel-case name ("topLeft") or
// its kebab-case form ("top-left"), in any letter case.
std::optional<SnapPosition> parsePosition(std::string_view word);
// "top-left" for topLeft.
std::string kebabName(SnapPosition position);

// An X window id as tools print it: decimal (xdotool), hexadecimal with 0x
// (wmctrl, xwininfo and `tarvo windows`). X ids are 29 bits and never 0.
std::optional<std::uint32_t> parseWindowId(std::string_view word);
// "0x01a00003", the form `tarvo windows` and wmctrl print.
std::string formatWindowId(std::uint32_t id);

// Which way `tarvo throw` sends a window.
enum class Direction { left, right };
std::optional<Direction> parseDirection(std::string_view word);

}  // namespace tarvo::cli
