#include "app/cli/arguments.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace tarvo::cli {
namespace {

std::string lower(std::string_view word) {
    std::string s(word);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::string kebabName(SnapPosition position) {
    std::string kebab;
    for (char c : position.name()) {
        if (std::isupper(static_cast<unsigned char>(c))) {
            kebab += '-';
            kebab += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else {
            kebab += c;
        }
    }
    return kebab;
}

std::optional<SnapPosition> parsePosition(std::string_view word) {
    const std::string wanted = lower(word);
    for (SnapPosition p : SnapPosition::allCases) {
        if (wanted == lower(p.name()) || wanted == kebabName(p)) return p;
    }
    return std::nullopt;
}

std::optional<std::uint32_t> parseWindowId(std::string_view word) {
    int base = 10;
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        word.remove_prefix(2);
        base = 16;
    }
    std::uint64_t id = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), id, base);
    if (word.empty() || error != std::errc() || end != word.data() + word.size()) {
        return std::nullopt;
    }
    // The top three bits of an X resource id are always clear.
    if (id == 0 || id > 0x1FFFFFFFu) return std::nullopt;
    return static_cast<std::uint32_t>(id);
}

std::string formatWindowId(std::uint32_t id) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", id);
    return text;
}

std::optional<Direction> parseDirection(std::string_view word) {
    const std::string w = lower(word);
    if (w == "left") return Direction::left;
    if (w == "right") return Direction::right;
    return std::nullopt;
}

}  // namespace tarvo::cli
