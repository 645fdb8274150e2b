#include "backends/xdg/desktop_entry.h"

#include <QByteArray>
#include <QString>

#include <algorithm>

namespace tarvo::xdg {
namespace {

constexpr std::string_view mainGroupHeader = "[Desktop Entry]";

// Invalid sequences decode to U+FFFD, so only valid UTF-8 comes back unchanged.
bool isUtf8(std::string_view text) {
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// A tab is carried (as the string escape \t); every other control character is not.
bool hasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && c != '\t') || u == 0x7f;
    });
}

// One argument in double quotes, with the four characters that keep a meaning inside them
// escaped.
std::string quoted(std::string_view arg) {
    std::string out = "\"";
    for (const char c : arg) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

// The string escapes of a value: launchers resolve these before they split the Exec line into
// arguments, so every backslash of the quoting is doubled again here.
std::string escapedValue(std::string_view value) {
    std::string out;
    for (const char c : value) {
        if (c == '\t') {
            out += "\\t";
            continue;
        }
        if (c == '\\') out += '\\';
        out += c;
    }
    return out;
}

std::string unescapedValue(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[++i]) {
            case 's':
                out += ' ';
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                out += '\\';
                out += value[i];
                break;
        }
    }
    return out;
}

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Calls `line(text, isMainGroup)` for each line of `text` (without its '\n'); a line is in the
// main group when the last group header before it is [Desktop Entry]. Header lines count as
// outside any group.
template <typename Visit>
void forEachLine(std::string_view text, Visit line) {
    bool inMain = false;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view current = text.substr(start, end - start);
        const std::string_view bare = trimmed(current);
        const bool header = !bare.empty() && bare.front() == '[';
        if (header) inMain = bare == mainGroupHeader;
        line(current, end < text.size(), header ? false : inMain, header && inMain);
        start = end + 1;
    }
}

// The key a line sets ("Name[de]" stays whole); empty for comments and blank lines.
std::string_view keyOf(std::string_view line) {
    const std::string_view bare = trimmed(line);
    if (bare.empty() || bare.front() == '#') return {};
    const auto eq = bare.find('=');
    if (eq == std::string_view::npos) return {};
    return trimmed(bare.substr(0, eq));
}

}  // namespace

std::optional<std::string> execValue(const std::vector<std::string>& argv) {
    if (argv.empty()) return std::nullopt;
    std::vector<std::string> args = argv;
    // GLib looks for the program before it turns "%%" back into "%", so it finds no program
    // whose path holds one and starts nothing. Such a program is started by /bin/sh, whose
    // path has none and which runs it with its arguments unchanged.
    if (argv.front().find('%') != std::string::npos) {
        args.insert(args.begin(), {"/bin/sh", "-c", "exec \"$0\" \"$@\""});
    }
    std::string line;
    for (const std::string& arg : args) {
        if (!isUtf8(arg) || hasControl(arg)) return std::nullopt;
        if (!line.empty()) line += ' ';
        line += quoted(arg);
    }
    std::string noFieldCodes;
    for (const char c : line) {
        if (c == '%') noFieldCodes += '%';
        noFieldCodes += c;
    }
    return escapedValue(noFieldCodes);
}

std::optional<std::map<std::string, std::string>> mainGroup(std::string_view text) {
    bool found = false;
    std::map<std::string, std::string> keys;
    forEachLine(text, [&](std::string_view line, bool, bool inMain, bool isMainHeader) {
        if (isMainHeader) found = true;
        if (!inMain) return;
        const std::string_view key = keyOf(line);
        if (key.empty()) return;
        const std::string_view bare = trimmed(line);
        const std::string_view value = trimmed(bare.substr(bare.find('=') + 1));
        keys[std::string(key)] = unescapedValue(value);
    });
    if (!found) return std::nullopt;
    return keys;
}

std::optional<bool> entryBool(const std::map<std::string, std::string>& group,
                              const std::string& key) {
    const auto it = group.find(key);
    if (it == group.end()) return std::nullopt;
    if (it->second == "true" || it->second == "1") return true;
    if (it->second == "false" || it->second == "0") return false;
    return std::nullopt;
}

std::string rewriteMainGroup(std::string_view text, const std::vector<std::string>& keys,
                             std::string_view add) {
    std::string out;
    bool added = false;
    forEachLine(text,
                [&](std::string_view line, bool endsInNewline, bool inMain, bool isMainHeader) {
                    if (inMain && std::find(keys.begin(), keys.end(), keyOf(line)) != keys.end())
                        return;
                    out += line;
                    if (endsInNewline || isMainHeader) out += '\n';
                    if (isMainHeader && !added) {
                        out += add;
                        added = true;
                    }
                });
    return out;
}

}  // namespace tarvo::xdg
