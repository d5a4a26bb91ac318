// Map directories, map headers, zoom, ranges and the chart view.
#include "chart/tests/chart_fixture.h"

#include "chart/ch2_choose.h"
#include "chart/ch2_map.h"
#include "platform/nv.h"

#include <cmath>
#include <cstring>
#include <memory>

using chartwriter::ChartPlan;
using chartwriter::Map;

namespace {

// Maps of 64 x 64 stored pixels in a row along the equator.
ChartPlan chartOfMaps(int count)
{
    // Map i runs from i * 1000 to i * 1000 + 900 in x, so neighbours never touch and xMin tells
    // the map's index within its chart: 999000 belongs to map 999.
    ChartPlan plan;
    for (int i = 0; i < count; ++i) {
        plan.maps.push_back(Map(i * 1000, 0, i * 1000 + 900, 900, 64, 64));
    }
    return plan;
}

// The caller owns the directory. It is cleared through the chart code's own function rather than
// left as plain zeros, so that loading starts from the state that function defines.
std::unique_ptr<MapDirectory> emptyDirectory()
{
    auto directory = std::make_unique<MapDirectory>();
    ch2_ClearMapDirectory(directory.get());
    return directory;
}

// Latitude in degrees of a metre y on the zero meridian. A failed conversion is reported but does
// not stop the test.
double latitudeOf(int32_t y)
{
    NvMeterPos metres = {0, y};
    NvGeoPos degrees = {};
    EXPECT_EQ(nv_MeterToDegr(&metres, &degrees), KTX_SUCCESS);
    return degrees.lat;
}

} // namespace

class MapTest : public ChartTest {
protected:
    // Reads the single map of a chart into a fresh context at zoom z.
    MapHeader LoadMap(ChartSlot slot, const chartwriter::MapPlan& map)
    {
        // The header is returned by value, so it outlives the directory, which is freed on return.
        // The slot stays open afterwards; a caller that loads again into the same slot closes the
        // chart first.
        ChartPlan plan;
        plan.maps.push_back(map);
        OpenChart(slot, plan);
        auto directory = emptyDirectory();
        int32_t count = 0;
        EXPECT_EQ(ch2_LoadMapDirectory(slot, directory.get(), &count), KTX_SUCCESS);
        EXPECT_EQ(count, 1);
        return directory->maps[0];
    }

    // The test framework builds a new fixture for each test, so the context starts zeroed. Several
    // tests fill in a few fields and rely on that instead of calling ctk2r_InitMapContext.
    MapContext context_ = {};
};

TEST_F(MapTest, HeaderGivesAbsoluteSizesZoomAndGroundWidths)
{
    chartwriter::MapPlan plan = Map(-200000, 5000000, 300000, 5500000, 4096, 4096);
    // The seed needs more than 16 bits, so the check on item13[2] fails if the upper half is lost
    // on the way through the file. Items 1, 8 and 12 are expected without the seed.
    plan.itemSeed = 0x20000;
    const MapHeader map = LoadMap(1, plan);
    EXPECT_EQ(map.slot, 1);
    EXPECT_EQ(map.mapIndex, 0);
    EXPECT_EQ(map.xMin, -200000);
    EXPECT_EQ(map.yMax, 5500000);
    // 4096 stored pixels times 2^14 is 2^26 absolute pixels. The zoom of 17 below is the one at
    // which the whole map measures 512 pixels: 2^26 / 2^17 = 2^9.
    EXPECT_EQ(map.width, 1u << 26);
    EXPECT_EQ(map.height, 1u << 26);
    EXPECT_EQ(map.zoom, 17);
    EXPECT_EQ(map.item1, 1);
    EXPECT_EQ(map.item8, 8);
    EXPECT_EQ(map.item12, 12);
    EXPECT_EQ(map.item13[2], 0x20000u + 1302);
    EXPECT_EQ(map.zoomAllowance, CH2_ZOOM_ALLOWANCE);
    EXPECT_EQ(map.storedPixelShift, CH2_STORED_PIXEL_SHIFT);
    // A square map: the span measured north from its southern edge.
    const double metres = std::fabs(latitudeOf(5500000) - latitudeOf(5000000)) * 111136.2;
    EXPECT_NEAR(map.groundWidth, metres, metres * 1e-6);
    // Equality with its own round trip through float shows that the width was rounded to single
    // precision, though the field is a double. The zoom 0 width is that rounded value divided by
    // 2^17, then rounded again.
    EXPECT_EQ(map.groundWidth, static_cast<double>(static_cast<float>(map.groundWidth)));
    EXPECT_EQ(map.groundWidthZoom0, static_cast<double>(static_cast<float>(map.groundWidth / (1 << 17))));
}

TEST_F(MapTest, MapsBeyondTheWorldKeepUncomputedGroundWidths)
{
    // Half the world's 40076600 metres is 20038300, so xMin lies one metre outside. The zoom does
    // not depend on the position: 64 stored pixels are 2^20 absolute ones, and 2^20 / 512 = 2^11.
    const MapHeader map = LoadMap(1, Map(20038301, 0, 20038400, 100, 64, 64));
    EXPECT_EQ(map.groundWidth, CH2_GROUND_WIDTH_UNSET);
    EXPECT_EQ(map.groundWidthZoom0, CH2_GROUND_WIDTH_ZOOM0_UNSET);
    EXPECT_EQ(map.zoom, 11);
}

// Sizes are stored in units of 2^14 absolute pixels: a size whose absolute
// pixels would not fit 32 bits leaves the map without size, never chosen.
TEST_F(MapTest, StoredSizesBeyondThe32BitPixelRangeLeaveTheMapWithoutSize)
{
    struct Case {
        uint32_t storedWidth;
        uint32_t storedHeight;
        uint32_t width;
        uint32_t height;
    };
    // 0x3FFFF is the largest size that fits: shifted by 14 it gives 0xFFFFC000, while 0x40000
    // gives 2^32. 0x80FFFFFF would look valid if cut to 32 bits, since its low word is again
    // 0xFFFFC000, so the range must be checked before the shift. One side too large clears both.
    const Case cases[] = {
        {0x3FFFF, 4096, 0xFFFFC000u, 1u << 26},
        {0x40000, 4096, 0, 0},
        {4096, 0x40000, 0, 0},
        {0x80FFFFFF, 4096, 0, 0},
    };
    for (const Case& c : cases) {
        // Each round opens its chart in slot 1 again, so the chart of the round before has to be
        // closed first.
        cha_CloseChartFile();
        const MapHeader map =
            LoadMap(1, Map(1000000, 4000000, 5194304, 8194304, c.storedWidth, c.storedHeight));
        EXPECT_EQ(map.width, c.width) << std::hex << c.storedWidth;
        EXPECT_EQ(map.height, c.height) << std::hex << c.storedHeight;
        auto directory = emptyDirectory();
        directory->maps[0] = map;
        directory->count = 1;
        // The point lies well within the map's bounds, so a refusal has to come from the missing
        // size and not from the position.
        const NvMeterPos inside = {3000000, 6000000};
        int32_t index = -1;
        double chosen = 0;
        const KtxStatus result = ch2_ChooseTheMap(directory.get(), &inside, 1, 1.0, CH2_PREFER_WHOLE_MAP, 0, &index,
                                                  &chosen);
        // The comparison is between two truth values: a sized map may give any result except
        // CH2_NO_MAP_HOLDS, and the code is printed when the two disagree.
        EXPECT_EQ(result == CH2_NO_MAP_HOLDS, c.width == 0) << std::hex << c.storedWidth << " " << result;
    }
}

// A second chart loaded into a full directory writes nothing; the heap
// directory makes a write past its end visible to the address sanitizer.
TEST_F(MapTest, TwoChartsMeetTheCapOfThreeThousandMaps)
{
    // 2000 and 1500 maps make 3500 against a cap of 3000. Chart 1 fits whole and chart 2 gives its
    // first 1000, so entry 2999 holds its map 999.
    OpenChart(1, chartOfMaps(2000), "A");
    OpenChart(2, chartOfMaps(1500), "B");
    OpenChart(3, chartOfMaps(1), "C");
    auto directory = emptyDirectory();
    const int32_t sources[] = {1, 2};
    int32_t maps = 0;
    EXPECT_EQ(ctk2r_InitMapDirectory(directory.get(), sources, 2, &maps), CH2_MAPS_FULL);
    EXPECT_EQ(maps, CH2_MAX_MAPS);
    EXPECT_EQ(directory->maps[1999].slot, 1);
    EXPECT_EQ(directory->maps[1999].mapIndex, 1999);
    EXPECT_EQ(directory->maps[2000].slot, 2);
    EXPECT_EQ(directory->maps[2999].mapIndex, 999);
    EXPECT_EQ(directory->maps[2999].xMin, 999000);

    // The count reported is the total in the directory, not the number this call added, so it
    // stays at the cap although nothing of chart 3 went in.
    int32_t count = 0;
    EXPECT_EQ(ch2_LoadMapDirectory(3, directory.get(), &count), CH2_MAPS_FULL);
    EXPECT_EQ(count, CH2_MAX_MAPS);
}

TEST_F(MapTest, OneChartOfMoreMapsThanTheCap)
{
    OpenChart(1, chartOfMaps(CH2_MAX_MAPS + 1));
    auto directory = emptyDirectory();
    int32_t count = 0;
    EXPECT_EQ(ch2_LoadMapDirectory(1, directory.get(), &count), CH2_MAPS_FULL);
    EXPECT_EQ(count, CH2_MAX_MAPS);
    // The maps that fit are kept in file order, and just the one past the cap is dropped.
    EXPECT_EQ(directory->maps[CH2_MAX_MAPS - 1].mapIndex, CH2_MAX_MAPS - 1);
}

TEST_F(MapTest, DirectoryLoadingVisitsEverySourceAndKeepsTheLastFatalCode)
{
    ChartPlan noDirectory;
    noDirectory.mapDirectory = false;
    OpenChart(1, chartOfMaps(2), "A");
    OpenChart(2, noDirectory, "B");
    OpenChart(3, chartOfMaps(3), "C");
    auto directory = emptyDirectory();
    // Slot 4 has no chart opened, yet the result is still the code of chart 2. Chart 3 is read
    // after that failure, which gives 2 + 3 = 5 maps.
    const int32_t sources[] = {1, 2, 3, 4};
    int32_t maps = 0;
    EXPECT_EQ(ctk2r_InitMapDirectory(directory.get(), sources, 4, &maps), CH2_NO_MAP_DIRECTORY);
    EXPECT_EQ(maps, 5);
    // Initialising a directory already in use starts it over: the count is 2, not 5 + 2.
    EXPECT_EQ(ctk2r_InitMapDirectory(directory.get(), sources, 1, &maps), KTX_SUCCESS);
    EXPECT_EQ(maps, 2);
}

TEST_F(MapTest, ReleasingAChartMovesTheLaterMapsDown)
{
    OpenChart(1, chartOfMaps(2), "A");
    OpenChart(2, chartOfMaps(3), "B");
    OpenChart(3, chartOfMaps(1), "C");
    auto directory = emptyDirectory();
    // Releasing from an empty directory must report that the slot is absent and leave the
    // directory usable for the loading below.
    EXPECT_EQ(ch2_ReleaseMaps(directory.get(), 2), CH2_NOT_PRESENT);
    const int32_t sources[] = {1, 2, 3};
    int32_t maps = 0;
    ctk2r_InitMapDirectory(directory.get(), sources, 3, &maps);
    EXPECT_EQ(ch2_ReleaseMaps(directory.get(), 2), KTX_SUCCESS);
    EXPECT_EQ(directory->count, 3);
    // The slots run 1 1 2 2 2 3 before the release and 1 1 3 after it. The vacated entry 3 must be
    // cleared, or chart 3's map would still be found there a second time.
    EXPECT_EQ(directory->maps[1].slot, 1);
    EXPECT_EQ(directory->maps[2].slot, 3);
    EXPECT_EQ(directory->maps[3].slot, 0);
    EXPECT_EQ(ch2_ReleaseMaps(directory.get(), 2), CH2_NOT_PRESENT);
}

TEST_F(MapTest, InitialisedContextHasNoMapAndAllLayersOn)
{
    // The fill pattern makes a field that initialisation forgets show up, which the zeroed fixture
    // would hide.
    std::memset(&context_, 0x33, sizeof context_);
    EXPECT_EQ(ctk2r_InitMapContext(&context_, 240, 320), KTX_SUCCESS);
    EXPECT_EQ(context_.header.slot, -1);
    EXPECT_EQ(context_.header.mapIndex, -1);
    EXPECT_EQ(context_.zoom.zoom, 14);
    EXPECT_EQ(context_.zoom.zoomFactor, 1.0);
    // Both 240 and 320 are below the minimum of 512 and are raised to it, while the screen size
    // keeps the values passed in. The 600 and 700 further down exceed the minimum and stay.
    EXPECT_EQ(context_.zoom.viewWidth, 512);
    EXPECT_EQ(context_.zoom.viewHeight, 512);
    EXPECT_EQ(context_.screenWidth, 240);
    EXPECT_EQ(context_.screenHeight, 320);
    EXPECT_EQ(context_.view.range, 0.0);
    EXPECT_EQ(context_.chartView.rangeLevel, 0);
    EXPECT_EQ(context_.layerCount, 0);
    for (uint32_t word : context_.layerMask) {
        EXPECT_EQ(word, 0xFFFFFFFFu);
    }
    for (int32_t depth : context_.depthList) {
        EXPECT_EQ(depth, CH2_DEPTH_NONE);
    }
    float range = 0;
    EXPECT_EQ(ctk2r_GetViewRange(&context_, &range), CH2_NO_MAP);

    EXPECT_EQ(ctk2_InitMapContext(600, 700), KTX_SUCCESS);
    EXPECT_EQ(stkMapContext.zoom.viewWidth, 600);
    EXPECT_EQ(stkMapContext.zoom.viewHeight, 700);
}

TEST_F(MapTest, ZoomSetsScalesAndViewSize)
{
    ctk2r_InitMapContext(&context_, 240, 320);
    const MapHeader map = LoadMap(1, Map(0, 5000000, 1000000, 6000000, 4096, 4096));
    ch2_SetMapHeader(&context_, &map);
    struct Case {
        int32_t zoom;
        int32_t width;
        int32_t height;
        KtxStatus result;
        int32_t zoomSet;
        int32_t viewWidth;
        int32_t viewHeight;
    };
    // The view is the size times 2^zoom, with 512 standing in for a size of 0. At the map's own
    // zoom 17 it is the whole map, 512 << 17 = 2^26 pixels. Zoom 19 is held at 17 and reported,
    // but -1 is reported and still set, halving 240 x 320 to 120 x 160.
    const Case cases[] = {
        {10, 240, 320, KTX_SUCCESS, 10, 240 << 10, 320 << 10},
        {0, 0, 0, KTX_SUCCESS, 0, 512, 512},
        {17, 240, 320, KTX_SUCCESS, 17, 512 << 17, 512 << 17},
        {19, 240, 320, CH2_ZOOM_BEYOND, 17, 512 << 17, 512 << 17},
        {-1, 240, 320, CH2_ZOOM_NEGATIVE, -1, 120, 160},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ch2_CalcMapZoom(&context_, c.zoom, c.width, c.height), c.result) << c.zoom;
        EXPECT_EQ(context_.zoom.zoom, c.zoomSet);
        EXPECT_EQ(context_.zoom.zoomFactor, std::ldexp(1.0, c.zoomSet));
        EXPECT_EQ(context_.zoom.viewWidth, c.viewWidth) << c.zoom;
        EXPECT_EQ(context_.zoom.viewHeight, c.viewHeight) << c.zoom;
    }
    // The scale is per absolute pixel, 1000000 metres over 2^26, so it does not change with the
    // zoom, which is -1 after the last case.
    EXPECT_EQ(context_.zoom.metresPerPixelX, static_cast<double>(static_cast<float>(1000000.0 / (1 << 26))));
    EXPECT_EQ(context_.zoom.metresPerPixelY, context_.zoom.metresPerPixelX);
    EXPECT_EQ(context_.zoom.xMaxDegrees, static_cast<double>(static_cast<float>(1000000.0 * (360.0 / 40076600))));
    EXPECT_EQ(context_.zoom.word, 256 << 14);

    MapZoom kept = {};
    ch2_GetMapZoom(&context_, &kept);
    MapHeader empty = map;
    empty.width = 0;
    ch2_SetMapHeader(&context_, &empty);
    // A map without size is refused before anything is set: the zoom stays at -1 from the last
    // case instead of becoming 5.
    EXPECT_EQ(ch2_CalcMapZoom(&context_, 5, 240, 320), CH2_NO_SIZE);
    EXPECT_EQ(context_.zoom.zoom, kept.zoom);
}

TEST_F(MapTest, MapAcrossTheMeridianTakesItsScaleFromTheWrappedBounds)
{
    ctk2r_InitMapContext(&context_, 240, 320);
    // The eastern bound wraps to -19000000 + 40076600 = 21076600, a span of 2076600 metres. The
    // plain difference would be -38000000. The width is 128 * 2^14 = 2^21 pixels.
    const MapHeader map = LoadMap(1, Map(19000000, 0, -19000000, 2076600, 128, 128));
    ch2_SetMapHeader(&context_, &map);
    EXPECT_EQ(ch2_CalcMapZoom(&context_, 3, 240, 320), KTX_SUCCESS);
    EXPECT_EQ(context_.zoom.metresPerPixelX, static_cast<double>(static_cast<float>(2076600.0 / (1 << 21))));
}

TEST_F(MapTest, ScaleForARangeIsTheNearestZoom)
{
    ctk2r_InitMapContext(&context_, 240, 320);
    const MapHeader map = LoadMap(1, Map(0, 5000000, 1000000, 6000000, 4096, 4096));
    ch2_SetMapHeader(&context_, &map);
    // The range that belongs to zoom 0; each further zoom doubles it. A factor of 1.4 adds
    // log2(1.4), about 0.49, just under the half step at which the next zoom would be nearer.
    const double unit = map.groundWidthZoom0 / CH2_RANGE_UNIT;
    for (int32_t z : {0, 5, 13, 17}) {
        int32_t zoom = -100;
        EXPECT_EQ(ch2_CalcScale(&context_, unit * std::ldexp(1.0, z), &zoom), KTX_SUCCESS);
        EXPECT_EQ(zoom, z);
        EXPECT_EQ(ch2_CalcScale(&context_, unit * std::ldexp(1.4, z), &zoom), KTX_SUCCESS);
        EXPECT_EQ(zoom, z) << "1.4 lies nearer to 1 than to 2 on a doubling scale";
    }
    int32_t zoom = 0;
    // Unlike ch2_CalcMapZoom, the zoom comes back unlimited beside the code: 18 on a map whose own
    // zoom is 17, and -2 for a quarter of the unit.
    EXPECT_EQ(ch2_CalcScale(&context_, unit * std::ldexp(1.0, 18), &zoom), CH2_ZOOM_BEYOND);
    EXPECT_EQ(zoom, 18);
    EXPECT_EQ(ch2_CalcScale(&context_, unit / 4, &zoom), CH2_ZOOM_NEGATIVE);
    EXPECT_EQ(zoom, -2);
}

TEST_F(MapTest, ViewRangeIsRoundedToADisplayStep)
{
    context_.header.mapIndex = 0;
    // Below 1 the steps are powers of two and above it whole numbers, with 1.5 going up to 2. The
    // pair 0.03 and 0.047 lies on either side of 0.046875, the middle between 1/32 and 1/16. The
    // steps are exact in float, so equality can be tested.
    const std::pair<double, float> cases[] = {
        {0.07, 0.0625f}, {0.2, 0.25f}, {3.4, 3.0f},  {0.03, 0.03125f}, {0.047, 0.0625f},
        {0.55, 0.5f},    {0.95, 1.0f}, {1.5, 2.0f},  {2.49, 2.0f},     {4096.0, 4096.0f},
    };
    for (const auto& [range, shown] : cases) {
        context_.view.range = range;
        float result = 0;
        EXPECT_EQ(ctk2r_GetViewRange(&context_, &result), KTX_SUCCESS);
        EXPECT_EQ(result, shown) << range;
    }
}

TEST_F(MapTest, ViewSizeIsTheMapOnTheScreenAtMost)
{
    ctk2r_InitMapContext(&context_, 240, 320);
    context_.header.width = 1u << 26;
    context_.header.height = 1u << 22;
    int32_t width = 0;
    int32_t height = 0;
    // At this factor the map is 2^26 / 2^17 = 512 pixels wide, cut to the screen's 240, and 2^22 /
    // 2^17 = 32 high. Each side is limited on its own.
    context_.zoom.zoomFactor = std::ldexp(1.0, 17);
    ctk2r_GetViewSize(&context_, &width, &height);
    EXPECT_EQ(width, 240);
    EXPECT_EQ(height, 32);
    context_.zoom.zoomFactor = std::ldexp(1.0, 20);
    ctk2r_GetViewSize(&context_, &width, &height);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 4);
}

TEST_F(MapTest, ChartViewInStoredPixels)
{
    context_.view.range = 4.0;
    context_.zoom.zoom = 16;
    // Origins and sizes are divided by 2^14: 2^20 becomes 64 and 2^23 becomes 512. The shift of 2
    // is what zoom 16 leaves above those 14 bits.
    context_.view.originX = 1 << 20;
    context_.view.originY = 3 << 14;
    context_.zoom.viewWidth = 1 << 23;
    context_.zoom.viewHeight = 5 << 14;
    EXPECT_EQ(ch2_CalcChartView(&context_), KTX_SUCCESS);
    EXPECT_EQ(context_.chartView.rangeLevel, 5);
    EXPECT_EQ(context_.chartView.storedPixelShift, 2);
    EXPECT_EQ(context_.chartView.originX, 64);
    EXPECT_EQ(context_.chartView.originY, 3);
    EXPECT_EQ(context_.chartView.width, 512);
    EXPECT_EQ(context_.chartView.height, 5);
    ch2_ClearChartView(&context_);
    EXPECT_EQ(context_.chartView.width, 0);
}

TEST_F(MapTest, GroundDistancesAndRatios)
{
    NvGeoPos north = {1.0, 0.0};
    NvMeterPos metres = {};
    ASSERT_EQ(nv_DegrToMeter(&north, &metres), KTX_SUCCESS);
    float field = 0;
    // The distance is divided by 2^zoom, so one degree of latitude at zoom 2 gives a quarter of
    // its length. Swapping the ends below still gives a positive distance.
    EXPECT_EQ(ch2_CalcField(0, metres.y, 2, 0, &field), KTX_SUCCESS);
    EXPECT_NEAR(field, 111136.2 / 4, 0.5);
    EXPECT_EQ(ch2_CalcField(metres.y, 0, 0, 0, &field), KTX_SUCCESS);
    EXPECT_NEAR(field, 111136.2, 1.0);
    EXPECT_EQ(ch2_CalcField(0, CH2_MAX_Y + 1, 0, 0, &field), CH2_LATITUDE_RANGE);
    // The field still holds the last distance before the failing call, so a zero here shows that
    // failure clears the result.
    EXPECT_EQ(field, 0.0f);
    EXPECT_EQ(ch2_CalcField(-CH2_MAX_Y - 1, 0, 0, 0, &field), CH2_LATITUDE_RANGE);

    float ratio = 0;
    // The sign is dropped: 5 / -2 gives 2.5. A zero divisor returns a code and a ratio of 0
    // instead of infinity.
    EXPECT_EQ(ch2_CalcRatio(5.0, -2.0, &ratio), KTX_SUCCESS);
    EXPECT_EQ(ratio, 2.5f);
    EXPECT_EQ(ch2_CalcRatio(1.0, 3.0, &ratio), KTX_SUCCESS);
    EXPECT_EQ(ratio, 1.0f / 3.0f);
    EXPECT_EQ(ch2_CalcRatio(5.0, 0.0, &ratio), CH2_NO_SIZE);
    EXPECT_EQ(ratio, 0.0f);
}

TEST_F(MapTest, ScreenSizeBelowTheMinimumIsRaised)
{
    context_.zoom.zoomFactor = 4.0;
    ch2_SetScreenSize(&context_, 240, 700, 0);
    // The minimum applies before the zoom factor and to each side separately: 240 is raised to 512
    // and gives 512 * 4 = 2048, while 700 stays and gives 2800.
    EXPECT_EQ(context_.zoom.viewWidth, 2048);
    EXPECT_EQ(context_.zoom.viewHeight, 2800);
}
