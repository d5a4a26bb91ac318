// Rotations about a centre: every destination pixel takes the source pixel
// at its offset from the destination centre turned by the angle (cosine and
// sine in 2^12 fixed point), or keeps its value when that lies outside.
#include "terrain/image/itl.h"
#include "terrain/image/itl_pixels.h"

using namespace itl_pixels;

namespace {

// One template performs all the rotations, and the exported functions only fix the pixel sizes and
// whether it blends or takes the nearest pixel. Each row computes its starting source offset (u,
// w) from the destination centre (dx, dy), and each step to the right adds (kc, ks) instead of
// multiplying again. The source centre (cx, cy) is added after the shift, in whole pixels.
template <int SB, int DB, bool Linear>
void rotate(const itlImage* s, itlImage* d, int32_t cx, int32_t cy, int32_t dx, int32_t dy, int32_t kc, int32_t ks)
{
    for (int32_t y = 0; y < d->height; ++y) {
        const int64_t i = int64_t{y} - dy;
        // The offset at x = 0 is -dx; 64-bit operands keep the products from overflowing.
        int64_t u = int64_t{kc} * (0 - int64_t{dx}) - ks * i;
        int64_t w = int64_t{ks} * (0 - int64_t{dx}) + kc * i;
        uint8_t* to = pixelAt(d, 0, y);
        for (int32_t x = 0; x < d->width; ++x, u += kc, w += ks, to += DB) {
            if constexpr (Linear) {
                // The shift rounds down for negative values too, so the fraction is measured
                // rightwards and downwards: u = -1024 gives -1 and six eighths, which is -0.25.
                const int64_t sx = cx + (u >> 12), sy = cy + (w >> 12);
                // The last column and row are left out because a blend needs a neighbour to the
                // right and below.
                if (sx >= 0 && sx < s->width - 1 && sy >= 0 && sy < s->height - 1) {
                    sample<SB, DB>(to, s, static_cast<int32_t>(sx), static_cast<int32_t>(sy),
                                   static_cast<int>((u >> 9) & 7), static_cast<int>((w >> 9) & 7));
                }
            } else {
                // Rounds to the nearest pixel, halves upwards: u = 6144 (1.5) gives 3, then 4 >> 1
                // = 2, while 6143 gives 1.
                const int64_t sx = cx + (((u >> 11) + 1) >> 1), sy = cy + (((w >> 11) + 1) >> 1);
                if (sx >= 0 && sx < s->width && sy >= 0 && sy < s->height) {
                    put<SB, DB>(to, pixelAt(s, static_cast<int32_t>(sx), static_cast<int32_t>(sy)));
                }
            }
        }
    }
}

} // namespace

void itlRotateImage_16to16Near(const itlImage* s, itlImage* d, int32_t cx, int32_t cy, int32_t dx, int32_t dy,
                               int32_t kc, int32_t ks)
{
    rotate<2, 2, false>(s, d, cx, cy, dx, dy, kc, ks);
}
void itlRotateImage_16to16Linear(const itlImage* s, itlImage* d, int32_t cx, int32_t cy, int32_t dx, int32_t dy,
                                 int32_t kc, int32_t ks)
{
    rotate<2, 2, true>(s, d, cx, cy, dx, dy, kc, ks);
}
void itlRotateImage_24to16Near(const itlImage* s, itlImage* d, int32_t cx, int32_t cy, int32_t dx, int32_t dy,
                               int32_t kc, int32_t ks)
{
    rotate<3, 2, false>(s, d, cx, cy, dx, dy, kc, ks);
}
void itlRotateImage_24to16Linear(const itlImage* s, itlImage* d, int32_t cx, int32_t cy, int32_t dx, int32_t dy,
                                 int32_t kc, int32_t ks)
{
    rotate<3, 2, true>(s, d, cx, cy, dx, dy, kc, ks);
}
void itlRotateImage_24to24Near(const itlImage* s, itlImage* d, int32_t cx, int32_t cy, int32_t dx, int32_t dy,
                               int32_t kc, int32_t ks)
{
    rotate<3, 3, false>(s, d, cx, cy, dx, dy, kc, ks);
}
void itlRotateImage_24to24Linear(const itlImage* s, itlImage* d, int32_t cx, int32_t cy, int32_t dx, int32_t dy,
                                 int32_t kc, int32_t ks)
{
    rotate<3, 3, true>(s, d, cx, cy, dx, dy, kc, ks);
}
