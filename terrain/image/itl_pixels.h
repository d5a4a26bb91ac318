// Pixel access and blending shared by the copy, rotation and transform
// variants, for SB source and DB destination bytes a pixel.
#pragma once

#include "terrain/image/itl.h"

#include <cstdint>
#include <cstring>

namespace itl_pixels {

inline uint16_t load16(const uint8_t* p)
{
    uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void store16(uint8_t* p, uint16_t v) { std::memcpy(p, &v, sizeof v); }

// A pixel in the blend word: red in bits 22-26, green 10-15, blue 0-4, so
// that weighted sums of up to 32 stay apart.
template <int SB>
inline uint32_t expand(const uint8_t* p)
{
    if constexpr (SB == 2) {
        const uint32_t v = load16(p);
        return ((v & 0xF800u) << 11) | ((v & 0x07E0u) << 5) | (v & 0x001Fu);
    } else {
        return ((uint32_t{p[0]} >> 3) << 22) | ((uint32_t{p[1]} >> 2) << 10) | (uint32_t{p[2]} >> 3);
    }
}

inline uint16_t pack(uint32_t sum)
{
    const uint32_t v = sum >> 5;
    return static_cast<uint16_t>((((v >> 22) & 0x1Fu) << 11) | (((v >> 10) & 0x3Fu) << 5) | (v & 0x1Fu));
}

// Copies one pixel, converting 24 to 16 bits.
template <int SB, int DB>
inline void put(uint8_t* d, const uint8_t* s)
{
    if constexpr (SB == DB) {
        std::memcpy(d, s, SB);
    } else {
        store16(d, itlRgb565(s[0], s[1], s[2]));
    }
}

// Writes the blend of p00 (x, y), p10 (x+1, y), p01 (x, y+1), p11 (x+1, y+1)
// at sub-pixel position index fy * 8 + fx. A neighbour of weight 0 may be
// passed as p00 (it is then never read beyond the image).
template <int SB, int DB>
inline void blend(uint8_t* d, const uint8_t* p00, const uint8_t* p10, const uint8_t* p01, const uint8_t* p11,
                  int index)
{
    const uint32_t w = gBiLin[index];
    const uint32_t lt = w & 0xFFu, rt = (w >> 8) & 0xFFu, lb = (w >> 16) & 0xFFu, rb = w >> 24;
    if constexpr (DB == 2) {
        store16(d, pack(lt * expand<SB>(p00) + rt * expand<SB>(p10) + lb * expand<SB>(p01) + rb * expand<SB>(p11)));
    } else {
        for (int c = 0; c < 3; ++c) {
            d[c] = static_cast<uint8_t>((lt * p00[c] + rt * p10[c] + lb * p01[c] + rb * p11[c]) >> 5);
        }
    }
}

// The bilinear sample of source pixel (x, y) with eighths fx, fy; fx and fy
// must be 0 where x or y is the last column or row.
template <int SB, int DB>
inline void sample(uint8_t* d, const itlImage* s, int32_t x, int32_t y, int fx, int fy)
{
    const size_t stride = static_cast<size_t>(s->width) * SB;
    const uint8_t* p00 = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * stride +
                         static_cast<size_t>(x) * SB;
    const uint8_t* p10 = fx != 0 ? p00 + SB : p00;
    const uint8_t* p01 = fy != 0 ? p00 + stride : p00;
    const uint8_t* p11 = fx != 0 ? p01 + SB : p01;
    blend<SB, DB>(d, p00, p10, p01, p11, fy * 8 + fx);
}

inline uint8_t* pixelAt(const itlImage* image, int32_t x, int32_t y)
{
    return static_cast<uint8_t*>(image->pixels) +
           (static_cast<size_t>(y) * static_cast<size_t>(image->width) + static_cast<size_t>(x)) *
               static_cast<size_t>(image->bytesPerPixel);
}

} // namespace itl_pixels
