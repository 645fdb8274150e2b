#pragma once

#include <xcb/xcb.h>

#include <optional>
#include <string>
#include <string_view>

namespace tarvo::x11 {

// The encodings a client may write a text property in.
struct TextTypes {
    xcb_atom_t utf8 = XCB_ATOM_NONE;          // UTF8_STRING
    xcb_atom_t compoundText = XCB_ATOM_NONE;  // COMPOUND_TEXT
};

// A text property's bytes as UTF-8: UTF8_STRING as it is (invalid sequences
// replaced), STRING as Latin-1, COMPOUND_TEXT decoded; none for any other
// type or format.
std::optional<std::string> decodeText(xcb_atom_t type, std::uint8_t format, std::string_view bytes,
                                      const TextTypes& types);

// COMPOUND_TEXT (the X Consortium's ISO 2022 subset) as UTF-8. Segments in a
// character set this decoder does not know come out as U+FFFD.
std::string decodeCompoundText(std::string_view bytes);

}  // namespace tarvo::x11
