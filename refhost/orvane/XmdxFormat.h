// Byte-level pieces of the XMDX form shared by its writer and reader.
#pragma once

#include <cstdint>
#include <string>

namespace orvane::access::xmdx {

inline constexpr char kMagic[4] = {'X', 'M', 'D', 'X'};
inline constexpr unsigned char kVersion = 1;
// The fewest bytes an attribute (name index, value length) and an element (name index,
// attribute count, text length, child count) can take: counts are checked against them.
inline constexpr std::size_t kMinAttributeBytes = 2;
inline constexpr std::size_t kMinElementBytes = 4;
// A varint carries at most 32 bits, in at most this many bytes.
inline constexpr int kMaxVarintBytes = 5;

inline void AppendVarint(std::string& out, std::uint32_t value) {
    while (value >= 0x80) {
        out += static_cast<char>((value & 0x7F) | 0x80);
        value >>= 7;
    }
    out += static_cast<char>(value);
}

} // namespace orvane::access::xmdx
