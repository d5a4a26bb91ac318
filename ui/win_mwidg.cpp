// Widget utilities: point and rectangle tests through a rotation, numeric
// bounds for a field width, degree-minute rounding and angle reduction.
#include "ui/win_control.h"

#include <cmath>

// Tests points and rectangles against an area, optionally through a rotation, and fits numbers for
// display by clamping, rounding or wrapping them. win_CheckRectArea passes its corners to
// win_CheckPoint, which counts all four edges as inside and compares in 64 bits, so x plus width
// cannot overflow. A fatal rotation status returns before out or inside is written. The numeric
// functions stand alone, and no state is kept between calls.
KtxStatus win_CheckPoint(const WglRect* area, const GrRotContext* rotation, int32_t mode, GrPoint point,
                         GrPoint* out, int32_t* inside)
{
    GrPoint q = point;
    KtxStatus result = KTX_SUCCESS;
    if (rotation) {
        result = mode == 1 ? gr_RotatePointFromCenter(rotation, point.x, point.y, &q.x, &q.y)
                           : gr_PutStraightPointToCenter(rotation, point.x, point.y, &q.x, &q.y);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    if (out) {
        *out = q;
    }
    const int64_t x = area->x, y = area->y;
    const bool in = q.x >= x && q.x <= x + area->width && q.y >= y && q.y <= y + area->height;
    *inside = in ? 1 : 0;
    return in ? result : WIN_OUTSIDE;
}

KtxStatus win_CheckRectArea(const WglRect* area, const GrRotContext* rotation, int32_t mode, const WglRect* rect,
                            int32_t flags[4])
{
    const int64_t left = rect->x, low = rect->y;
    const int64_t right = left + rect->width, high = low + rect->height;
    const int64_t areaRight = int64_t{area->x} + area->width, areaHigh = int64_t{area->y} + area->height;
    // Compared without the rotation, and strict at the right and high edges, unlike
    // win_CheckPoint: in an area from 0 to 100, a rectangle at x 60 and 40 wide ends at 100, so
    // both its right-hand corners fail.
    const bool facing[4] = {
        left >= area->x && low >= area->y,
        left >= area->x && high < areaHigh,
        right < areaRight && high < areaHigh,
        right < areaRight && low >= area->y,
    };
    const GrPoint corners[4] = {{rect->x, rect->y},
                                {rect->x, static_cast<int32_t>(high)},
                                {static_cast<int32_t>(right), static_cast<int32_t>(high)},
                                {static_cast<int32_t>(right), rect->y}};
    bool all = true;
    for (int i = 0; i < 4; ++i) {
        flags[i] = 0;
        if (!facing[i]) {
            all = false;
            continue;
        }
        const KtxStatus tested = win_CheckPoint(area, rotation, mode, corners[i], nullptr, &flags[i]);
        // On a fatal status the flags of the later corners are left unwritten.
        if (ktx_IsFatal(tested)) {
            return tested;
        }
        all = all && flags[i] == 1;
    }
    return all ? KTX_SUCCESS : WIN_OUTSIDE;
}

KtxStatus win_BoundNumericValue(int32_t width, int32_t decimals, int32_t isSigned, double* value)
{
    // The decimal point and the sign use up places: width 6, 2 decimals, signed leaves 2 digits,
    // so the limits are 99.99 and -99.99. With no digit left both limits stay 0.
    const int32_t digits = width - (decimals > 0 ? decimals + 1 : 0) - (isSigned == 1 ? 1 : 0);
    double maximum = 0.0, minimum = 0.0;
    if (digits > 0) {
        maximum = (std::pow(10.0, digits) - 1.0) + (1.0 - std::pow(10.0, -decimals));
        minimum = isSigned == 1 ? -maximum : 0.0;
    }
    if (*value > maximum) {
        *value = maximum;
        return WIN_BOUNDED;
    }
    if (*value < minimum) {
        *value = minimum;
        return WIN_BOUNDED;
    }
    return KTX_SUCCESS;
}

// Both results are built from absolute values, so the caller has to keep the sign itself.
double win_RoundsDegMin(double degrees, double minutes, int32_t decimals, double* outDegrees, double* outMinutes)
{
    const double half = 5.0 / std::pow(10.0, decimals + 1);
    const double threshold = 1.0 - half;
    double whole = std::floor(std::fabs(minutes));
    double fraction = std::floor((std::fabs(minutes) - whole + half) * 1000.0) / 1000.0;
    double carry = 0.0;
    if (fraction > threshold) {
        fraction = 0.0;
        // Minutes must stay below 60: with 1 decimal, 12 degrees 59.97 becomes 13 degrees 0.
        if (whole >= 59.0) {
            whole = 0.0;
            carry = 1.0;
        } else {
            whole += 1.0;
        }
    }
    *outDegrees = std::fabs(degrees) + carry;
    *outMinutes = fraction + whole;
    return *outMinutes;
}

void win_CondAngle0To359(int32_t* angle)
{
    *angle %= 360;
    // The remainder keeps the sign of the angle: -30 stays -30 and becomes 330 here, while -360 is
    // already 0.
    if (*angle < 0) {
        *angle += 360;
    }
}
