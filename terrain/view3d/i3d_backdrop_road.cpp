/*
 * Paints what lies behind the terrain in a 16-bit frame. I3D_HorizonRow turns the camera's pitch
 * into a horizon row, which may lie far outside the frame, and I3D_DrawBackdrop colours each row
 * by its distance from that row. A row has one colour throughout, so the horizon is level.
 */
#include "terrain/tre/tre_math.h"
#include "terrain/view3d/i3d_control.h"

#include <algorithm>
#include <climits>

namespace {

constexpr uint16_t kSky = 0x061D;
constexpr uint16_t kGround = 0x4108;
constexpr int32_t kSkyBlend = 32;
constexpr int32_t kBand = 20;

uint16_t Rgb565(int32_t r, int32_t g, int32_t b) { return static_cast<uint16_t>((r << 11) | (g << 5) | b); }

void FillRow(uint16_t* pixels, int32_t width, int32_t row, uint16_t colour)
{
    std::fill_n(pixels + static_cast<ptrdiff_t>(row) * width, width, colour);
}

} // namespace

int32_t I3D_HorizonRow(int32_t height, int32_t focal, int32_t pitch)
{
    const int32_t s = Tre_Sin(pitch);
    const int32_t c = Tre_Cos(pitch);
    // With a zero cosine the tangent has no value, so the row goes far off the frame. Half the
    // 32-bit range leaves room for adding kBand later without overflow.
    if (c == 0) {
        return s > 0 ? INT32_MIN / 2 : INT32_MAX / 2;
    }
    const int64_t shift = static_cast<int64_t>(focal) * s / c;
    return static_cast<int32_t>(std::clamp<int64_t>(height / 2 - shift, INT32_MIN / 2, INT32_MAX / 2));
}

void I3D_DrawBackdrop(uint16_t* pixels, int32_t width, int32_t height, int32_t horizon)
{
    const int32_t a = horizon;
    if (a < -kBand) {
        for (int32_t row = 0; row < height; ++row) {
            FillRow(pixels, width, row, kGround);
        }
        return;
    }
    const int32_t bandEnd = std::min(height, a + kBand);
    for (int32_t row = 0; row < height; ++row) {
        uint16_t colour = kGround;
        if (row < a) {
            const int32_t m = a - row;
            // At m = 32 the blend gives (0, 48, 29), which is kSky itself, so the two meet without
            // a step.
            colour = m > kSkyBlend ? kSky
                                   : Rgb565((992 - 31 * m) / 32, (2016 - 15 * m) / 32, (992 - 2 * m) / 32);
        } else if (row < bandEnd) {
            const int32_t m = bandEnd - row;
            // A full band runs from white, (31, 63, 31) at m = 20, down to (3, 10, 9) at m = 1.
            colour = Rgb565((29 * m + 40) / 20, (55 * m + 160) / 20, (23 * m + 160) / 20);
        }
        FillRow(pixels, width, row, colour);
    }
}
