#include "backends/x11/text_property.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace tarvo::x11 {
namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";  // U+FFFD

void appendCodePoint(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Converts `bytes` from `charset` to UTF-8 with iconv; each byte it cannot
// convert becomes U+FFFD, and so does everything when the system does not
// know the charset.
void convert(const char* charset, std::string_view bytes, std::string& out) {
    if (bytes.empty()) return;
    const iconv_t cd = iconv_open("UTF-8", charset);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        out += replacement;
        return;
    }
    std::vector<char> input(bytes.begin(), bytes.end());
    char* in = input.data();
    std::size_t inLeft = input.size();
    char buffer[256];
    while (inLeft > 0) {
        char* o = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
        out.append(buffer, static_cast<std::size_t>(o - buffer));
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // EILSEQ or EINVAL (a truncated sequence): skip one byte.
            out += replacement;
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
}

// The valid UTF-8 of `bytes`, each bad sequence replaced.
void appendUtf8(std::string_view bytes, std::string& out) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        std::size_t length = b < 0x80         ? 1
                             : (b >> 5) == 6  ? 2
                             : (b >> 4) == 14 ? 3
                             : (b >> 3) == 30 ? 4
                                              : 0;
        bool valid = length > 0 && i + length <= bytes.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80;
        }
        if (valid) {
            out.append(bytes.substr(i, length));
            i += length;
        } else {
            out += replacement;
            ++i;
        }
    }
}

// The charsets of compound text, by the final byte of their designation.
const char* set96(char final) {
    switch (final) {
        case 'A':
            return "ISO-8859-1";
        case 'B':
            return "ISO-8859-2";
        case 'C':
            return "ISO-8859-3";
        case 'D':
            return "ISO-8859-4";
        case 'F':
            return "ISO-8859-7";
        case 'G':
            return "ISO-8859-6";
        case 'H':
            return "ISO-8859-8";
        case 'L':
            return "ISO-8859-5";
        case 'M':
            return "ISO-8859-9";
        case 'T':
            return "TIS-620";
        case 'V':
            return "ISO-8859-10";
        case 'Y':
            return "ISO-8859-13";
        case '_':
            return "ISO-8859-14";
        case 'b':
            return "ISO-8859-15";
        case 'f':
            return "ISO-8859-16";
        default:
            return nullptr;
    }
}

// Two-byte sets, as the EUC encoding that carries them in the right half.
const char* set94x94(char final) {
    switch (final) {
        case 'A':
            return "EUC-CN";  // GB 2312
        case 'B':
            return "EUC-JP";  // JIS X 0208
        case 'C':
            return "EUC-KR";  // KS C 5601
        default:
            return nullptr;
    }
}

// What a half of the code table holds at the moment.
struct Half {
    enum class Kind { ascii, katakana, single, doubleByte, unknown };
    Kind kind = Kind::ascii;
    const char* charset = nullptr;
};

class CompoundTextDecoder {
  public:
    explicit CompoundTextDecoder(std::string_view bytes) : bytes_(bytes) {
        // The initial state: ASCII on the left, the Latin-1 right half.
        right_ = {Half::Kind::single, "ISO-8859-1"};
    }

    std::string decode() {
        while (at_ < bytes_.size()) {
            const auto b = static_cast<unsigned char>(bytes_[at_]);
            if (b == 0x1B) {
                escape();
            } else if (b == 0x9B) {
                skipControlSequence();
            } else if (b == '\t' || b == '\n') {
                out_ += static_cast<char>(b);
                ++at_;
            } else if (b >= 0x20 && b < 0x80) {
                run(left_, false);
            } else if (b >= 0xA0) {
                run(right_, true);
            } else {
                ++at_;  // other control characters carry no text
            }
        }
        return std::move(out_);
    }

  private:
    // A stretch of bytes of one half, converted at once.
    void run(const Half& half, bool high) {
        const std::size_t start = at_;
        while (at_ < bytes_.size()) {
            const auto b = static_cast<unsigned char>(bytes_[at_]);
            if (high ? b < 0xA0 : (b < 0x20 || b >= 0x80)) break;
            ++at_;
        }
        std::string chunk(bytes_.substr(start, at_ - start));
        switch (half.kind) {
            case Half::Kind::ascii:
                out_ += chunk;
                break;
            case Half::Kind::katakana:
                for (unsigned char c : chunk) {
                    const unsigned char code = c | 0x80;
                    if (code >= 0xA1 && code <= 0xDF) {
                        appendCodePoint(out_, 0xFF61 + (code - 0xA1));
                    } else {
                        out_ += replacement;
                    }
                }
                break;
            case Half::Kind::single:
            case Half::Kind::doubleByte:
                // Either half carries the set; EUC and ISO 8859 want the
                // right half's bytes.
                for (char& c : chunk) c = static_cast<char>(static_cast<unsigned char>(c) | 0x80);
                convert(half.charset, chunk, out_);
                break;
            case Half::Kind::unknown:
                out_ += replacement;
                break;
        }
    }

    void escape() {
        ++at_;  // ESC
        const std::size_t start = at_;
        while (at_ < bytes_.size() && bytes_[at_] >= 0x20 && bytes_[at_] <= 0x2F) ++at_;
        if (at_ >= bytes_.size()) return;  // truncated: nothing more to show
        const std::string_view intermediates = bytes_.substr(start, at_ - start);
        const char final = bytes_[at_++];
        if (intermediates == "(") {
            left_ = final == 'B' || final == 'J' ? Half{Half::Kind::ascii, nullptr}
                                                 : Half{Half::Kind::unknown, nullptr};
        } else if (intermediates == ")") {
            right_ = final == 'I' ? Half{Half::Kind::katakana, nullptr}
                                  : Half{Half::Kind::unknown, nullptr};
        } else if (intermediates == "-") {
            const char* charset = set96(final);
            right_ = {charset ? Half::Kind::single : Half::Kind::unknown, charset};
        } else if (intermediates == "$(" || intermediates == "$)" || intermediates == "$") {
            const char* charset = set94x94(final);
            const Half half{charset ? Half::Kind::doubleByte : Half::Kind::unknown, charset};
            (intermediates == "$)" ? right_ : left_) = half;
        } else if (intermediates == "%" && final == 'G') {
            utf8Segment();
        } else if (intermediates == "%/") {
            extendedSegment();
        }
        // Anything else (a direction or revision mark) carries no text.
    }

    // ESC % G ... ESC % @: UTF-8, an extension Xlib writes for characters
    // no other set holds.
    void utf8Segment() {
        const std::size_t end = bytes_.find("\x1B%@", at_);
        const std::size_t stop = end == std::string_view::npos ? bytes_.size() : end;
        appendUtf8(bytes_.substr(at_, stop - at_), out_);
        at_ = end == std::string_view::npos ? bytes_.size() : end + 3;
    }

    // ESC % / F M L name STX bytes: a segment in a charset named inline,
    // (M - 128) * 128 + (L - 128) bytes long counting the name and STX.
    void extendedSegment() {
        if (at_ + 2 > bytes_.size()) {
            at_ = bytes_.size();
            return;
        }
        const auto m = static_cast<unsigned char>(bytes_[at_]);
        const auto l = static_cast<unsigned char>(bytes_[at_ + 1]);
        at_ += 2;
        if (m < 0x80 || l < 0x80) return;
        const std::size_t length =
            std::min<std::size_t>((m - 0x80) * 128 + (l - 0x80), bytes_.size() - at_);
        const std::string_view segment = bytes_.substr(at_, length);
        at_ += length;
        const std::size_t stx = segment.find('\x02');
        if (stx == std::string_view::npos) return;
        std::string name(segment.substr(0, stx));
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const std::string_view text = segment.substr(stx + 1);
        if (name == "UTF-8" || name == "ISO10646-1") {
            appendUtf8(text, out_);
        } else {
            convert(name.c_str(), text, out_);
        }
    }

    // CSI parameters, intermediates and a final byte (direction marks).
    void skipControlSequence() {
        ++at_;
        while (at_ < bytes_.size() && bytes_[at_] >= 0x20 && bytes_[at_] <= 0x3F) ++at_;
        if (at_ < bytes_.size()) ++at_;
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
    Half left_;
    Half right_;
    std::string out_;
};

}  // namespace

std::string decodeCompoundText(std::string_view bytes) {
    return CompoundTextDecoder(bytes).decode();
}

std::optional<std::string> decodeText(xcb_atom_t type, std::uint8_t format, std::string_view bytes,
                                      const TextTypes& types) {
    if (format != 8) return std::nullopt;
    // Some clients include the terminating zero in the property.
    while (!bytes.empty() && bytes.back() == '\0') bytes.remove_suffix(1);
    std::string out;
    if (type == types.utf8 && type != XCB_ATOM_NONE) {
        appendUtf8(bytes, out);
    } else if (type == XCB_ATOM_STRING) {
        for (unsigned char c : bytes) appendCodePoint(out, c);  // Latin-1
    } else if (type == types.compoundText && type != XCB_ATOM_NONE) {
        out = decodeCompoundText(bytes);
    } else {
        return std::nullopt;
    }
    return out;
}

}  // namespace tarvo::x11
