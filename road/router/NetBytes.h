// Little-endian words of the network files, 32-bit clamping and byte
// copies, shared by the router's readers.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

inline uint32_t net_ReadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

inline int32_t net_Read32(const uint8_t* p) { return static_cast<int32_t>(net_ReadU32(p)); }

inline int32_t net_Clamp32(int64_t v)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Copies count bytes; nothing when count is 0, so that an empty array's
// data (which may be null) is never handed to memcpy.
inline void net_Copy(void* to, const void* from, size_t count)
{
    if (count != 0) {
        std::memcpy(to, from, count);
    }
}
