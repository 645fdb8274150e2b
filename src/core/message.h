#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvo {

// A text for a person that is translated where it is shown rather than where
// it is made: the English text, which is the catalogue's key, with %1 to %9
// where values go, and the values, shown as they are (a host name, a path,
// the name of an X property). Keeping them apart lets a translation move the
// values wherever its grammar wants them, and lets the interface show the
// text again in another language after a switch.
struct Message {
    std::string english;
    std::vector<std::string> values{};

    Message() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): a fixed text reads like one
    Message(std::string text, std::vector<std::string> filled = {})
        : english(std::move(text)), values(std::move(filled)) {}
    // NOLINTNEXTLINE(google-explicit-constructor)
    Message(const char* text) : english(text) {}

    // The English text with its values in place (the log, the command line).
    std::string text() const;
    bool operator==(const Message&) const = default;
};

// `pattern` with each %1 to %9 replaced by the value of that number; a
// placeholder without a value, and a % before anything else, stay as they are.
// Values are not searched again, so a value holding "%2" stays as it is.
std::string fillPlaceholders(std::string_view pattern, const std::vector<std::string>& values);

}  // namespace tarvo
