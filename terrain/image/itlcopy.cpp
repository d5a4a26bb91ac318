// Rectangle copies: plain, nearest and bilinear, 16 to 16, 24 to 16 and
// 24 to 24 bits. The rectangles are already clipped to both images.
#include "terrain/image/itl.h"
#include "terrain/image/itl_pixels.h"

#include <cstring>

using namespace itl_pixels;

namespace {

// Three template loops do the work, with SB and DB as the bytes per pixel of source and
// destination, and the exported functions only choose a loop and a pair of sizes. The plain loop
// moves pixels one for one, while the nearest and bilinear loops walk the source in fixed point
// with the increments from steps(). Each loop is driven by the destination rectangle and checks no
// bounds itself.
template <int SB, int DB>
void copyPlain(const itlImage* s, itlImage* d, const itlRect* sr, const itlRect* dr)
{
    // Only the origin of sr is read here; the extent comes from dr alone.
    for (int32_t i = 0; i < dr->height; ++i) {
        const uint8_t* from = pixelAt(s, sr->x, sr->y + i);
        uint8_t* to = pixelAt(d, dr->x, dr->y + i);
        // Equal formats move a whole row with memcpy, so the source and destination rows must not
        // overlap.
        if constexpr (SB == DB) {
            std::memcpy(to, from, static_cast<size_t>(dr->width) * SB);
        } else {
            for (int32_t j = 0; j < dr->width; ++j) {
                put<SB, DB>(to + j * DB, from + j * SB);
            }
        }
    }
}

// Source steps in 2^18 per destination pixel.
struct Steps {
    int64_t rx;
    int64_t ry;
};

Steps steps(const itlRect* sr, const itlRect* dr)
{
    // Widening comes before the shift because 8192 << 18 already passes int32_t. Three source
    // pixels over two destination pixels give 393216, or 1.5, which picks columns 0 and 1. The
    // division rounds down, so the last step stays inside the source rectangle; dr's sides must
    // not be zero.
    return {(int64_t{sr->width} << 18) / dr->width, (int64_t{sr->height} << 18) / dr->height};
}

template <int SB, int DB>
void copyNear(const itlImage* s, itlImage* d, const itlRect* sr, const itlRect* dr)
{
    const Steps st = steps(sr, dr);
    int64_t v = 0;
    for (int32_t i = 0; i < dr->height; ++i, v += st.ry) {
        const uint8_t* row = pixelAt(s, sr->x, sr->y + static_cast<int32_t>(v >> 18));
        uint8_t* to = pixelAt(d, dr->x, dr->y + i);
        int64_t u = 0;
        for (int32_t j = 0; j < dr->width; ++j, u += st.rx) {
            put<SB, DB>(to + j * DB, row + (u >> 18) * SB);
        }
    }
}

template <int SB, int DB>
void copyLinear(const itlImage* s, itlImage* d, const itlRect* sr, const itlRect* dr)
{
    const Steps st = steps(sr, dr);
    int64_t v = 0;
    for (int32_t i = 0; i < dr->height; ++i, v += st.ry) {
        const int32_t y = sr->y + static_cast<int32_t>(v >> 18);
        // The top three fraction bits give the weight in eighths: 393216 >> 15 is 12, and 12 & 7
        // is 4, a half. On the image's last row there is nothing below to blend with, so the
        // weight is 0. The test is against the image and not against sr.
        const int fy = y == s->height - 1 ? 0 : static_cast<int>((v >> 15) & 7);
        uint8_t* to = pixelAt(d, dr->x, dr->y + i);
        int64_t u = 0;
        for (int32_t j = 0; j < dr->width; ++j, u += st.rx) {
            const int32_t x = sr->x + static_cast<int32_t>(u >> 18);
            const int fx = x == s->width - 1 ? 0 : static_cast<int>((u >> 15) & 7);
            sample<SB, DB>(to + j * DB, s, x, y, fx, fy);
        }
    }
}

} // namespace

void itlCopyImage_16to16Near(const itlImage* s, itlImage* d, const itlRect* sr, const itlRect* dr)
{
    copyNear<2, 2>(s, d, sr, dr);
}
void itlCopyImage_16to16Linear(const itlImage* s, itlImage* d, const itlRect* sr, const itlRect* dr)
{
    copyLinear<2, 2>(s, d, sr, dr);
}
void itlCopyImage_16to16(const itlImage* s, itlImage* d, const itlRect* sr, const itlRect* dr)
{
    copyPlain<2, 2>(s, d, sr, dr);
}
void itlCopyImage_24to16Near(const itlImage* s, itlImage* d, const itlRect* sr, const itlRect* dr)
{
    copyNear<3, 2>(s, d, sr, dr);
}
void itlCopyImage_24to16Linear(const itlImage* s, itlImage* d, const itlRect* sr, const itlRect* dr)
{
    copyLinear<3, 2>(s, d, sr, dr);
}
void itlCopyImage_24to16(const itlImage* s, itlImage* d, const itlRect* sr, const itlRect* dr)
{
    copyPlain<3, 2>(s, d, sr, dr);
}
void itlCopyImage_24to24Near(const itlImage* s, itlImage* d, const itlRect* sr, const itlRect* dr)
{
    copyNear<3, 3>(s, d, sr, dr);
}
void itlCopyImage_24to24Linear(const itlImage* s, itlImage* d, const itlRect* sr, const itlRect* dr)
{
    copyLinear<3, 3>(s, d, sr, dr);
}
void itlCopyImage_24to24(const itlImage* s, itlImage* d, const itlRect* sr, const itlRect* dr)
{
    copyPlain<3, 3>(s, d, sr, dr);
}
