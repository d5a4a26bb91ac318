/*
 * Stores bits in a byte vector next to a separate bit count, and the two may disagree: Release
 * empties the vector and leaves the count, and Assign caps the count. Single-bit reads and writes
 * therefore go through Holds, which tests both, while SetRange and AndNot work out their own
 * limits before they touch whole bytes. Resize or Assign comes first, since a new mask holds no
 * bits.
 */
#include "road/router/CBitMask.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

int32_t CBitMask::Resize(int32_t count)
{
    m_bitCount = std::max(count, 0);
    std::printf("size %d\n", m_bitCount / 8 + 1);
    // A count from a damaged file may ask for more than a 32-bit device has.
    try {
        // Division plus one leaves room for a partly used last byte: 15 bits take 2 bytes, 16 bits
        // take 3.
        m_data.assign(static_cast<size_t>(m_bitCount / 8 + 1), 0);
    } catch (const std::bad_alloc&) {
        m_bitCount = 0;
        std::vector<uint8_t>().swap(m_data);
        return 0;
    }
    return 1;
}

int32_t CBitMask::Assign(const uint8_t* bytes, int32_t n)
{
    if (n <= 0 || bytes == nullptr) {
        return 0;
    }
    std::printf("size %d\n", n);
    m_data.assign(bytes, bytes + n);
    // 8n bits, kept within the 32-bit count.
    m_bitCount = n > INT32_MAX / 8 ? INT32_MAX : 8 * n;
    return 1;
}

bool CBitMask::Holds(int32_t i) const
{
    return i >= 0 && i < m_bitCount && static_cast<size_t>(i / 8) < m_data.size();
}

int32_t CBitMask::SetBit(int32_t i, int32_t value)
{
    if ((value != 0 && value != 1) || !Holds(i)) {
        return 0;
    }
    const uint8_t bit = static_cast<uint8_t>(1u << (i % 8));
    if (value == 1) {
        m_data[static_cast<size_t>(i / 8)] |= bit;
    } else {
        m_data[static_cast<size_t>(i / 8)] &= static_cast<uint8_t>(~bit);
    }
    return 1;
}

int32_t CBitMask::GetBit(int32_t i) const
{
    return Holds(i) ? (m_data[static_cast<size_t>(i / 8)] >> (i % 8)) & 1 : 0;
}

int32_t CBitMask::SetRange(int32_t first, int32_t last, int32_t value)
{
    if (first > last || (value != 0 && value != 1)) {
        return 1;
    }
    // Only the bits the mask holds.
    const int64_t held = std::min<int64_t>(m_bitCount, static_cast<int64_t>(m_data.size()) * 8);
    const int64_t from = std::max<int64_t>(first, 0);
    const int64_t to = std::min<int64_t>(last, held - 1);
    const uint8_t fill = value == 1 ? 0xFF : 0x00;
    for (int64_t i = from; i <= to;) {
        // A whole byte is written while more bits remain after it. For 0..16, byte 0 is filled at
        // once; at i = 8 the test 16 < 16 fails and bits 8 to 16 go one by one.
        if (i % 8 == 0 && i + 8 < to) {
            m_data[static_cast<size_t>(i / 8)] = fill;
            i += 8;
        } else {
            SetBit(static_cast<int32_t>(i), value);
            ++i;
        }
    }
    return 1;
}

// A mask of no bits gives the range 0..-1, which SetRange leaves alone.
void CBitMask::ClearAll() { SetRange(0, m_bitCount - 1, 0); }

void CBitMask::Release() { std::vector<uint8_t>().swap(m_data); }

int32_t CBitMask::AndNot(const CBitMask& other)
{
    const size_t bytes =
        std::min({m_data.size(), other.m_data.size(), static_cast<size_t>(other.ByteCount())});
    for (size_t i = 0; i < bytes; ++i) {
        m_data[i] &= static_cast<uint8_t>(~other.m_data[i]);
    }
    return 1;
}

int32_t CBitMask::ByteCount() const { return m_bitCount / 8 + 1; }
