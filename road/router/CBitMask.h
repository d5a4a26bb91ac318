// The router's growable bit array: bit i is bit (i mod 8) of byte (i div 8),
// bit 0 the least significant. Sizing and assigning print the byte count
// ("size %d") on the standard output. Bits outside 0 .. bitCount - 1 are
// never set and read as 0.
#pragma once

#include <cstdint>
#include <vector>

class CBitMask {
public:
    // Sized for count bits (a negative count as 0): count div 8 + 1 bytes,
    // all clear. Returns 1; 0 with no buffer and no bits when the memory
    // cannot be had.
    int32_t Resize(int32_t count);
    // Takes a copy of n bytes as 8n bits; n = 0 (or no bytes) changes
    // nothing and gives 0.
    int32_t Assign(const uint8_t* bytes, int32_t n);
    // 1 after setting (value 1) or clearing (value 0) a bit of the mask;
    // 0, changing nothing, for another value or a bit outside the mask.
    int32_t SetBit(int32_t i, int32_t value);
    int32_t GetBit(int32_t i) const;
    // Sets (1) or clears (0) bits first..last within the mask, whole bytes
    // where it can; nothing when first > last or for another value. 1.
    int32_t SetRange(int32_t first, int32_t last, int32_t value);
    void ClearAll();
    // Frees the buffer and keeps the bit count: every query answers 0 until
    // the mask is sized or assigned again.
    void Release();
    // Clears every bit that the other mask sets, over the bytes both hold.
    int32_t AndNot(const CBitMask& other);

    // bitCount div 8 + 1 (one byte more than the bits need when bitCount is
    // a multiple of 8).
    int32_t ByteCount() const;
    int32_t GetBitCount() const { return m_bitCount; }
    // The buffer, null when none is held.
    const uint8_t* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }

private:
    bool Holds(int32_t i) const;

    int32_t m_bitCount = 0;
    std::vector<uint8_t> m_data;
};
