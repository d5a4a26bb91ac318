// General 2 x 2 transforms: every destination pixel takes the source pixel
// at its offset from the destination centre mapped by M0..M3 (2^14 fixed
// point); the last source column and row are never sampled.
#include "terrain/image/itl.h"
#include "terrain/image/itl_pixels.h"

using namespace itl_pixels;

namespace {

// One template maps the destination through the matrix, and the exported functions only select
// pixel sizes and filtering. A row starts from the offset (-dx, y - dy) multiplied by the matrix,
// and each pixel to the right adds the first matrix column, m[0] and m[2]. The matrix leads from
// destination to source, so smaller values enlarge: 8192 on the diagonal, a half, doubles the
// picture.
template <int SB, int DB, bool Linear>
void transform(const itlImage* s, itlImage* d, int32_t cx, int32_t cy, int32_t dx, int32_t dy, const int32_t m[4])
{
    for (int32_t y = 0; y < d->height; ++y) {
        const int64_t i = int64_t{y} - dy, j0 = 0 - int64_t{dx};
        // j0 and i are 64-bit because 16384 (1.0) times an offset of 131072 already passes
        // int32_t.
        int64_t u = m[0] * j0 + m[1] * i;
        int64_t w = m[2] * j0 + m[3] * i;
        uint8_t* to = pixelAt(d, 0, y);
        for (int32_t x = 0; x < d->width; ++x, u += m[0], w += m[2], to += DB) {
            // Linear rounds down and leaves the rest to the fraction, nearest rounds halves up: u
            // = -8192 (-0.5) gives -1 with four eighths in the first case and 0 in the second.
            const int64_t sx = Linear ? cx + (u >> 14) : cx + (((u >> 13) + 1) >> 1);
            const int64_t sy = Linear ? cy + (w >> 14) : cy + (((w >> 13) + 1) >> 1);
            // The same bound serves both modes, so a source one pixel wide or high draws nothing.
            // Skipping with continue still runs the loop header, which keeps u, w and to in step
            // with x.
            if (sx < 0 || sx >= s->width - 1 || sy < 0 || sy >= s->height - 1) {
                continue;
            }
            if constexpr (Linear) {
                sample<SB, DB>(to, s, static_cast<int32_t>(sx), static_cast<int32_t>(sy),
                               static_cast<int>((u >> 11) & 7), static_cast<int>((w >> 11) & 7));
            } else {
                put<SB, DB>(to, pixelAt(s, static_cast<int32_t>(sx), static_cast<int32_t>(sy)));
            }
        }
    }
}

} // namespace

void itlTransformImage_16to16Near(const itlImage* s, itlImage* d, int32_t cx, int32_t cy, int32_t dx, int32_t dy,
                                  const int32_t m[4])
{
    transform<2, 2, false>(s, d, cx, cy, dx, dy, m);
}
void itlTransformImage_16to16Linear(const itlImage* s, itlImage* d, int32_t cx, int32_t cy, int32_t dx, int32_t dy,
                                    const int32_t m[4])
{
    transform<2, 2, true>(s, d, cx, cy, dx, dy, m);
}
void itlTransformImage_24to16Near(const itlImage* s, itlImage* d, int32_t cx, int32_t cy, int32_t dx, int32_t dy,
                                  const int32_t m[4])
{
    transform<3, 2, false>(s, d, cx, cy, dx, dy, m);
}
void itlTransformImage_24to16Linear(const itlImage* s, itlImage* d, int32_t cx, int32_t cy, int32_t dx, int32_t dy,
                                    const int32_t m[4])
{
    transform<3, 2, true>(s, d, cx, cy, dx, dy, m);
}
void itlTransformImage_24to24Near(const itlImage* s, itlImage* d, int32_t cx, int32_t cy, int32_t dx, int32_t dy,
                                  const int32_t m[4])
{
    transform<3, 3, false>(s, d, cx, cy, dx, dy, m);
}
void itlTransformImage_24to24Linear(const itlImage* s, itlImage* d, int32_t cx, int32_t cy, int32_t dx, int32_t dy,
                                    const int32_t m[4])
{
    transform<3, 3, true>(s, d, cx, cy, dx, dy, m);
}
