// Outcode tests of points and boxes against a rectangle, in metres across
// the 180th meridian too.
#include "chart/ch2_layer.h"

#include "platform/nv.h"

// Grades points and boxes against a rectangle with bit codes, where zero means inside, edges
// included. The metre form shifts the x values when xMax lies below xMin, so that a rectangle
// across the 180th meridian can be compared in plain order. The box test codes two opposite
// corners that way and combines the results.
int32_t ch2_CheckPointAgainstRect(int32_t x, int32_t y, int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax)
{
    int32_t code = 0;
    if (y > yMax) {
        code |= CH2_OUT_ABOVE;
    } else if (y < yMin) {
        code |= CH2_OUT_BELOW;
    }
    if (x > xMax) {
        code |= CH2_OUT_RIGHT;
    } else if (x < xMin) {
        code |= CH2_OUT_LEFT;
    }
    return code;
}

int32_t ch2_CheckPointAgainstRectInMeter(int32_t x, int32_t y, int32_t xMin, int32_t yMin, int32_t xMax,
                                         int32_t yMax)
{
    if (xMax < xMin) {
        x = nv_AllAround(x);
        xMin = nv_AllAround(xMin);
        xMax = nv_AllAround(xMax);
    }
    return ch2_CheckPointAgainstRect(x, y, xMin, yMin, xMax, yMax);
}

int ch2_CheckBoundingBoxesInMeters(int32_t boxXMin, int32_t boxYMin, int32_t boxXMax, int32_t boxYMax,
                                   int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax)
{
    const int32_t low = ch2_CheckPointAgainstRectInMeter(boxXMin, boxYMin, xMin, yMin, xMax, yMax);
    const int32_t high = ch2_CheckPointAgainstRectInMeter(boxXMax, boxYMax, xMin, yMin, xMax, yMax);
    if (low == 0 && high == 0) {
        return CH2_INSIDE;
    }
    // A bit shared by both corners puts the box wholly beyond one edge. That does not hold for a
    // box whose own x bounds wrap, so it counts as partly inside.
    return (low & high) != 0 && boxXMin <= boxXMax ? CH2_OUTSIDE : CH2_PARTLY_INSIDE;
}
