/*
 * Keeps bits packed in a byte vector, which Init or Assign must size before Set or Test touches
 * it.
 */
#include "road/mapreader/CBitArray.h"

void CBitArray::Init(uint32_t n)
{
    m_bitCount = n;
    m_bytes.assign(n / 8 + 1, 0);
}

void CBitArray::Set(uint32_t n, int32_t value)
{
    // Bit 10 lies in byte 1 under mask 4.
    const auto mask = static_cast<uint8_t>(1u << (n % 8));
    if (value == 1) {
        m_bytes[n / 8] |= mask;
    } else {
        m_bytes[n / 8] &= static_cast<uint8_t>(~mask);
    }
}

int32_t CBitArray::Test(uint32_t n) const
{
    return (m_bytes[n / 8] >> (n % 8)) & 1;
}

bool CBitArray::Assign(const uint8_t* bytes, uint32_t length)
{
    if (length == 0 || bytes == nullptr) {
        return false;
    }
    m_bytes.assign(bytes, bytes + length);
    m_bitCount = 8 * length;
    return true;
}

uint32_t CBitArray::ByteSize() const
{
    return m_bitCount / 8 + 1;
}
