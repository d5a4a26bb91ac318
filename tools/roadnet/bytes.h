// Little-endian words and zlib blocks of the network files, for the
// writer's sources.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace roadnet {

using Bytes = std::vector<uint8_t>;

inline void put16(Bytes& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void put32(Bytes& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

inline void set32(Bytes& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    }
}

inline uint32_t get32(const Bytes& in, size_t at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        v |= static_cast<uint32_t>(in[at + static_cast<size_t>(i)]) << (8 * i);
    }
    return v;
}

// A block: the unpacked size, the packed size, then the zlib stream.
inline void putBlock(Bytes& out, const Bytes& plain)
{
    uLongf size = compressBound(static_cast<uLong>(plain.size()));
    Bytes packed(size);
    compress2(packed.data(), &size, plain.data(), static_cast<uLong>(plain.size()), 9);
    packed.resize(size);
    put32(out, static_cast<uint32_t>(plain.size()));
    put32(out, static_cast<uint32_t>(packed.size()));
    out.insert(out.end(), packed.begin(), packed.end());
}

// Breaks the stream of the block at `at`: its zlib header no longer checks.
inline void breakBlock(Bytes& file, size_t at)
{
    file[at + 8] = 0xFF;
    file[at + 9] = 0xFF;
}

}  // namespace roadnet
