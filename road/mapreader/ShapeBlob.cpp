/*
 * Splits a geometry blob into its header values and pointers into the blob's own bytes. Nothing is
 * copied, so the pointers are good only while the blob lives. Both decoders read the part count
 * first, because the address behind the count array depends on it. A null output pointer skips
 * that output.
 */
#include "road/mapreader/ShapeBlob.h"

#include <cstddef>
#include <cstring>

namespace {

int32_t read_s32(const uint8_t* p)
{
    // The copy works at any address, whereas an int32_t load through a cast pointer needs
    // alignment. The byte order is the host's.
    int32_t v = 0;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The sum of n point counts, wrapping as the stored 32-bit total does.
int32_t sum_counts(const uint8_t* counts, int32_t n)
{
    // Unsigned addition wraps by definition, where signed overflow would be undefined.
    uint32_t sum = 0;
    for (int32_t i = 0; i < n; ++i) {
        sum += static_cast<uint32_t>(read_s32(counts + 4 * static_cast<size_t>(i)));
    }
    return static_cast<int32_t>(sum);
}

}  // namespace

void decode_shape(const uint8_t* shape, uint8_t* partCount, int32_t* total, const int32_t** pointCounts,
                  const tagVERTEX** points)
{
    if (shape == nullptr) {
        return;
    }
    const uint8_t n = shape[0];
    if (partCount != nullptr) {
        *partCount = n;
    }
    if (pointCounts != nullptr) {
        *pointCounts = reinterpret_cast<const int32_t*>(shape + 4);
    }
    if (total != nullptr) {
        *total = 0;
        *total = sum_counts(shape + 4, n);
    }
    // With n = 2 the counts fill bytes 4 to 11 and the points start at byte 12.
    if (points != nullptr) {
        *points = reinterpret_cast<const tagVERTEX*>(shape + 4 + 4 * static_cast<size_t>(n));
    }
}

void decode_long_shape(const uint8_t* shape, uint8_t* flag, int32_t* partCount, int32_t* total,
                       const int32_t** pointCounts, const int32_t** boxAndPoints)
{
    if (shape == nullptr) {
        return;
    }
    if (flag != nullptr) {
        *flag = shape[0];
    }
    const int32_t n = read_s32(shape + 4);
    if (partCount != nullptr) {
        *partCount = n;
    }
    if (pointCounts != nullptr) {
        *pointCounts = reinterpret_cast<const int32_t*>(shape + 8);
    }
    if (total != nullptr) {
        *total = static_cast<int32_t>(static_cast<uint32_t>(*total) + static_cast<uint32_t>(sum_counts(shape + 8, n)));
    }
    // With n = 3 the box starts at byte 20 and the points at byte 36.
    if (boxAndPoints != nullptr) {
        *boxAndPoints = reinterpret_cast<const int32_t*>(shape + 8 + 4 * static_cast<ptrdiff_t>(n));
    }
}
