// Little-endian fields of the user files held as byte images: every value
// goes through byte arithmetic, never a cast of the bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace userbytes {

inline uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

inline void Put16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

inline uint32_t Get32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

inline void Put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<uint8_t>(v >> (8 * i));
    }
}

// A block of N bytes of a stored file with its fields by offset.
template <size_t N>
struct ByteBlock {
    static constexpr size_t SIZE = N;
    uint8_t bytes[N] = {};

    int32_t Int32(size_t at) const { return static_cast<int32_t>(Get32(bytes + at)); }
    void SetInt32(size_t at, int32_t v) { Put32(bytes + at, static_cast<uint32_t>(v)); }
    int16_t Int16(size_t at) const { return static_cast<int16_t>(Get16(bytes + at)); }
    void SetInt16(size_t at, int16_t v) { Put16(bytes + at, static_cast<uint16_t>(v)); }
    uint8_t Byte(size_t at) const { return bytes[at]; }
    void SetByte(size_t at, uint8_t v) { bytes[at] = v; }
    bool operator==(const ByteBlock&) const = default;
};

} // namespace userbytes
