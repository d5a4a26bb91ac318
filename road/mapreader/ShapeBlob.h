// Shape blobs: an object's geometry inside a decoded map record, read in
// place. The decoders trust the counts, which the cell decoder guarantees.
//
// Shape blob (4-byte aligned): part count n (byte), 3 reserved bytes, n
// signed 32-bit point counts, then the points of all parts as x, y pairs.
// Long shape blob: a flag byte, 3 reserved bytes, a signed 32-bit part count
// (possibly unaligned), n point counts, the bounding box (x min, y min,
// x max, y max), then the points.
#pragma once

#include "mapmatch/mm_records.h"

#include <cstdint>

// Sets the part count, the total of the point counts and the pointers to
// the counts and the points; a null blob writes nothing.
void decode_shape(const uint8_t* shape, uint8_t* partCount, int32_t* total, const int32_t** pointCounts,
                  const tagVERTEX** points);

// Sets the flag byte, the part count, adds each point count to *total (the
// caller zeroes it) and points boxAndPoints at the bounding box, which the
// points follow 16 bytes later; a null blob writes nothing.
void decode_long_shape(const uint8_t* shape, uint8_t* flag, int32_t* partCount, int32_t* total,
                       const int32_t** pointCounts, const int32_t** boxAndPoints);
