// Writes shape blobs byte by byte from their layout (little-endian): the
// shape blob (part count byte, 3 reserved bytes, the parts' point counts,
// the points) and the long shape blob (flag byte, 3 reserved bytes, 32-bit
// part count, point counts, bounding box, points).
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace shapeblob {

struct Point {
    int32_t x;
    int32_t y;
};
using Part = std::vector<Point>;

inline void put32(std::vector<uint8_t>& out, int32_t v)
{
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
}

inline void putParts(std::vector<uint8_t>& out, const std::vector<Part>& parts, bool box)
{
    for (const Part& part : parts) {
        put32(out, static_cast<int32_t>(part.size()));
    }
    if (box) {
        Point lo = {INT32_MAX, INT32_MAX};
        Point hi = {INT32_MIN, INT32_MIN};
        for (const Part& part : parts) {
            for (const Point& p : part) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
        }
        for (int32_t v : {lo.x, lo.y, hi.x, hi.y}) {
            put32(out, v);
        }
    }
    for (const Part& part : parts) {
        for (const Point& p : part) {
            put32(out, p.x);
            put32(out, p.y);
        }
    }
}

// At most 255 parts.
inline std::vector<uint8_t> shape(const std::vector<Part>& parts)
{
    std::vector<uint8_t> out = {static_cast<uint8_t>(parts.size()), 0xEE, 0xEE, 0xEE};
    putParts(out, parts, false);
    return out;
}

inline std::vector<uint8_t> longShape(uint8_t flag, const std::vector<Part>& parts)
{
    std::vector<uint8_t> out = {flag, 0xEE, 0xEE, 0xEE};
    put32(out, static_cast<int32_t>(parts.size()));
    putParts(out, parts, true);
    return out;
}

}  // namespace shapeblob
