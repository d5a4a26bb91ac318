// Little-endian words of the TPG file images.
#pragma once

#include <cstdint>

// Builds and splits 32-bit words one byte at a time, lowest byte first, so the host's byte order
// and the pointer's alignment don't matter.
inline uint32_t tpg_Word(const uint8_t* p)
{
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

inline int32_t tpg_Int(const uint8_t* p) { return static_cast<int32_t>(tpg_Word(p)); }

inline void tpg_SetWord(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<uint8_t>(v >> (8 * i));
    }
}
