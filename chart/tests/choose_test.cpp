// Choosing the map and the view, auto zoom, the screen amplifier and the
// outlines of a directory's maps.
#include "chart/tests/chart_fixture.h"

#include "chart/ch2_choose.h"
#include "chart/ch2_layer.h"
#include "chart/ch2_math.h"
#include "chart/ch2_view.h"

#include <cmath>
#include <cstring>
#include <memory>

using chartwriter::ChartPlan;
using chartwriter::Map;
using chartwriter::MapPlan;

namespace {

// The northing, in Mercator metres, from which most squares are laid. Even the map that starts
// 600000 metres below it stays north of the equator.
constexpr int32_t kY0 = 4000000;

// A square map of side metres at (x, y): 4096 stored pixels (zoom 17),
// 512 (zoom 14) or 64 (zoom 11).
MapPlan square(int32_t x, int32_t y, int32_t side, uint32_t stored = 4096)
{
    // At the zoom named above each square is 512 view pixels wide, because a view pixel covers
    // 2^(zoom - 14) stored pixels: 4096 / 8 at zoom 17, 512 / 1 at zoom 14, and 64 * 8 at zoom 11.
    return Map(x, y, x + side, y + side, stored, stored);
}

// The range of a map at zoom 0. Each zoom doubles it, so a test asks for zoom z with r0 * 2^z:
// times 32768 is zoom 15, times 1024 is zoom 10. At equal stored pixels, a map twice as wide has
// twice the r0.
double r0(const MapHeader& map) { return ch2_Single(map.groundWidthZoom0 / CH2_RANGE_UNIT); }

} // namespace

// Holds a directory read back from a chart file in slot 1 and a context for a view of 240 by 320
// pixels. A test must call Load first, since the directory pointer is null until then.
class ChooseTest : public ChartTest {
protected:
    void Load(const std::vector<MapPlan>& maps)
    {
        ChartPlan plan;
        plan.maps = maps;
        // OpenSlot overwrites the handles of a slot without closing them, so a second Load in the
        // same test would otherwise leave the first pair open.
        cha_CloseChartFile();
        OpenChart(1, plan);
        // A second Load replaces the whole directory, so references to map headers of the earlier
        // one must not be kept across it.
        directory_ = std::make_unique<MapDirectory>();
        ch2_ClearMapDirectory(directory_.get());
        int32_t count = 0;
        ASSERT_EQ(ch2_LoadMapDirectory(1, directory_.get(), &count), KTX_SUCCESS);
        ctk2r_InitMapContext(&context_, 240, 320);
    }

    KtxStatus Choose(NvMeterPos point, double range, int32_t preference, int32_t zoom, int32_t* index,
                     double* chosen)
    {
        return ch2_ChooseTheMap(directory_.get(), &point, 1, range, preference, zoom, index, chosen);
    }

    // Whether the position lies in the context's view.
    bool InView(NvMeterPos point)
    {
        // The test is made in pixels, so the context must already have a map, a zoom and a view;
        // the position is first turned into an absolute pixel of that map.
        ChPixel pixel = {};
        ch2_MeterToPixel(&context_, &point, &pixel);
        int32_t inside = 0;
        ch2_IsPointInsideView(&context_, &pixel, 0, &inside);
        return inside == 1;
    }

    std::unique_ptr<MapDirectory> directory_;
    MapContext context_ = {};
    // Takes the centred flag of calls whose flag the test doesn't check.
    int32_t centred_ = 0;
};

TEST_F(ChooseTest, ExactMapsGoByZoomThenByDistanceFromTheBoundary)
{
    // Map 1 is four times the size of map 0: the same range needs two zooms
    // less on it.
    Load({square(0, kY0, 400000), square(-600000, kY0 - 600000, 1600000), square(0, kY0, 400000),
          square(-100000, kY0, 400000)});
    const NvMeterPos point = {150000, kY0 + 200000};
    const double range = r0(directory_->maps[1]) * 32768;  // zoom 15 on map 1
    int32_t index = -1;
    double chosen = 0.0;
    // All four maps hold the point. Map 1 shows the range at zoom 15 and the other three at 17, so
    // distance from the boundary plays no part here.
    ASSERT_EQ(Choose(point, range, 1, 14, &index, &chosen), KTX_SUCCESS);
    EXPECT_EQ(index, 1);
    EXPECT_DOUBLE_EQ(chosen, ch2_Single(r0(directory_->maps[1]) * 32768));
    int32_t zoom = 0;
    MapContext scratch = {};
    ch2_SetMapHeader(&scratch, &directory_->maps[0]);
    ch2_CalcScale(&scratch, range, &zoom);
    EXPECT_EQ(zoom, 17);

    // Same zoom: map 2 equals map 0 and stays behind it; map 3 holds the
    // point farther from its boundary.
    Load({square(0, kY0, 400000), square(0, kY0, 400000), square(-100000, kY0, 400000)});
    const double forZoom16 = r0(directory_->maps[0]) * 65536;
    // In this directory map 1 is the twin of map 0, and map 2 lies 100000 metres farther west. At
    // x = 50000 the nearest edge is 50000 metres away on maps 0 and 1 but 150000 on map 2, so map
    // 2 wins.
    ASSERT_EQ(Choose({50000, kY0 + 200000}, forZoom16, 1, 14, &index, &chosen), KTX_SUCCESS);
    EXPECT_EQ(index, 2);
    // At x = 300000 the point lies on the east edge of map 2 and 100000 metres inside maps 0 and
    // 1. These two tie, and the earlier one is kept.
    ASSERT_EQ(Choose({300000, kY0 + 200000}, forZoom16, 1, 14, &index, &chosen), KTX_SUCCESS);
    EXPECT_EQ(index, 0);
}

TEST_F(ChooseTest, PartialAndMagnifiedMaps)
{
    // Two maps of zoom 14 (512 stored pixels) of different sizes.
    Load({square(0, kY0, 200000, 512), square(0, kY0, 100000, 512)});
    const NvMeterPos point = {50000, kY0 + 50000};
    const double rMax0 = ch2_Single(directory_->maps[0].groundWidth / CH2_RANGE_UNIT);
    int32_t index = -1;
    double chosen = 0.0;
    struct Case {
        double range;
        int32_t preference;
        int32_t zoom;
        KtxStatus result;
        int32_t index;
    };
    // Eight times the range of the whole larger map, so neither map can fill the view with it.
    const double big = rMax0 * 8;
    // Both zooms lie below 14, where stored pixels have to be enlarged. Map 1 is half as wide and
    // has half the r0, so 256 times the r0 of map 0 is 512 times its own: zoom 9.
    const double small = r0(directory_->maps[0]) * 256;   // needs zoom 8 on map 0, 9 on map 1
    const Case cases[] = {
        {big, CH2_PREFER_WHOLE_MAP, 14, CH2_PARTIAL_MAP, 0},     // the larger whole map
        {big, CH2_PREFER_UNMAGNIFIED, 14, CH2_NO_MAP_HOLDS, -1}, // nothing shows it
        {small, CH2_PREFER_UNMAGNIFIED, 14, CH2_PARTIAL_MAP, 1}, // the smaller stored-pixel range
        {small, CH2_PREFER_UNMAGNIFIED, 12, CH2_MAGNIFIED_MAP, 1},
        {small, CH2_PREFER_NO_PARTIAL, 14, CH2_MAGNIFIED_MAP, 1},  // the larger zoom
    };
    for (const Case& c : cases) {
        // Reset for each case, so that the refused case shows the call leaves the index alone.
        index = -1;
        EXPECT_EQ(Choose(point, c.range, c.preference, c.zoom, &index, &chosen), c.result) << c.preference;
        EXPECT_EQ(index, c.index) << c.preference;
    }
    Choose(point, big, CH2_PREFER_WHOLE_MAP, 14, &index, &chosen);
    // The range that comes back is cut to what the chosen map can show: an eighth of the range
    // asked for.
    EXPECT_DOUBLE_EQ(chosen, rMax0);
    Choose(point, small, CH2_PREFER_NO_PARTIAL, 14, &index, &chosen);
    // Although the result is CH2_MAGNIFIED_MAP, the range returned is that of map 1 at zoom 14,
    // not the smaller one asked for. A caller that wants the magnified view has to go on from its
    // own range.
    EXPECT_DOUBLE_EQ(chosen, ch2_Single(r0(directory_->maps[1]) * 16384));

    // Five metres west of the edge that both maps share.
    EXPECT_EQ(Choose({-5, kY0}, small, 1, 14, &index, &chosen), CH2_NO_MAP_HOLDS);
    // A damaged header (beyond the Mercator limits, or without size) is
    // passed over, never a fatal conversion.
    directory_->maps[0].yMax = CH2_MAX_Y + 5000;
    // The point still lies between the edges of both maps, so only the changed header fields can
    // rule them out.
    directory_->maps[1].width = 0;
    EXPECT_EQ(Choose(point, small, 1, 14, &index, &chosen), CH2_NO_MAP_HOLDS);
    EXPECT_EQ(ch2_ChooseTheMap(directory_.get(), &point, 0, small, 1, 14, &index, &chosen), CH2_NO_POSITIONS);
    // A cleared directory gives the same status as one whose maps all miss the point; there is no
    // separate status for it here.
    ch2_ClearMapDirectory(directory_.get());
    EXPECT_EQ(Choose(point, small, 1, 14, &index, &chosen), CH2_NO_MAP_HOLDS);
}

TEST_F(ChooseTest, DistanceFromTheBoundaryInMinutes)
{
    Load({square(0, 0, 1000000)});
    ch2_SetMapHeader(&context_, &directory_->maps[0]);
    ASSERT_EQ(ch2_IsInsideMap(&context_, 500000, 500000), 1);
    EXPECT_EQ(ch2_IsInsideMap(&context_, 1000001, 500000), 0);
    double distance = 0.0;
    const NvMeterPos nearWest = {18553, 500000};  // about 10 minutes east of the west edge
    ASSERT_EQ(ch2_DistanceFromBoundary(&context_, &nearWest, &distance), KTX_SUCCESS);
    NvGeoPos degrees = {};
    nv_MeterToDegr(&nearWest, &degrees);
    // The west edge is at longitude 0, so the longitude itself is the distance. Its minutes shrink
    // with the cosine of the latitude, about 4.5 degrees at this northing: 10 minutes become about
    // 9.97. The divisor turns degrees into radians.
    EXPECT_NEAR(distance, degrees.lon * 60 * std::cos(degrees.lat / 57.29577951308), 1e-9);
    EXPECT_NEAR(distance, 10.0 * std::cos(degrees.lat / 57.29577951308), 0.05);
    // A map across the meridian contains points on both sides of it.
    MapHeader across = directory_->maps[0];
    // The west edge is now greater than the east edge, which is how a map across the meridian
    // looks. A plain test for xMin <= x <= xMax would find no point inside it.
    across.xMin = CH2_MAX_X - 1000;
    across.xMax = -CH2_MAX_X + 1000;
    ch2_SetMapHeader(&context_, &across);
    EXPECT_EQ(ch2_IsInsideMap(&context_, CH2_MAX_X - 10, 500000), 1);
    EXPECT_EQ(ch2_IsInsideMap(&context_, -CH2_MAX_X + 10, 500000), 1);
    EXPECT_EQ(ch2_IsInsideMap(&context_, 0, 500000), 0);
}

TEST_F(ChooseTest, ViewsWidenUntilBothCornersFit)
{
    Load({square(0, kY0, 400000), square(-600000, kY0 - 600000, 1600000)});
    const NvMeterPos points[] = {{100000, kY0 + 100000}, {300000, kY0 + 300000}};
    int32_t centred = 0;
    // The corners are 200000 metres apart each way, and 0.25 is only the range to start from; it
    // has to grow until both fit.
    ASSERT_EQ(ctk2r_ChooseView(&context_, directory_.get(), points, 2, 0.25, 1, 1, &centred), KTX_SUCCESS);
    EXPECT_TRUE(InView(points[0]));
    EXPECT_TRUE(InView(points[1]));
    EXPECT_GT(context_.view.range, 0.25);
    // Zoom 14 shows one stored pixel per view pixel, so the shift is the distance from 14: 3 at
    // zoom 17, and negative once the map is magnified.
    EXPECT_EQ(context_.chartView.storedPixelShift, context_.zoom.zoom - 14);
    const MapContext before = context_;
    EXPECT_EQ(ctk2r_ChooseView(&context_, directory_.get(), points, 2, 0.25, 1, 1, &centred), CH2_VIEW_UNCHANGED);
    EXPECT_EQ(context_.header.mapIndex, before.header.mapIndex);

    // Nothing holds this point: the context stays as it was.
    const NvMeterPos nowhere = {5000000, kY0};
    // Copied as raw bytes, because the memcmp below also compares padding, which a struct
    // assignment need not carry over.
    std::vector<uint8_t> image(sizeof context_);
    std::memcpy(image.data(), &context_, sizeof context_);
    // Set to 1 beforehand, so the 0 found afterwards proves that the call clears the flag even
    // when it fails.
    centred = 1;
    EXPECT_EQ(ctk2r_ChooseView(&context_, directory_.get(), &nowhere, 1, 1.0, 1, 1, &centred), CH2_NO_MAP_HOLDS);
    EXPECT_EQ(centred, 0);
    EXPECT_EQ(std::memcmp(image.data(), &context_, sizeof context_), 0);

    EXPECT_EQ(ctk2r_ChooseView(&context_, directory_.get(), points, 0, 1.0, 1, 1, &centred), CH2_NO_POSITIONS);
    EXPECT_EQ(ctk2r_ChooseView(&context_, directory_.get(), points, 1, 0.01, 1, 1, &centred), CH2_RANGE_TOO_SMALL);
}

TEST_F(ChooseTest, MagnificationRules)
{
    Load({square(0, kY0, 400000, 512)});
    const NvMeterPos point = {200000, kY0 + 200000};
    const double range = r0(directory_->maps[0]) * 1024;  // zoom 10: the map must be magnified
    int32_t centred = 0;
    // Each rule gets its own copy of the context that has no view yet, so an earlier result can't
    // turn a later one into CH2_VIEW_UNCHANGED.
    MapContext free = context_;
    EXPECT_EQ(ctk2r_ChooseView(&free, directory_.get(), &point, 1, range, 2, CH2_MAGNIFY_FREELY, &centred),
              CH2_MAGNIFIED_MAP);
    EXPECT_EQ(free.zoom.zoom, 10);
    MapContext kept = context_;
    EXPECT_EQ(ctk2r_ChooseView(&kept, directory_.get(), &point, 1, range, 2, 0, &centred), CH2_PARTIAL_MAP);
    // Without magnification the zoom stops at 14, the lowest that needs no enlarged pixels, and
    // the view covers more ground than was asked for.
    EXPECT_EQ(kept.zoom.zoom, 14);
    // Rule 2 on a chart area of 512: two units of 256 pixels.
    MapContext area = context_;
    ctk2r_InitMapContext(&area, 512, 512);
    EXPECT_EQ(ctk2r_ChooseView(&area, directory_.get(), &point, 1, range, 2, CH2_MAGNIFY_BY_AREA, &centred),
              CH2_MAGNIFIED_MAP);
    // The range asks for zoom 10, but this rule allows the 512 pixel area just one doubling, which
    // ends at 13.
    EXPECT_EQ(area.zoom.zoom, 13);
}

TEST_F(ChooseTest, AutoZoomKeepsAViewThatHoldsThePositions)
{
    Load({square(0, kY0, 400000), square(-600000, kY0 - 600000, 1600000)});
    const NvMeterPos centre = {200000, kY0 + 200000};
    int32_t centred = 0;
    ASSERT_EQ(ctk2r_ChooseView(&context_, directory_.get(), &centre, 1, 8.0, 1, 1, &centred), KTX_SUCCESS);
    const MapContext before = context_;
    const double current = context_.view.range;
    // Two close positions: their range is the minimum, at which the
    // current range is 1.5 times.
    const NvMeterPos points[] = {{210000, kY0 + 205000}, {211000, kY0 + 206000}};
    ASSERT_TRUE(InView(points[0]));
    // The map and the zoom are kept and only the origin moves, since the midpoint of the two
    // positions is not the earlier centre.
    EXPECT_EQ(ctk2r_AutoZoom(&context_, directory_.get(), points, 2, current / 1.5, 1, 200, &centred), KTX_SUCCESS);
    EXPECT_EQ(context_.header.mapIndex, before.header.mapIndex);
    EXPECT_EQ(context_.zoom.zoom, before.zoom.zoom);
    EXPECT_NE(context_.view.originX, before.view.originX);
    EXPECT_TRUE(InView(points[0]));
    EXPECT_TRUE(InView(points[1]));
    EXPECT_EQ(ctk2r_AutoZoom(&context_, directory_.get(), points, 2, current / 1.5, 1, 200, &centred),
              CH2_VIEW_UNCHANGED);

    // One position: its range is the current one.
    EXPECT_EQ(ctk2r_AutoZoom(&context_, directory_.get(), &centre, 1, 0.5, 1, 200, &centred), KTX_SUCCESS);
    EXPECT_EQ(context_.zoom.zoom, before.zoom.zoom);
    EXPECT_EQ(context_.view.originX, before.view.originX);

    // Far from the current range, and only map 1 holds both: a new choice
    // that shows them.
    const NvMeterPos spread[] = {{-400000, kY0 - 400000}, {0, kY0}};
    // The first position lies 400000 metres west of map 0, while map 1 runs from -600000 to
    // 1000000 and holds both. Any status that isn't fatal will do, as the checks on the view below
    // decide.
    const KtxStatus result = ctk2r_AutoZoom(&context_, directory_.get(), spread, 2, 0.5, 1, 200, &centred);
    EXPECT_FALSE(ktx_IsFatal(result)) << std::hex << result;
    EXPECT_TRUE(InView(spread[0]));
    EXPECT_TRUE(InView(spread[1]));
    EXPECT_EQ(context_.header.mapIndex, 1);

    EXPECT_EQ(ctk2r_AutoZoom(&context_, directory_.get(), points, 0, 1.0, 1, 200, &centred), CH2_NO_POSITIONS);
    EXPECT_EQ(ctk2r_AutoZoom(&context_, directory_.get(), points, 2, 0.01, 1, 200, &centred), CH2_RANGE_TOO_SMALL);
    EXPECT_EQ(ctk2r_AutoZoom(&context_, directory_.get(), points, 2, 1.0, 1, 0, &centred), CH2_NO_FREE_SIDE);
    const NvMeterPos nowhere[] = {{5000000, kY0}, {5000001, kY0}};
    EXPECT_EQ(ctk2r_AutoZoom(&context_, directory_.get(), nowhere, 2, 64.0, 1, 200, &centred), CH2_NO_MAP_HOLDS);
}

TEST_F(ChooseTest, ScreenAmplifierCentresOnThePointAhead)
{
    Load({square(0, kY0, 400000), square(-600000, kY0 - 600000, 1600000)});
    const NvMeterPos ship = {200000, kY0 + 200000};
    int32_t centred = 0;
    // Load leaves the context without a map, and the amplifier works from the current one, so a
    // view has to be chosen before it is called.
    EXPECT_EQ(ctk2r_ScreenAmplifier(&context_, directory_.get(), ship.x, ship.y, 80, 90.0, 1, &centred), CH2_NO_MAP);
    ASSERT_EQ(ctk2r_ChooseView(&context_, directory_.get(), &ship, 1, r0(directory_->maps[0]) * 32768, 1, 1,
                               &centred),
              KTX_SUCCESS);
    struct Refusal {
        int32_t distance;
        double direction;
        int32_t x;
        KtxStatus result;
    };
    // Each entry breaks one condition and keeps the others valid, so its status can be traced to
    // that value. The x of 3000000 lies beyond the east edges of both maps.
    const Refusal refusals[] = {{80, -0.5, ship.x, CH2_BAD_DIRECTION},
                                {80, 360.5, ship.x, CH2_BAD_DIRECTION},
                                {-1, 90.0, ship.x, CH2_NEGATIVE_DISTANCE},
                                {80, 90.0, 3000000, CH2_OUTSIDE_CURRENT_MAP}};
    for (const Refusal& r : refusals) {
        EXPECT_EQ(ctk2r_ScreenAmplifier(&context_, directory_.get(), r.x, ship.y, r.distance, r.direction, 1,
                                        &centred),
                  r.result);
    }

    // Distance 0: the map for the position alone.
    MapContext still = context_;
    const KtxStatus result = ctk2r_ScreenAmplifier(&still, directory_.get(), ship.x, ship.y, 0, 0.0, 1, &centred);
    EXPECT_TRUE(result == KTX_SUCCESS || result == CH2_VIEW_UNCHANGED) << std::hex << result;
    int32_t index = -1;
    double chosen = 0.0;
    // The expected map comes from the same choice made directly, with the current range and zoom
    // and no partial maps allowed.
    ch2_ChooseTheMap(directory_.get(), &ship, 1, context_.view.range, CH2_PREFER_NO_PARTIAL, context_.zoom.zoom,
                     &index, &chosen);
    EXPECT_EQ(still.header.mapIndex, index);

    // Eighty pixels east: the view is centred on that point.
    MapContext ahead = context_;
    ASSERT_FALSE(ktx_IsFatal(ctk2r_ScreenAmplifier(&ahead, directory_.get(), ship.x, ship.y, 80, 90.0, 1, &centred)));
    ChPixel shipPixel = {};
    ch2_MeterToPixel(&ahead, &ship, &shipPixel);
    ChPixel view = {};
    ch2_RelativePixels(&ahead, &shipPixel, &view);
    // The view centre is (120, 160). With the centre 80 pixels east of the ship, the ship stands
    // at x = 40 and keeps the middle row. The tolerance of 2 leaves room for rounding.
    EXPECT_NEAR(view.x, 120 - 80, 2);
    EXPECT_NEAR(view.y, 160, 2);
}

// On a map of 2^22 metres and 2^32 - 2^14 absolute pixels a position near
// its north-east corner saturates the 32-bit pixel range; the point ahead
// is still found in 64 bits, and stays on the map's side of the limit.
TEST_F(ChooseTest, ScreenAmplifierAtThePixelLimitOfAMap)
{
    // 0x3FFFF stored pixels are 2^18 - 1, and 2^14 absolute pixels to each give 2^32 - 2^14: about
    // 1024 absolute pixels to the metre.
    Load({square(1000000, kY0, 4194304, 0x3FFFF)});
    // The ship is 304 metres short of the east and north edges. Its 4194000 metres from the west
    // edge are about 4.29 thousand million pixels, past 2^31 - 1.
    const NvMeterPos ship = {5194000, kY0 + 4194000};
    ASSERT_FALSE(ktx_IsFatal(ctk2r_ChooseView(&context_, directory_.get(), &ship, 1, 0.5, 1, 1, &centred_)));
    ASSERT_EQ(context_.header.mapIndex, 0);
    ChPixel pixel = {};
    // Confirms the premise: if this position were not clamped, the call below would not reach the
    // case under test.
    ASSERT_EQ(ch2_MeterToPixel(&context_, &ship, &pixel), CH2_PIXEL_CLAMPED);
    // A direction of 45 degrees moves the point ahead toward the corner on both axes at once.
    const KtxStatus result =
        ctk2r_ScreenAmplifier(&context_, directory_.get(), ship.x, ship.y, 80, 45.0, CH2_MAGNIFY_FREELY, &centred_);
    EXPECT_FALSE(ktx_IsFatal(result)) << std::hex << result;
}

TEST_F(ChooseTest, MapOutlinesComeIn31s)
{
    std::vector<MapPlan> maps;
    for (int i = 0; i < 40; ++i) {
        maps.push_back(square(i * 10000, kY0, 9000, 64));
    }
    maps.push_back(square(0, kY0, 400000));
    Load(maps);
    const int32_t last = directory_->count - 1;
    int32_t words[CH2_OUTLINE_WORDS] = {};
    EXPECT_EQ(ctk2r_GetMapCorners(&context_, directory_.get(), 1, words), CH2_NO_MAP);
    ch2_SetMapHeader(&context_, &directory_->maps[last]);
    // The order matters: the zoom is worked out for the map set just before, and the view for that
    // zoom. The outlines are given in pixels of this view.
    ch2_CalcMapZoom(&context_, 14, 240, 320);
    const ChPixel centre = {1 << 20, 1 << 20};
    ch2_CalcMapView(&context_, &centre, 0, &centred_);
    // Takes the large map off the list while the context goes on using its header. The 40 small
    // maps then come as 31 and 9.
    directory_->count = 40;
    ASSERT_EQ(ctk2r_GetMapCorners(&context_, directory_.get(), 1, words), CH2_MORE);
    // The first word counts the words that follow, four for each outline: 31 * 4 = 124, and 9 * 4
    // = 36 in the next call.
    EXPECT_EQ(words[0], 124);
    // Map 1's outline in view pixels.
    const NvMeterPos low = {10000, kY0};
    ChPixel absolute = {};
    ch2_MeterToPixel(&context_, &low, &absolute);
    ChPixel view = {};
    ch2_RelativePixels(&context_, &absolute, &view);
    // Map 0 takes words 1 to 4, so map 1 starts at word 5 with the x and y of its low corner.
    EXPECT_EQ(words[5], view.x);
    EXPECT_EQ(words[6], view.y);
    ASSERT_EQ(ctk2r_GetMapCorners(&context_, directory_.get(), 0, words), KTX_SUCCESS);
    EXPECT_EQ(words[0], 36);
    // The list is used up, which gives success with a count of 0 and not an error.
    ASSERT_EQ(ctk2r_GetMapCorners(&context_, directory_.get(), 0, words), KTX_SUCCESS);
    EXPECT_EQ(words[0], 0);
    // Passing 1 starts again from the first map, while 0 goes on from where the last call stopped.
    ASSERT_EQ(ctk2r_GetMapCorners(&context_, directory_.get(), 1, words), CH2_MORE);
    ch2_ClearMapDirectory(directory_.get());
    EXPECT_EQ(ctk2r_GetMapCorners(&context_, directory_.get(), 1, words), CH2_EMPTY_DIRECTORY);
}
