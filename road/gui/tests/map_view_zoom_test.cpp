// The automatic zoom's radius (fixed radius, speed, the next advice, the
// hysteresis band, garbage speeds) and the margin around the nearest points
// of interest.
#include "road/gui/MapViewZoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Sets just the four fields the radius cases vary. The order is fixed radius, look-ahead seconds,
// start seconds, change seconds, all of one type, so a swapped pair would compile.
RVX_APP_VARIABLES Settings(uint16_t radius, uint16_t seconds, uint16_t startSeconds, uint16_t changeSeconds)
{
    RVX_APP_VARIABLES settings;
    settings.AutoZoomRadius = radius;
    settings.AutoZoomSeconds = seconds;
    settings.AutoZoomStartSeconds = startSeconds;
    settings.AutoZoomScaleChangeSeconds = changeSeconds;
    return settings;
}

// The radius is whole metres per second times the seconds setting: 36 km/h is 10 m/s, and 20 s
// gives 200. With links, an advice nearer than 30 s times 10 m/s, or 300, replaces it, so 150
// gives 150 but 300 leaves 200. A nonzero fixed radius bypasses all this and leaves the kept
// radius alone.
TEST(MapViewZoom, RadiusFromSpeedAdviceAndHysteresis)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        uint16_t fixed, seconds, startSeconds, changeSeconds;
        double speed;
        int32_t advice;
        bool links;
        // The radius kept from the previous call, where -1 means none yet and the new radius is
        // taken without a band check.
        int32_t last;
        int32_t radius;      // the answer
        int32_t lastAfter;   // the kept radius
    };
    // The band is 5 s times 10 m/s, or 50. Going from 250 to 200 changes by exactly 50 and keeps
    // 250; from 140 to 200 changes by 60 and replaces it. At speed 0 the band is 0. The last row's
    // product is 2147385345, which still fits in 32 signed bits.
    const Case cases[] = {
        {"fixed radius at any speed", 500, 20, 30, 5, 90.0, 100, true, 70, 500, 70},
        {"fixed radius with a NaN speed", 500, 20, 30, 5, kNaN, 100, true, -1, 500, -1},
        {"speed 0, no radius yet", 0, 20, 30, 5, 0.0, 100, true, -1, 0, 0},
        {"speed 0: any change replaces", 0, 20, 30, 5, 0.0, 100, true, 300, 0, 0},
        {"36 km/h without a route", 0, 20, 30, 5, 36.0, 150, false, -1, 200, 200},
        {"advice nearer than the start band", 0, 20, 30, 5, 36.0, 150, true, -1, 150, 150},
        {"advice at the start band", 0, 20, 30, 5, 36.0, 300, true, -1, 200, 200},
        {"35.9 km/h truncates to 9 m/s", 0, 20, 30, 5, 35.9, 150, false, -1, 180, 180},
        {"change within the band keeps", 0, 20, 30, 5, 36.0, 150, false, 150, 150, 150},
        {"change of exactly the band keeps", 0, 20, 30, 5, 36.0, 150, false, 250, 250, 250},
        {"change beyond the band replaces", 0, 20, 30, 5, 36.0, 150, false, 140, 200, 200},
        {"NaN speed reads as 0", 0, 20, 30, 5, kNaN, 150, true, 400, 0, 0},
        {"infinite speed reads as 0", 0, 20, 30, 5, kInf, 150, true, 400, 0, 0},
        {"huge speed reads as 0", 0, 20, 30, 5, 1e12, 150, true, 400, 0, 0},
        {"negative speed reads as 0", 0, 20, 30, 5, -36.0, 150, true, 400, 0, 0},
        {"largest seconds at the speed limit", 0, 65535, 0, 0, 117963.0, 0, false, -1, 65535 * 32767,
         65535 * 32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, because the call both reads and rewrites it.
        int32_t last = c.last;
        EXPECT_EQ(mapview_ZoomRadius(Settings(c.fixed, c.seconds, c.startSeconds, c.changeSeconds), c.speed, c.advice,
                                     c.links, &last),
                  c.radius);
        EXPECT_EQ(last, c.lastAfter);
    }
}

// Kilometres per hour are divided by 3.6 and truncated. A result above 32767 reads as 0 instead of
// being clamped, which keeps the later multiplication within range.
TEST(MapViewZoom, SpeedConversionEdges)
{
    EXPECT_EQ(mapview_SpeedMetresPerSecond(3.59), 0);
    EXPECT_EQ(mapview_SpeedMetresPerSecond(3.6), 1);
    EXPECT_EQ(mapview_SpeedMetresPerSecond(117963.0), 32767);  // 32767.5 m/s
    EXPECT_EQ(mapview_SpeedMetresPerSecond(117965.0), 0);      // 32768.06 m/s
    EXPECT_EQ(mapview_SpeedMetresPerSecond(-0.0), 0);
}

TEST(MapViewZoom, WidenedExtentsKeepTheCentre)
{
    // Points spanning 1000 x 600 give 2000 x 1200 around the same centre.
    const tagMAPRECT wide = mapview_WidenExtents(tagMAPRECT{100, 700, 1100, 100});
    EXPECT_EQ(wide.left, -400);
    EXPECT_EQ(wide.top, 1000);
    EXPECT_EQ(wide.right, 1600);
    EXPECT_EQ(wide.bottom, -200);
    // Odd sizes: the halves are truncated; one point stays a point.
    const tagMAPRECT odd = mapview_WidenExtents(tagMAPRECT{0, 5, 1001, 0});
    // The width 1001 has the half 500, added on each side, so the result is 2001 wide and not
    // 2002. The height 5 adds 2 above and 2 below.
    EXPECT_EQ(odd.left, -500);
    EXPECT_EQ(odd.right, 1501);
    EXPECT_EQ(odd.top, 7);
    EXPECT_EQ(odd.bottom, -2);
    const tagMAPRECT point = mapview_WidenExtents(tagMAPRECT{42, 17, 42, 17});
    EXPECT_EQ(point.left, 42);
    EXPECT_EQ(point.right, 42);
    EXPECT_EQ(point.top, 17);
    EXPECT_EQ(point.bottom, 17);
}

}  // namespace
