#include "backends/x11/xsettings.h"

namespace tarvo::x11 {
namespace {

class Reader {
  public:
    Reader(const std::vector<std::uint8_t>& d, bool bigEndian) : d_(d), big_(bigEndian) {}
    bool has(std::size_t n) const { return pos_ + n <= d_.size(); }
    void skip(std::size_t n) { pos_ += n; }
    std::uint8_t u8() { return d_[pos_++]; }
    std::uint16_t u16() {
        const std::uint16_t a = d_[pos_], b = d_[pos_ + 1];
        pos_ += 2;
        return static_cast<std::uint16_t>(big_ ? (a << 8) | b : (b << 8) | a);
    }
    std::uint32_t u32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint32_t byte = d_[pos_ + static_cast<std::size_t>(i)];
            v |= big_ ? byte << (8 * (3 - i)) : byte << (8 * i);
        }
        pos_ += 4;
        return v;
    }
    std::string bytes(std::size_t n) {
        std::string s(d_.begin() + static_cast<long>(pos_),
                      d_.begin() + static_cast<long>(pos_ + n));
        pos_ += n;
        return s;
    }

  private:
    const std::vector<std::uint8_t>& d_;
    bool big_;
    std::size_t pos_ = 0;
};

std::size_t padded(std::size_t n) {
    return (n + 3) & ~std::size_t{3};
}

}  // namespace

std::map<std::string, std::int32_t> parseXSettingsIntegers(const std::vector<std::uint8_t>& data) {
    std::map<std::string, std::int32_t> out;
    if (data.size() < 12) return out;
    Reader r(data, data[0] != 0);
    r.skip(4);
    r.u32();  // serial
    const std::uint32_t count = r.u32();
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!r.has(4)) break;
        const std::uint8_t type = r.u8();
        r.skip(1);
        const std::uint16_t nameLength = r.u16();
        if (!r.has(padded(nameLength) + 4)) break;
        std::string name = r.bytes(nameLength);
        r.skip(padded(nameLength) - nameLength);
        r.u32();  // last change serial
        if (type == 0) {
            if (!r.has(4)) break;
            out[name] = static_cast<std::int32_t>(r.u32());
        } else if (type == 1) {
            if (!r.has(4)) break;
            const std::uint32_t length = r.u32();
            if (!r.has(padded(length))) break;
            r.skip(padded(length));
        } else if (type == 2) {
            if (!r.has(8)) break;
            r.skip(8);
        } else {
            break;  // unknown type: its size is unknown too
        }
    }
    return out;
}

}  // namespace tarvo::x11
