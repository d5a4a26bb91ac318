// Result codes of the image toolkit and the TPG reader (0 success).
#pragma once

#include <cstdint>

// Image toolkit.
constexpr int32_t IIT_OK = 0;
constexpr int32_t IIT_NO_MEMORY = -1;
constexpr int32_t IIT_NOT_OPENED = -2;        // file cannot be opened
constexpr int32_t IIT_UNKNOWN_TYPE = -3;      // or a JPEG 2000 file not readable or not compatible
constexpr int32_t IIT_BAD_ARGUMENT = -8;      // entry count, cache size, path too long
constexpr int32_t IIT_DECODE_FAILED = -11;    // or information missing, no cache entry
constexpr int32_t IIT_TOO_LARGE = -17;        // passes the free part of the load buffer
constexpr int32_t IIT_TILE_MISSING = -18;     // a cached tile went missing while drawing
constexpr int32_t IIT_REGION_FAILED = -20;    // JPEG information or TPG region

// TPG reader.
constexpr int32_t TPG_OK = 0;
constexpr int32_t TPG_NO_MEMORY = -1;
constexpr int32_t TPG_NOT_OPENED = -2;
constexpr int32_t TPG_NOT_OPEN = -6;          // no file open or no index loaded
constexpr int32_t TPG_BAD_ARGUMENT = -8;      // region, factor or tile outside the grid
constexpr int32_t TPG_BAD_MAGIC = -9;         // or metadata signature, or a header that does not hold
constexpr int32_t TPG_NO_KEY = -14;           // metadata full or key absent
constexpr int32_t TPG_TILE_REFUSED = -20;
constexpr int32_t TPG_READ_FAILED = -26;
