// The rotation context of a rotated area: angle normalisation and point
// conversions between the straight and the turned picture.
#include "ui/gr_internal.h"

#include <cmath>

namespace {

// Keeps an angle in several derived forms, turns points forwards and backwards with it, and copies
// a surface in turned form. Setting the angle fills the 1024-scaled sine and cosine that the point
// conversions and the copy rely on, so a context must be reset or given an angle first. A nonzero
// angle clears the destination offset, which therefore has to be set after each such change.
// Points use y upward, while the copy works in rows counted downward.
constexpr double kDegreesPerRadian = 57.29577951;

// Divides a 1024-scaled value, rounding half away from zero.
int64_t unscale(int64_t v) { return v >= 0 ? (v + 512) / 1024 : (v - 512) / 1024; }

// Brings a finite angle above -180 and up to 180: 540 becomes 180, -190 becomes 170 and -180
// itself becomes 180. Infinities and NaN become 0.
double normalise(double theta)
{
    if (!std::isfinite(theta)) {
        return 0.0;
    }
    if (theta > 360) {
        theta -= 360 * std::trunc(theta / 360);
    }
    if (theta <= -180) {
        theta += 360 * (std::trunc(theta / -360) + 1);
    }
    if (theta > 180) {
        theta -= 360;
    }
    // Very large angles lose their fraction above; bring them into range exactly.
    if (!(theta > -180 && theta <= 180)) {
        theta = std::fmod(theta, 360.0);
        theta = theta > 180 ? theta - 360 : (theta <= -180 ? theta + 360 : theta);
    }
    return theta;
}

} // namespace

KtxStatus gr_SetRotationAngle(GrRotContext* rotation, double degrees)
{
    const double theta = normalise(degrees);
    rotation->angle = theta * (1 / kDegreesPerRadian);
    double residual = theta;
    // Splits the angle into a quarter turn and a small remainder: 100 gives quarterTurn 2 and 10,
    // -100 gives 4 and -10, 170 gives 3 and -10.
    if (theta < -45 || theta >= 45) {
        if (theta >= 45 && theta < 136) {
            rotation->quarterTurn = 2;
            residual = theta - 90;
        } else if (theta >= -135 && theta < -45) {
            rotation->quarterTurn = 4;
            residual = theta + 90;
        } else {
            rotation->quarterTurn = 3;
            residual = theta <= 0 ? theta + 180 : theta - 180;
        }
    } else {
        rotation->quarterTurn = 1;
    }
    rotation->residual = residual * (1 / kDegreesPerRadian);
    // The casts drop the fraction: at 45 degrees sine and cosine are both 724, from about 724.08.
    rotation->sinAngle = static_cast<int32_t>(std::sin(rotation->angle) * 1024.0);
    rotation->cosAngle = static_cast<int32_t>(std::cos(rotation->angle) * 1024.0);
    rotation->tanHalfResidual = static_cast<int32_t>(std::tan(-rotation->residual / 2) * 1024.0);
    rotation->sinResidual = static_cast<int32_t>(std::sin(rotation->residual) * 1024.0);
    if (rotation->angle != 0) {
        rotation->destOrgX = 0;
        rotation->destOrgY = 0;
    }
    return KTX_SUCCESS;
}

KtxStatus gr_StepRotationAngle(GrRotContext* rotation, double deltaDegrees)
{
    // The stored angle is already normalised, so repeated steps do not build up an ever larger
    // number.
    return gr_SetRotationAngle(rotation, rotation->angle * kDegreesPerRadian + deltaDegrees);
}

KtxStatus gr_ResetRotationContext(GrRotContext* rotation)
{
    rotation->centerX = 0;
    rotation->centerY = 0;
    for (int i = 0; i < 4; ++i) {
        rotation->cleared[i] = 0;
        rotation->scratch[i] = 0;
    }
    rotation->areaSource = nullptr;
    rotation->srcOrgX = rotation->srcOrgY = 0;
    rotation->destOrgX = rotation->destOrgY = 0;
    rotation->areaWidthM1 = rotation->areaHeightM1 = 0;
    // Also refills the derived fields: quarterTurn 1, sine 0 and cosine 1024.
    return gr_SetRotationAngle(rotation, 0.0);
}

KtxStatus gr_SetCenterOfRotation(GrRotContext* rotation, int32_t x, int32_t y)
{
    rotation->centerX = x;
    rotation->centerY = y;
    return KTX_SUCCESS;
}

KtxStatus gr_SetRotationAreaSource(GrRotContext* rotation, GrContext* surface)
{
    // Just the pointer is kept, so the surface has to live until gr_RotateScreen is done with it.
    rotation->areaSource = surface;
    return KTX_SUCCESS;
}

KtxStatus gr_SetRotationAreaDim(GrRotContext* rotation, int32_t w, int32_t h)
{
    rotation->areaWidthM1 = gr_Sat(int64_t{w} - 1);
    rotation->areaHeightM1 = gr_Sat(int64_t{h} - 1);
    return KTX_SUCCESS;
}

KtxStatus gr_SetRotationAreaSrcOrg(GrRotContext* rotation, int32_t x, int32_t y)
{
    rotation->srcOrgX = x;
    rotation->srcOrgY = y;
    return KTX_SUCCESS;
}

KtxStatus gr_SetRotationAreaDestOrg(GrRotContext* rotation, int32_t x, int32_t y)
{
    rotation->destOrgX = x;
    rotation->destOrgY = y;
    return KTX_SUCCESS;
}

KtxStatus gr_RotatePoint(const GrRotContext* rotation, int32_t x, int32_t y, int32_t* outX, int32_t* outY)
{
    // A positive angle turns counterclockwise with y upward: at 90 degrees c = 0 and s = 1024, so
    // (10, 0) becomes (0, 10).
    const int64_t c = rotation->cosAngle, s = rotation->sinAngle;
    *outX = gr_Sat(unscale(x * c - y * s));
    *outY = gr_Sat(unscale(y * c + x * s));
    return KTX_SUCCESS;
}

KtxStatus gr_PutStraightPoint(const GrRotContext* rotation, int32_t x, int32_t y, int32_t* outX, int32_t* outY)
{
    // The sine's opposite sign undoes gr_RotatePoint: (0, 10) at 90 degrees comes back as (10, 0).
    // At other angles truncated factors and rounding can leave it slightly off.
    const int64_t c = rotation->cosAngle, s = rotation->sinAngle;
    *outX = gr_Sat(unscale(x * c + y * s));
    *outY = gr_Sat(unscale(y * c - x * s));
    return KTX_SUCCESS;
}

KtxStatus gr_RotatePointFromCenter(const GrRotContext* rotation, int32_t x, int32_t y, int32_t* outX, int32_t* outY)
{
    int32_t rx = 0, ry = 0;
    // With centre (100, 100), offset (5, 0) and 90 degrees, (110, 100) becomes (10, 0), then (0,
    // 10), then (105, 110).
    gr_RotatePoint(rotation, gr_Sat(int64_t{x} - rotation->centerX), gr_Sat(int64_t{y} - rotation->centerY), &rx,
                   &ry);
    *outX = gr_Sat(int64_t{rx} + rotation->centerX + rotation->destOrgX);
    *outY = gr_Sat(int64_t{ry} + rotation->centerY + rotation->destOrgY);
    return KTX_SUCCESS;
}

KtxStatus gr_PutStraightPointToCenter(const GrRotContext* rotation, int32_t x, int32_t y, int32_t* outX,
                                      int32_t* outY)
{
    int32_t sx = 0, sy = 0;
    // Centre and offset both come off before turning, but just the centre goes back on, as the
    // offset belongs to the turned picture.
    gr_PutStraightPoint(rotation, gr_Sat(int64_t{x} - rotation->centerX - rotation->destOrgX),
                        gr_Sat(int64_t{y} - rotation->centerY - rotation->destOrgY), &sx, &sy);
    *outX = gr_Sat(int64_t{sx} + rotation->centerX);
    *outY = gr_Sat(int64_t{sy} + rotation->centerY);
    return KTX_SUCCESS;
}

KtxStatus gr_RotateScreen(GrContext* destination, const GrRotContext* rotation)
{
    // The source needs a pixel buffer of its own: it is still being read while turned pixels are
    // written.
    const GrContext* source = rotation->areaSource;
    if (!source || !source->pixels || !destination->pixels) {
        return KTX_SUCCESS;
    }
    const int64_t c = rotation->cosAngle, s = rotation->sinAngle;
    const int64_t cx = rotation->centerX;
    // The centre and the offset have y upward, so they are flipped into rows here.
    const int64_t crow = int64_t{destination->height} - 1 - rotation->centerY;
    const int64_t ox = cx + rotation->destOrgX;
    const int64_t orow = crow - rotation->destOrgY;
    const int64_t w = destination->width, h = destination->height;
    const bool skip = destination->transparency != 0;
    const uint16_t clear = destination->transparentColor;
    const uint32_t clearPair = uint32_t{clear} | uint32_t{clear} << 16;
    const auto put = [destination](int64_t x, int64_t row, uint16_t p) {
        uint32_t& word = destination->pixels[(x >> 1) + row * destination->wordsPerRow];
        const int shift = (x & 1) << 4;
        // One word holds two pixels, the even column in the low half: x = 5 is the high half of
        // word 2. The mask keeps the neighbour.
        word = (word & ~(uint32_t{0xFFFF} << shift)) | uint32_t{p} << shift;
    };
    for (int64_t j = 0; j < source->height; ++j) {
        const uint32_t* words = source->pixels + j * source->wordsPerRow;
        const int64_t v = j - crow;
        // X and V grow by (cos, -sin) per source column.
        int64_t x1024 = -cx * c + v * s;
        int64_t v1024 = v * c + cx * s;
        for (int64_t x = 0; x < source->width; ++x, x1024 += c, v1024 -= s) {
            const uint32_t word = words[x >> 1];
            // Two transparent pixels in one word are passed over together; the extra step keeps
            // both running sums matched to x.
            if (skip && (x & 1) == 0 && word == clearPair && x + 1 < source->width) {
                ++x;
                x1024 += c;
                v1024 -= s;
                continue;
            }
            const uint16_t p = static_cast<uint16_t>(word >> ((x & 1) << 4));
            if (skip && p == clear) {
                continue;
            }
            const int64_t xt = ox + x1024 / 1024, rt = orow + v1024 / 1024;
            if (xt < 0 || xt >= w || rt < 0 || rt >= h) {
                continue;
            }
            // Each pixel goes to its truncated and its rounded place, which helps close the gaps
            // of a turned grid. With both sums at 1536, truncation gives offsets (1, 1) and
            // rounding (2, 2): if in bounds, (2, 1), (1, 2) and (2, 2) are written and (1, 1) is
            // not.
            const int64_t xr = ox + unscale(x1024), rr = orow + unscale(v1024);
            const bool wroteX = xr != xt && xr >= 0 && xr < w;
            const bool wroteRow = rr != rt && rr >= 0 && rr < h;
            if (wroteX) {
                put(xr, rt, p);
            }
            if (wroteRow) {
                put(xt, rr, p);
            }
            if (wroteX && wroteRow) {
                put(xr, rr, p);
            } else {
                put(xt, rt, p);
            }
        }
    }
    return KTX_SUCCESS;
}
