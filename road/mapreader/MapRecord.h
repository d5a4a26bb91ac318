// Inflation of a compressed map record (a zlib stream) into MapWorkBuffer2.
#pragma once

#include <cstdint>

// Inflates the record into MapWorkBuffer2 with *uncompressedLength as the
// capacity (at most MapWorkBuffer2Size: the callers check) and returns the
// buffer with the produced length in *uncompressedLength. Null, with the
// length unchanged, for null data, a closed map data, or a stream that zlib
// finds damaged, truncated or larger than the capacity.
uint8_t* decompress_record(uint32_t compressedLength, const uint8_t* data, uint32_t* uncompressedLength);
