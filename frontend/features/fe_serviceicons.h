// The pictures of the built-in services (data/fe_serviceicons.cpp, drawn by
// tools/serviceicons): 4-bit 21 x 21 and 34 x 34 images, picture n at image
// n (1 port, 2 tide, 3 current, 8 hut, 9 resort, 11 park; the others
// blank), in the bitmap slots' row layout; and the common picture of the
// database services without an icon of their own, as a database icon
// record (24 x 24, one bit a pixel).
#pragma once

#include "marine/bp.h"

#include <cstdint>

constexpr int32_t GN_PICTURES = 12;
constexpr int32_t GN_PICTURE21_BYTES = 252;
constexpr int32_t GN_PICTURE34_BYTES = 680;
constexpr int32_t GN_PICTURE_PORT = 1;
constexpr int32_t GN_PICTURE_TIDE = 2;
constexpr int32_t GN_PICTURE_CURRENT = 3;
constexpr int32_t GN_PICTURE_HUT = 8;
constexpr int32_t GN_PICTURE_RESORT = 9;
constexpr int32_t GN_PICTURE_PARK = 11;
// The colour the picture's highlight turns (and the blinking recolours).
constexpr int32_t GN_PICTURE_HIGHLIGHT = 11;
constexpr int32_t GN_PICTURE_BACKGROUND = 7;
constexpr int32_t GN_PICTURE_WHITE = 15;

extern const uint8_t GN_Bitmap21x21[GN_PICTURES * GN_PICTURE21_BYTES];
extern const uint8_t GN_Bitmap34x34[GN_PICTURES * GN_PICTURE34_BYTES];
extern const BPIcon GN_OtherServiceIcon;
