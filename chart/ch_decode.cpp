// Decoding of little-endian values and stored singles from memory.
#include "chart/cha_read.h"

#include <bit>
#include <cmath>
#include <cstdlib>

namespace {

// Builds values byte by byte, so neither alignment nor host byte order matters. The pointer
// readers advance the caller's pointer by the size read and check no bound: the caller must own
// that many bytes.
constexpr int kExponentBias = 127;
constexpr int kExponentLimit = 32;
constexpr int kMantissaBits = 23;

uint32_t readMemory(const uint8_t** pointer, int n)
{
    uint32_t value = 0;
    for (int i = 0; i < n; ++i) {
        value |= static_cast<uint32_t>((*pointer)[i]) << (8 * i);
    }
    *pointer += n;
    return value;
}

} // namespace

double ch_DecodeFloat(const uint8_t bytes[4])
{
    const int exponent = ((bytes[3] << 8 | bytes[2]) >> 7) & 0xFF;
    // Catches zero and denormals alike, and drops the sign.
    if (exponent == 0) {
        return 0.0;
    }
    // Magnitudes of 2^32 and up or below 2^-31 give a NaN with all bits set, as do stored
    // infinities and NaNs.
    if (std::abs(exponent - kExponentBias) >= kExponentLimit) {
        return std::bit_cast<double>(~uint64_t{0});
    }
    const uint32_t mantissa = bytes[0] | bytes[1] << 8 | (bytes[2] & 0x7Fu) << 16;
    // Bytes 00 00 C0 3F have exponent 127 and mantissa 0x400000, hence (1 + 0.5) * 2^0 = 1.5.
    const double magnitude = std::ldexp(1.0 + std::ldexp(static_cast<double>(mantissa), -kMantissaBits),
                                        exponent - kExponentBias);
    return (bytes[3] & 0x80) ? -magnitude : magnitude;
}

uint8_t ch_ReadByteCache(const uint8_t** pointer) { return static_cast<uint8_t>(readMemory(pointer, 1)); }
uint16_t ch_ReadWordCache(const uint8_t** pointer) { return static_cast<uint16_t>(readMemory(pointer, 2)); }
uint32_t ch_GetChUDblWordCache(const uint8_t** pointer) { return readMemory(pointer, 4); }
int32_t ch_GetChSDblWordCache(const uint8_t** pointer) { return static_cast<int32_t>(readMemory(pointer, 4)); }
double ch_ReadFloatCache(const uint8_t** pointer)
{
    const uint8_t* bytes = *pointer;
    *pointer += 4;
    return ch_DecodeFloat(bytes);
}
