#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Writing and reading desktop entries (the freedesktop.org Desktop Entry format) as far as an
// autostart entry needs: the Exec line of a command, and the keys of the main group.
namespace tarvo::xdg {

// The value of an Exec key that runs `argv` exactly, as it is written in the file (string
// escapes included). Every argument is double-quoted with `"`, `` ` ``, `$` and `\` escaped, `%`
// is doubled so no field code can appear, and the result is escaped as a string value (a tab
// as \t). A program whose path holds a '%' is run through /bin/sh -c 'exec "$0" "$@"', since
// GLib looks for the program before it undoes the doubling. Nullopt when an argument cannot be
// carried: empty argv, text that is not UTF-8, or a control character other than a tab (a line
// feed would end the entry's line).
std::optional<std::string> execValue(const std::vector<std::string>& argv);

// The keys of the [Desktop Entry] group with their string escapes resolved; a key set twice
// (which the format forbids) reads as its last value. Nullopt when the text has no such group (it
// is no desktop entry).
std::optional<std::map<std::string, std::string>> mainGroup(std::string_view text);

// A desktop-entry boolean as launchers read it: "true"/"1" and "false"/"0".
std::optional<bool> entryBool(const std::map<std::string, std::string>& group,
                              const std::string& key);

// `text` with every line of the main group that sets one of `keys` removed and `add` (whole
// lines, each ending in '\n') inserted right after the group's header; every other byte is kept.
// `text` must have a main group.
std::string rewriteMainGroup(std::string_view text, const std::vector<std::string>& keys,
                             std::string_view add);

}  // namespace tarvo::xdg
