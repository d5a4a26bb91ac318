// A bit array: bit n is bit n mod 8 (least significant first) of byte
// n div 8. No operation checks the bit number against the bit count;
// callers stay within it.
#pragma once

#include <cstdint>
#include <vector>

class CBitArray {
public:
    // n bits, all clear, in n div 8 + 1 bytes.
    void Init(uint32_t n);
    // Value 1 sets the bit, any other value clears it.
    void Set(uint32_t n, int32_t value);
    int32_t Test(uint32_t n) const;
    // A copy of the bytes, 8 x length bits; false and no change for length 0.
    bool Assign(const uint8_t* bytes, uint32_t length);
    // bit count div 8 + 1.
    uint32_t ByteSize() const;
    uint32_t BitCount() const { return m_bitCount; }

private:
    uint32_t m_bitCount = 0;
    std::vector<uint8_t> m_bytes;
};
