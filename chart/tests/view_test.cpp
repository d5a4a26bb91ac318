// Conversions between metres, degrees and pixels, the map view, view tests
// and ranges.
#include "chart/tests/chart_fixture.h"

#include "chart/ch2_view.h"

#include <cmath>
#include <memory>

using chartwriter::Map;

namespace {

// The corner lies away from zero and its two coordinates differ, so a conversion that forgets to
// subtract the corner, or swaps the axes, misses the expected values.
constexpr int32_t kXMin = 1000000;
constexpr int32_t kYMin = 2000000;
constexpr int32_t kSide = 1 << 20;  // metres and absolute pixels: one metre a pixel

} // namespace

// The conversions and view functions under test read one MapContext. Tests that need a map fill it
// through Choose, which opens a one-map chart and sets header and zoom; tests that only need a
// view rectangle or a zoom write those fields directly and open no chart.
class ViewTest : public ChartTest {
protected:
    // A context on the single map of a chart, at zoom z.
    void Choose(const chartwriter::MapPlan& map, int32_t zoom = 0)
    {
        chartwriter::ChartPlan plan;
        plan.maps.push_back(map);
        // The chart is opened as number 1, and the directory below is loaded by the same number,
        // so the two must stay equal. With one map in the plan, maps[0] is the map asked for.
        OpenChart(1, plan);
        auto directory = std::make_unique<MapDirectory>();
        ch2_ClearMapDirectory(directory.get());
        int32_t count = 0;
        // ASSERT_EQ in a helper leaves only the helper. If loading fails, the calling test still
        // runs on, with a context that has no header or zoom.
        ASSERT_EQ(ch2_LoadMapDirectory(1, directory.get(), &count), KTX_SUCCESS);
        // Half of this view size, 120 by 160, is the distance between centre and origin that the
        // view tests expect at zoom 0.
        ctk2r_InitMapContext(&context_, 240, 320);
        ch2_SetMapHeader(&context_, &directory->maps[0]);
        ch2_CalcMapZoom(&context_, zoom, 240, 320);
    }

    // 64 stored pixels of 2^14: a square of 2^20 metres and pixels, zoom 11.
    void ChooseSquare(int32_t zoom = 0) { Choose(Map(kXMin, kYMin, kXMin + kSide, kYMin + kSide, 64, 64), zoom); }

    KtxStatus ToPixel(int32_t x, int32_t y, ChPixel* pixel)
    {
        const NvMeterPos metres = {x, y};
        return ch2_MeterToPixel(&context_, &metres, pixel);
    }

    KtxStatus ToMetres(int32_t x, int32_t y, NvMeterPos* metres)
    {
        const ChPixel pixel = {x, y};
        return ch2_PixelToMeter(&context_, &pixel, metres);
    }

    // Sets the limits in absolute pixels without a map, for the tests of points, segments and
    // lines.
    void SetView(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY)
    {
        context_.view.viewMinX = minX;
        context_.view.viewMinY = minY;
        context_.view.viewMaxX = maxX;
        context_.view.viewMaxY = maxY;
    }

    // Google Test builds a new fixture object for each test, so the context starts zeroed and
    // nothing carries over from the test before.
    MapContext context_ = {};
};

TEST_F(ViewTest, MetresToPixelsOnAndOffTheMap)
{
    ChooseSquare();
    struct Case {
        int32_t x;
        int32_t y;
        KtxStatus result;
        ChPixel pixel;
    };
    // The far corner, kSide, still counts as on the map; one metre more is outside, yet its pixel
    // is delivered. Two metres west give -1, as when a half is added to -2 and the sum is cut
    // towards zero. Coordinates beyond the range of the projection give no pixel but {0, 0}.
    const Case cases[] = {
        {kXMin + 100, kYMin + 200, KTX_SUCCESS, {100, 200}},
        {kXMin + kSide, kYMin + kSide, KTX_SUCCESS, {kSide, kSide}},
        {kXMin + kSide + 1, kYMin, CH2_OUTSIDE_MAP, {kSide + 1, 0}},
        {kXMin, kYMin + kSide + 1, CH2_OUTSIDE_MAP, {0, kSide + 1}},
        {kXMin - 2, kYMin, CH2_OUTSIDE_MAP, {-1, 0}},
        {kXMin, CH2_MAX_Y + 1, CH2_LATITUDE_RANGE, {0, 0}},
        {kXMin, -CH2_MAX_Y - 1, CH2_LATITUDE_RANGE, {0, 0}},
        {CH2_MAX_X + 1, kYMin, CH2_LONGITUDE_RANGE, {0, 0}},
    };
    for (const Case& c : cases) {
        // No row expects -9, so a pixel that the conversion leaves unwritten fails the comparison,
        // also in the rows that expect zeros.
        ChPixel pixel = {-9, -9};
        EXPECT_EQ(ToPixel(c.x, c.y, &pixel), c.result) << c.x << " " << c.y;
        EXPECT_EQ(pixel.x, c.pixel.x) << c.x << " " << c.y;
        EXPECT_EQ(pixel.y, c.pixel.y) << c.x << " " << c.y;
    }
}

TEST_F(ViewTest, PixelsToMetresRoundAwayFromZero)
{
    ChooseSquare();
    NvMeterPos metres = {};
    EXPECT_EQ(ToMetres(100, 200, &metres), KTX_SUCCESS);
    EXPECT_EQ(metres.x, kXMin + 100);
    EXPECT_EQ(metres.y, kYMin + 200);
    EXPECT_EQ(ToMetres(kSide, kSide, &metres), KTX_SUCCESS);
    // The half is taken away from zero by the pixel's sign, not the result's.
    EXPECT_EQ(ToMetres(-3, kSide + 1, &metres), CH2_OUTSIDE_MAP);
    // 1000000 - 3 - 0.5 is 999996.5, which is cut to 999996, hence 4 and not 3 below the corner.
    // In y the half is added to a positive pixel and the cut removes it again.
    EXPECT_EQ(metres.x, kXMin - 4);
    EXPECT_EQ(metres.y, kYMin + kSide + 1);
}

TEST_F(ViewTest, PixelsBeyondThirtyTwoBitsAreClamped)
{
    // 2^17 stored pixels over 1000 m: 2^31 pixels for 1000 m.
    Choose(Map(0, 0, 1000, 1000, 1u << 17, 1u << 17));
    ChPixel pixel = {};
    // 1000 m come to 2^31 pixels, one more than INT32_MAX. The 500 m in y give 2^30 and fit, so
    // one axis alone is enough for the clamped status.
    EXPECT_EQ(ToPixel(1000, 500, &pixel), CH2_PIXEL_CLAMPED);
    EXPECT_EQ(pixel.x, INT32_MAX);
    // -2000 m come to -2^32 pixels. The point is also south of the map, but the clamped status is
    // returned rather than the outside one.
    EXPECT_EQ(ToPixel(0, -2000, &pixel), CH2_PIXEL_CLAMPED);
    EXPECT_EQ(pixel.y, INT32_MIN);
}

TEST_F(ViewTest, MapAcrossTheMeridianConvertsWithWrappedDifferences)
{
    // The map runs east from 19000000 over the meridian to -19000000. Around a circumference of
    // 40076600 m that is 2076600 m, the same as its height.
    Choose(Map(19000000, 0, -19000000, 2076600, 128, 128));
    ChPixel west = {};
    ChPixel east = {};
    EXPECT_EQ(ToPixel(19500000, 1000, &east), KTX_SUCCESS);
    EXPECT_EQ(ToPixel(-20000000, 1000, &west), KTX_SUCCESS);
    // The western point has the smaller metre value but the larger pixel, because pixels count
    // eastwards from the map's left edge.
    EXPECT_GT(west.x, east.x);
    const double perPixel = context_.zoom.metresPerPixelX;
    // -20000000 wraps to 20076600, which is 1076600 m east of the left edge. A plain difference
    // would be -39000000 m, far outside the map.
    EXPECT_NEAR(west.x, (40076600 - 20000000 - 19000000) / perPixel, 1.0);
    NvMeterPos metres = {};
    EXPECT_EQ(ch2_PixelToMeter(&context_, &west, &metres), KTX_SUCCESS);
    EXPECT_NEAR(metres.x, -20000000, 1);
    EXPECT_EQ(ch2_PixelToMeter(&context_, &east, &metres), KTX_SUCCESS);
    EXPECT_NEAR(metres.x, 19500000, 1);
}

TEST_F(ViewTest, ViewPixelsAndAbsolutePixels)
{
    // At zoom 3 one view pixel spans 2^3 = 8 absolute pixels: 1000 + 5 * 8 = 1040 and 2000 - 2 * 8
    // = 1984.
    context_.zoom.zoom = 3;
    context_.view.originX = 1000;
    context_.view.originY = 2000;
    const ChPixel view = {5, -2};
    ChPixel absolute = {};
    ch2_AbsolutePixels(&context_, &view, &absolute);
    EXPECT_EQ(absolute.x, 1040);
    EXPECT_EQ(absolute.y, 1984);
    ChPixel back = {};
    ch2_RelativePixels(&context_, &absolute, &back);
    EXPECT_EQ(back.x, 5);
    EXPECT_EQ(back.y, -2);
    // One absolute pixel west of the origin must give view pixel -1, so the division by 8 rounds
    // down; cutting towards zero would give 0 and merge it with the first column inside the view.
    // The 7 pixels in y still belong to view pixel 0.
    const ChPixel justWest = {999, 2007};
    ch2_RelativePixels(&context_, &justWest, &back);
    EXPECT_EQ(back.x, -1);
    EXPECT_EQ(back.y, 0);
}

TEST_F(ViewTest, DegreeAndGeographicConversionsChain)
{
    Choose(Map(-100000, 5000000, 100000, 5200000, 64, 64));
    const NvGeoPos geo = {41.5, 0.5};
    ChPixel fromDegrees = {};
    EXPECT_EQ(ch2_DegrToPixel(&context_, &geo, &fromDegrees), KTX_SUCCESS);
    NvMeterPos metres = {};
    // The expected pixel is built in two steps through whole metres. The comparison is exact, so
    // the direct conversion has to round in the same places.
    nv_DegrToMeter(&geo, &metres);
    ChPixel expected = {};
    ch2_MeterToPixel(&context_, &metres, &expected);
    EXPECT_EQ(fromDegrees.x, expected.x);
    EXPECT_EQ(fromDegrees.y, expected.y);

    NvDmsPos dms = {};
    nv_MetersToGeographic(&metres, &dms);
    ChPixel fromDms = {};
    EXPECT_EQ(ch2_GeographicToPixel(&context_, &dms, &fromDms), KTX_SUCCESS);
    // The route through degrees and minutes converts the metres once more in each direction, so a
    // difference of one pixel is accepted here.
    EXPECT_NEAR(fromDms.x, expected.x, 1);
    EXPECT_NEAR(fromDms.y, expected.y, 1);

    NvGeoPos back = {};
    EXPECT_EQ(ch2_PixelToDegr(&context_, &expected, &back), KTX_SUCCESS);
    EXPECT_NEAR(back.lat, 41.5, 1e-4);
    EXPECT_NEAR(back.lon, 0.5, 1e-4);
    NvDmsPos backDms = {};
    // The output comes before the pixel here, whereas ch2_PixelToDegr takes the pixel first.
    EXPECT_EQ(ch2_PixelToGeographic(&context_, &backDms, &expected), KTX_SUCCESS);
    EXPECT_NEAR(backDms.latDeg, 41.0, 1e-9);
    EXPECT_NEAR(backDms.latMin, 30.0, 1e-2);

    // The first failure is returned; an off-map pixel still converts.
    const NvGeoPos polar = {85.0, 0.0};
    // The status is that of the degree conversion, not the CH2_LATITUDE_RANGE that the metre
    // conversion reports.
    EXPECT_EQ(ch2_DegrToPixel(&context_, &polar, &fromDegrees), NV_ERR_LATITUDE);
    const ChPixel off = {-10, 10};
    EXPECT_EQ(ch2_PixelToDegr(&context_, &off, &back), CH2_OUTSIDE_MAP);
    // back still held a longitude of about +0.5 from the conversion above, so a negative value
    // shows that it was written despite the outside status.
    EXPECT_LT(back.lon, 0.0);
}

TEST_F(ViewTest, ViewNearTheMapCornersIsMovedOntoTheMap)
{
    ChooseSquare();
    // The largest origin at which a view of 240 by 320 still ends on the map's far edge.
    const int32_t largestX = kSide - 240;
    const int32_t largestY = kSide - 320;
    struct Case {
        ChPixel centre;
        ChPixel origin;
        int32_t centred;
        KtxStatus result;
    };
    // The origin is the centre less 120 and 160, then limited to the map: {5000, 6000} gives
    // {4880, 5840}, while {10, 10} would give {-110, -150} and becomes {0, 0}. Moving one axis is
    // enough to clear the centred flag. A centre off the map still gets a usable view along with
    // its status.
    const Case cases[] = {
        {{5000, 6000}, {4880, 5840}, 1, KTX_SUCCESS},
        {{10, 10}, {0, 0}, 0, KTX_SUCCESS},
        {{kSide - 10, kSide - 10}, {largestX, largestY}, 0, KTX_SUCCESS},
        {{5000, kSide - 100}, {4880, largestY}, 0, KTX_SUCCESS},
        {{-5, 6000}, {0, 5840}, 0, CH2_OUTSIDE_MAP},
        {{5000, kSide + 1}, {4880, largestY}, 0, CH2_OUTSIDE_MAP},
    };
    for (const Case& c : cases) {
        int32_t centred = -1;
        EXPECT_EQ(ch2_CalcMapView(&context_, &c.centre, 10, &centred), c.result);
        EXPECT_EQ(centred, c.centred) << c.centre.x << " " << c.centre.y;
        EXPECT_EQ(context_.view.originX, c.origin.x) << c.centre.x;
        EXPECT_EQ(context_.view.originY, c.origin.y) << c.centre.y;
        // The stored centre follows the moved origin, not the centre asked for: {10, 10} ends up
        // as {120, 160}.
        EXPECT_EQ(context_.view.centreX, c.origin.x + 120);
        EXPECT_EQ(context_.view.centreY, c.origin.y + 160);
        // The margin of 10 shrinks the view limits on both sides: the lower limit is origin + 10,
        // the upper one in y is origin + 320 - 10.
        EXPECT_EQ(context_.view.viewMinX, c.origin.x + 10);
        EXPECT_EQ(context_.view.viewMaxY, c.origin.y + 310);
        EXPECT_EQ(context_.view.rectXMin, kXMin + c.origin.x + 10);
        EXPECT_EQ(context_.view.rectYMax, kYMin + c.origin.y + 310);
    }
    // The range passes through a float before it is stored as a double, so the expected value has
    // to be narrowed the same way to compare equal.
    EXPECT_EQ(context_.view.range,
              static_cast<double>(static_cast<float>(context_.header.groundWidthZoom0 / CH2_RANGE_UNIT)));

    // At the map's own zoom the view starts at the map's corner.
    ch2_CalcMapZoom(&context_, context_.header.zoom, 240, 320);
    int32_t centred = -1;
    const ChPixel centre = {kSide / 2, kSide / 2};
    // The exact middle of the map is asked for, yet the view is not centred on it: at this zoom it
    // covers the map's width from 0 to kSide.
    EXPECT_EQ(ch2_CalcMapView(&context_, &centre, 0, &centred), KTX_SUCCESS);
    EXPECT_EQ(centred, 0);
    EXPECT_EQ(context_.view.originX, 0);
    EXPECT_EQ(context_.view.viewMaxX, kSide);
}

TEST_F(ViewTest, GridReferenceOfAViewAcrossTheEquator)
{
    Choose(Map(0, -500000, kSide, kSide - 500000, 64, 64));
    int32_t centred = 0;
    // With the map's lower edge at -500000 m and one metre a pixel, pixel 500000 is the equator,
    // so the view reaches 160 m to either side.
    const ChPixel centre = {300000, 500000};
    ASSERT_EQ(ch2_CalcMapView(&context_, &centre, 0, &centred), KTX_SUCCESS);
    EXPECT_LT(context_.view.rectYMin, 0);
    EXPECT_GT(context_.view.rectYMax, 0);
    EXPECT_EQ(context_.view.gridLatitude, 0.0);
    const double step = context_.view.gridStep;
    EXPECT_GT(step, 0.0);
    const NvMeterPos reference = {300000, 0};
    NvGeoPos degrees = {};
    nv_MeterToDegr(&reference, &degrees);
    // The grid longitude is in minutes, hence the factor 60. Together with the next two checks
    // this pins it to the last multiple of the step at or west of the reference point.
    EXPECT_LE(context_.view.gridLongitude, degrees.lon * 60);
    EXPECT_GT(context_.view.gridLongitude, degrees.lon * 60 - step);
    EXPECT_DOUBLE_EQ(std::fmod(context_.view.gridLongitude, step), 0.0);
}

TEST_F(ViewTest, GridReferenceOfAViewAcrossTheMeridian)
{
    Choose(Map(19000000, 0, -19000000, 2076600, 128, 128));
    ChPixel centre = {};
    ASSERT_EQ(ToPixel(CH2_MAX_X, 1000000, &centre), KTX_SUCCESS);
    int32_t centred = 0;
    ASSERT_EQ(ch2_CalcMapView(&context_, &centre, 0, &centred), KTX_SUCCESS);
    // The right half of the view has wrapped to negative metres, so the left limit is the larger
    // one. Code that uses this rectangle cannot assume that minimum is below maximum in x.
    EXPECT_GT(context_.view.rectXMin, context_.view.rectXMax);
    EXPECT_NEAR(context_.view.gridLongitude, 180 * 60, context_.view.gridStep);
}

TEST_F(ViewTest, GridStepsFollowTheRange)
{
    // The steps are bounded at both ends: ranges from 0 to 0.25 share 0.1, and 1e9 gets no more
    // than 2400. A negative range gets the step of its positive counterpart, as -3 and 3 show.
    const std::pair<double, double> cases[] = {
        {3.0, 1.0},   {0.1, 0.1},  {0.125, 0.1}, {0.25, 0.1}, {0.5, 0.2},
        {1.0, 0.5},   {2.0, 1.0},  {-3.0, 1.0},  {0.0, 0.1},  {100.0, 20.0}, {1000.0, 120.0},
        {1e9, 2400.0},
    };
    for (const auto& [range, step] : cases) {
        // A step such as 0.1 has no exact binary form, and its float widened to double differs
        // from the double 0.1, so the expected step is narrowed first.
        EXPECT_EQ(ch2_RoundGridStep(range), static_cast<double>(static_cast<float>(step))) << range;
    }
}

TEST_F(ViewTest, PointsAndSegmentsAgainstTheView)
{
    SetView(0, 0, 100, 100);
    struct PointCase {
        ChPixel point;
        int32_t inside;
    };
    // A margin of 10 leaves 10 to 90 on both axes, limits included: 10 and 90 are inside, 9 and 91
    // are not.
    const PointCase points[] = {{{10, 50}, 1}, {{9, 50}, 0}, {{90, 90}, 1}, {{91, 50}, 0}, {{50, 95}, 0}};
    for (const PointCase& c : points) {
        int32_t inside = -1;
        ch2_IsPointInsideView(&context_, &c.point, 10, &inside);
        EXPECT_EQ(inside, c.inside) << c.point.x << " " << c.point.y;
    }
    struct SegmentCase {
        ChPixel a;
        ChPixel b;
        int32_t outside;
    };
    // The rows marked 1 have both ends beyond the same edge. In the rows marked 0 the ends lie
    // beyond opposite edges and the line runs through the view, so testing the end points alone
    // would lose them.
    const SegmentCase segments[] = {
        {{-5, 10}, {-1, 90}, 1},  {{-5, 10}, {150, 10}, 0}, {{20, 101}, {80, 200}, 1},
        {{50, -1}, {50, 101}, 0}, {{5, 50}, {8, 60}, 1},    {{-5, -5}, {105, 105}, 0},
    };
    for (const SegmentCase& c : segments) {
        int32_t outside = -1;
        // Only the fifth row starts at x = 5 and gets the margin of 10. Both its ends, 5 and 8,
        // are then left of the limit; without a margin they would be inside.
        ch2_IsSegmentOutsideView(&context_, &c.a, &c.b, c.a.x == 5 ? 10 : 0, &outside);
        EXPECT_EQ(outside, c.outside) << c.a.x << " " << c.b.x;
    }
}

TEST_F(ViewTest, LinesMeetTheViewEdges)
{
    SetView(0, 0, 100, 100);
    struct Case {
        double slope;
        double intercept;
        ChPixel p1;
        ChPixel p2;
    };
    // Lines are y = slope * x + intercept, and p1 is the end with the smaller x or, for the steep
    // line, the smaller y. That line has y = -500000 at x = 0, so its ends must come from the
    // lower and upper edges: y = 100 is reached at x = 50.01, cut to 50.
    const Case cases[] = {
        {0.0, 50.0, {0, 50}, {100, 50}},
        {1.0, 0.0, {0, 0}, {100, 100}},
        {10000.0, -500000.0, {50, 0}, {50, 100}},
        {2.0, 50.0, {0, 50}, {25, 100}},
    };
    for (const Case& c : cases) {
        ChPixel p1 = {-1, -1};
        ChPixel p2 = {-1, -1};
        EXPECT_EQ(ch2_ViewIntersection(&context_, c.slope, c.intercept, &p1, &p2), KTX_SUCCESS);
        EXPECT_EQ(p1.x, c.p1.x) << c.slope;
        EXPECT_EQ(p1.y, c.p1.y) << c.slope;
        EXPECT_EQ(p2.x, c.p2.x) << c.slope;
        EXPECT_EQ(p2.y, c.p2.y) << c.slope;
    }
}

TEST_F(ViewTest, RangesRoundToPowersOfTwoAndMileFractions)
{
    // Values go up to the next power of two, not to the nearest: 5 becomes 8 although 4 is closer.
    // Powers of two are exact in a float, so equality can be tested.
    const std::pair<double, float> rounded[] = {{5.0, 8.0f}, {0.3, 0.5f}, {1.5, 2.0f}, {0.06, 0.0625f}};
    for (const auto& [value, range] : rounded) {
        float result = 0;
        EXPECT_EQ(ch2_RoundRange(value, &result), KTX_SUCCESS);
        EXPECT_EQ(result, range) << value;
    }
    struct Fraction {
        double value;
        double step;
        float out;
        KtxStatus result;
    };
    // Here the nearest multiple of the step is taken: 1.3 / 0.25 = 5.2 gives 5 steps or 1.25, and
    // 1.38 / 0.25 = 5.52 gives 6 steps or 1.5. A step of zero or less is refused and the output
    // set to 0.
    const Fraction fractions[] = {
        {1.3, 0.25, 1.25f, KTX_SUCCESS},
        {1.38, 0.25, 1.5f, KTX_SUCCESS},
        {0.1, 0.0625, 0.125f, KTX_SUCCESS},
        {1.0, 0.0, 0.0f, CH2_BAD_STEP},
        {1.0, -1.0, 0.0f, CH2_BAD_STEP},
    };
    for (const Fraction& f : fractions) {
        float out = -1;
        EXPECT_EQ(ch2_RoundToMileFrac(f.value, f.step, &out), f.result);
        EXPECT_EQ(out, f.out) << f.value;
    }
}

TEST_F(ViewTest, AutoRangeFitsTheRectangleIntoTheView)
{
    // About 9.7 nautical miles north to south at the equator: h about 4.9.
    struct Case {
        float minimum;
        int32_t viewSize;
        float range;
    };
    // 4.9 miles round up to 8 in a view of 512. Halving the view doubles the need: 9.7 goes to 16
    // and 19.4 to 32. The last row would also give 8, but the minimum of 16 wins.
    const Case cases[] = {{1.0f, 512, 8.0f}, {1.0f, 256, 16.0f}, {1.0f, 128, 32.0f}, {16.0f, 512, 16.0f}};
    for (const Case& c : cases) {
        float range = 0;
        EXPECT_EQ(ch2_AutoRange(0, 0, 1000, 18000, c.minimum, c.viewSize, &range), KTX_SUCCESS);
        EXPECT_EQ(range, c.range) << c.viewSize;
    }
    float range = 0;
    // Two equal points have no extent to fit, so the minimum is delivered as the range together
    // with the status.
    EXPECT_EQ(ch2_AutoRange(500, 500, 500, 500, 0.25f, 512, &range), CH2_NO_EXTENT);
    EXPECT_EQ(range, 0.25f);
    EXPECT_EQ(ch2_AutoRange(0, CH2_MAX_Y + 10, 10, 0, 1.0f, 512, &range), NV_ERR_ROUTE_POINT);
}

TEST_F(ViewTest, LinearDistanceInPixelsAndInMetres)
{
    Choose(Map(0, 0, kSide, kSide, 64, 64));
    const ChPixel a = {0, 0};
    // 18523 m are about 10 nautical miles of 1852 m, the unit of the result. The map starts at
    // zero with one metre a pixel, so the same numbers serve as pixels and as metres.
    const ChPixel b = {0, 18523};
    double inPixels = 0;
    double inMetres = 0;
    EXPECT_EQ(ch2_LinearDistance(&context_, &a, &b, 0, &inPixels), KTX_SUCCESS);
    // With the flag at 1 the points are already metres and no map is needed, so the context may be
    // null.
    EXPECT_EQ(ch2_LinearDistance(nullptr, &a, &b, 1, &inMetres), KTX_SUCCESS);
    EXPECT_NEAR(inPixels, 10.0, 0.1);
    EXPECT_NEAR(inPixels, inMetres, 1e-3);
}
