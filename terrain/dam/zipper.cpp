// CZipper.
#include "terrain/dam/zipper.h"

#include <zlib.h>

// Compresses and expands whole buffers with one zlib call each, keeping no state between calls.
int Zipper_EncodeData(const uint8_t* source, uint32_t length, uint8_t* destination, uint32_t* destinationLength,
                      int16_t level)
{
    // zlib writes through a uLongf pointer, which can be wider than 32 bits, so the length passes
    // through a local.
    uLongf n = *destinationLength;
    const int status = compress2(destination, &n, source, length, level);
    *destinationLength = static_cast<uint32_t>(n);
    return status;
}

int Zipper_DecodeData(const uint8_t* source, uint32_t length, uint8_t* destination, uint32_t* destinationLength)
{
    uLongf n = *destinationLength;
    const int status = uncompress(destination, &n, source, length);
    *destinationLength = static_cast<uint32_t>(n);
    return status;
}
