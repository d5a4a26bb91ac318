// What the road-map writer's files share: little-endian fields appended to
// or patched into a byte vector, the zlib streams of their records and
// blocks, and the failure with its reason.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace roadmapwriter {
namespace bytes {

using Bytes = std::vector<uint8_t>;

inline void put8(Bytes& out, int64_t v)
{
    out.push_back(static_cast<uint8_t>(v));
}

inline void put16(Bytes& out, int64_t v)
{
    const auto u = static_cast<uint16_t>(v);
    out.push_back(static_cast<uint8_t>(u));
    out.push_back(static_cast<uint8_t>(u >> 8));
}

inline void put32(Bytes& out, int64_t v)
{
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
}

inline void set16(Bytes& out, size_t at, int64_t v)
{
    const auto u = static_cast<uint16_t>(v);
    out[at] = static_cast<uint8_t>(u);
    out[at + 1] = static_cast<uint8_t>(u >> 8);
}

inline void set32(Bytes& out, size_t at, int64_t v)
{
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) {
        out[at + i] = static_cast<uint8_t>(u >> (8 * i));
    }
}

inline int64_t get32(const Bytes& in, size_t at)
{
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) {
        u |= static_cast<uint32_t>(in[at + i]) << (8 * i);
    }
    return static_cast<int32_t>(u);
}

inline bool fail(std::string* error, const std::string& why)
{
    if (error != nullptr) {
        *error = why;
    }
    return false;
}

// zlib streams (RFC 1950), one deflate state for all.
class Deflater {
public:
    // A small hash table: each reset clears it, and most records are small.
    Deflater() { deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 4, Z_DEFAULT_STRATEGY); }
    ~Deflater() { deflateEnd(&stream_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    Bytes operator()(const Bytes& plain)
    {
        deflateReset(&stream_);
        Bytes out(deflateBound(&stream_, static_cast<uLong>(plain.size())));
        stream_.next_in = const_cast<Bytef*>(plain.data());
        stream_.avail_in = static_cast<uInt>(plain.size());
        stream_.next_out = out.data();
        stream_.avail_out = static_cast<uInt>(out.size());
        deflate(&stream_, Z_FINISH);
        out.resize(stream_.total_out);
        return out;
    }

private:
    z_stream stream_ = {};
};

}  // namespace bytes
}  // namespace roadmapwriter
