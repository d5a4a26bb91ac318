// Result codes of the terrain dataset library's tile loading (0 success;
// the block loader also passes zlib's own codes through).
#pragma once

#include <cstdint>

constexpr int32_t DAM_OK = 0;
constexpr int32_t DAM_FILE_NOT_FOUND = -2;
constexpr int32_t DAM_BAD_HEADER = -3;         // or a table cut short, a limit passed
constexpr int32_t DAM_TILE_NOT_LOADED = -6;
constexpr int32_t DAM_TOO_MANY_LEVELS = -11;   // or levels and scale past the radii
constexpr int32_t DAM_OUT_OF_RANGE = -14;      // block or stage
constexpr int32_t DAM_NO_FREE_BLOCK = -19;
constexpr int32_t DAM_BLOCK_FILE_NOT_FOUND = -21;
constexpr int32_t DAM_SHORT_BLOCK = -22;       // or a stored length outside the block
constexpr int32_t DAM_INFLATE_FAILED = -11;      // validity map
constexpr int32_t DAM_MAP_TOO_LARGE = -23;

// Limits of the tile object and its trees.
constexpr int32_t DAM_MAX_LEVELS = 23;
constexpr int32_t DAM_RADII = 24;
constexpr int32_t DAM_MAX_FIXED_BLOCKS = 1024;
constexpr int32_t DAM_MAX_VARIABLE_BLOCKS = 1023;
constexpr int32_t DAM_MAX_STAGES = 16;
constexpr int32_t DAM_STAGING_BYTES = 16384;  // one compressed block
constexpr int32_t DAM_TILE_HEADER_BYTES = 192;
