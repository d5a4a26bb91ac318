// Little-endian fields of the dataset and tile files, read from bytes:
// integers and floats least significant byte first, doubles as two 32-bit
// words, the low word first.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>

inline uint16_t dam_U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline int16_t dam_I16(const uint8_t* p) { return static_cast<int16_t>(dam_U16(p)); }

inline uint32_t dam_U32(const uint8_t* p)
{
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
inline int32_t dam_I32(const uint8_t* p) { return static_cast<int32_t>(dam_U32(p)); }

inline float dam_F32(const uint8_t* p)
{
    const uint32_t bits = dam_U32(p);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

inline double dam_F64(const uint8_t* p)
{
    const uint64_t bits = uint64_t{dam_U32(p)} | (uint64_t{dam_U32(p + 4)} << 32);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// A double stored back in the file's order (the tile header's doubles are
// handed out converted in place).
inline void dam_PutF64(uint8_t* p, double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i) {
        p[i] = static_cast<uint8_t>(bits >> (8 * i));
    }
}

// n bytes at the offset of the file; false for a negative offset, a failed
// seek or a short read.
inline bool dam_ReadAt(FILE* file, int64_t offset, void* buffer, size_t n)
{
    return offset >= 0 && fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0 && std::fread(buffer, 1, n, file) == n;
}
