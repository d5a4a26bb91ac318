// The number rules of the map display engine's arithmetic and settings.
#pragma once

#include "mapmatch/mm_records.h"

#include <cstdint>
#include <string>

// The nearest integer, halves away from zero, held to the int32 range (an
// infinite or larger value gives the end of its sign, NaN gives 0).
int32_t nearest_int32(double value);

// The value held to the int32 range.
int32_t held_int32(int64_t value);

// Screen pixels per 10000 map units of a screen extent over a map extent,
// in single precision to the nearest integer; a map extent of 0 gives the
// largest int32, so that the other axis decides.
int32_t scale_factor_of(int64_t screen, int64_t map);

// The nearest integer to the middle of two coordinates, in single precision.
int32_t middle_of(int32_t a, int32_t b);

// The square of the side about (cx, cy): half the side to the nearest
// integer each way, so an odd side gives a rectangle one unit wider.
tagMAPRECT centred_square(int32_t cx, int32_t cy, int32_t side);

// Reads up to `count` decimal integers from the text as "%d %d ..." scans
// them: white space skipped before each, an optional sign, digits up to the
// first other character; the scan ends at the first piece that holds no
// number. Each number is read in 64 bits and cut to 32 (two's complement),
// on the PC as on the device. Returns how many were stored into out.
int32_t scan_integers(const std::string& text, int32_t* out, int32_t count);
