// zlib over buffers the caller owns (CZipper): the results are zlib's
// status codes, Z_OK (0) on success; the destination length goes in as the
// capacity and comes back as the bytes written.
#pragma once

#include <cstdint>

int Zipper_EncodeData(const uint8_t* source, uint32_t length, uint8_t* destination, uint32_t* destinationLength,
                      int16_t level);
int Zipper_DecodeData(const uint8_t* source, uint32_t length, uint8_t* destination, uint32_t* destinationLength);
