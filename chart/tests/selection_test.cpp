// The chart manager's selection across the chart, panoramic-photo and
// port-guide families, their contexts and map directories.
#include "chart/tests/chart_fixture.h"

#include "chart/ch2_choose.h"
#include "chart/ch2_math.h"

using namespace chartwriter;

namespace {

// Lower edge of the card chart and its companion. With a side of 400000 the card map ends at
// 4400000, inside all three base squares, the smallest of which reaches 7000000, so each point of
// the card map is on the base chart as well.
constexpr int32_t kY0 = 4000000;

MapPlan square(int32_t x, int32_t y, int32_t side) { return Map(x, y, x + side, y + side, 4096, 4096); }

// The plan gets one language that has a code and no text blocks; the code alone is enough to tell
// later which chart a resource context was filled from.
ChartPlan chartWith(std::vector<MapPlan> maps, const std::string& language)
{
    ChartPlan plan;
    plan.maps = std::move(maps);
    LanguagePlan texts;
    texts.code = language;
    plan.languages = {texts};
    return plan;
}

} // namespace

class SelectionTest : public ChartTest {
protected:
    // The globals outlive a test, so the directories are emptied here before cdt_Init runs. An
    // assertion that fails in this method keeps the test body from running.
    void SetUp() override
    {
        ChartTest::SetUp();
        // Set to 1 so that the 0 expected after LoadCharts has to be written by the code under
        // test.
        DedazLoaded = 1;
        for (int family = 0; family < CHA_CONTEXT_FAMILIES; ++family) {
            cdt_initMapdir(family);
        }
        ASSERT_EQ(cdt_Init(240, 320, 1), KTX_SUCCESS);
    }

    // The base chart (slot 0, three maps), a card chart (slot 1) and its
    // panoramic-photo companion (slot 51) over a quarter of its map.
    void LoadCharts()
    {
        OpenChart(0, chartWith({square(-9000000, -9000000, 18000000), square(-8000000, -8000000, 16000000),
                                square(-7000000, -7000000, 14000000)},
                               "EN"),
                  "DEDAZ");
        OpenChart(1, chartWith({square(0, kY0, 400000)}, "EN"));
        // The companion reaches 100000 a side against 400000 of the card map: a point 50000 in
        // from the shared corner is on both, one 300000 in is on the card map alone.
        OpenChart(51, chartWith({square(0, kY0, 100000)}, "FR"));
        // Slot 101 has not been opened. Its load must succeed all the same and leaves the
        // port-guide directory with 0 maps.
        for (ChartSlot slot : {0, 1, 51, 101}) {
            ASSERT_EQ(cdt_loadMapDir(slot), KTX_SUCCESS) << slot;
        }
    }

    // Call after LoadCharts: entry 2 is the card map because two base maps come before it. The
    // range is taken from that map's own ground width, so the requests follow the card map if its
    // size is changed.
    double ExactRange() const { return ch2_Single(QX2MapDirectory.maps[2].groundWidthZoom0 / CH2_RANGE_UNIT) * 32768; }

    CdtViewRequest Request(int32_t type, NvMeterPos point)
    {
        CdtViewRequest request = {};
        request.viewType = type;
        request.points[0] = point;
        request.pointCount = 1;
        request.range = ExactRange();
        request.minimumRange = 0.5;
        request.overZoom = CH2_MAGNIFY_FREELY;
        request.freeSide = 200;
        request.selector = 1;
        return request;
    }

    // Outputs of cdt_SelectMap, shared by the calls of a test: a 0 expected after a 1 shows that
    // the call writes them anew.
    int32_t badAmplifier_ = 0;
    int32_t badAutoZoom_ = 0;
    int32_t viewPoints_ = 0;
};

TEST_F(SelectionTest, MapDirectoriesKeepTwoBaseMapsBesideCardCharts)
{
    LoadCharts();
    EXPECT_EQ(DedazLoaded, 0);
    // Three base maps and one card map give 3 entries, not 4: the third base map is left out.
    ASSERT_EQ(QX2MapDirectory.count, 3);
    EXPECT_EQ(QX2MapDirectory.maps[0].slot, 0);
    EXPECT_EQ(QX2MapDirectory.maps[1].slot, 0);
    EXPECT_EQ(QX2MapDirectory.maps[2].slot, 1);
    EXPECT_EQ(PPMapDirectory.count, 1);
    EXPECT_EQ(PPMapDirectory.maps[0].slot, 51);
    EXPECT_EQ(PSGMapDirectory.count, 0);
    ASSERT_EQ(cdt_initMapdir(CHA_FAMILY_PANORAMIC), KTX_SUCCESS);
    EXPECT_EQ(PPMapDirectory.count, 0);
}

TEST_F(SelectionTest, FamiliesFollowTheChartChosenForTheView)
{
    LoadCharts();
    CdtViewRequest request = Request(CDT_VIEW_SHIP, {50000, kY0 + 50000});
    ASSERT_EQ(cdt_SelectMap(&request, &badAmplifier_, &badAutoZoom_, &viewPoints_), KTX_SUCCESS);
    EXPECT_EQ(viewPoints_, 1);
    EXPECT_EQ(badAmplifier_, 0);
    EXPECT_EQ(QX2MapContext.header.slot, 1);
    EXPECT_EQ(QX2ResourceContext.slot, 1);
    EXPECT_EQ(PPMapContext.header.slot, 51);
    EXPECT_EQ(PPResourceContext.slot, 51);
    EXPECT_EQ(std::string(PPResourceContext.languages[0].code, 2), "FR");
    EXPECT_EQ(PSGMapContext.header.mapIndex, -1);
    EXPECT_EQ(cdt_SelectMap(&request, &badAmplifier_, &badAutoZoom_, &viewPoints_), CH2_VIEW_UNCHANGED);

    // Where the companion has no map its contexts are cleared.
    request = Request(CDT_VIEW_SHIP, {300000, kY0 + 300000});
    ASSERT_EQ(cdt_SelectMap(&request, &badAmplifier_, &badAutoZoom_, &viewPoints_), KTX_SUCCESS);
    EXPECT_EQ(QX2MapContext.header.slot, 1);
    EXPECT_EQ(PPMapContext.header.mapIndex, -1);
    EXPECT_EQ(PPResourceContext.slot, -1);

    // On a base map the companions of chart 0 are looked for: none is open.
    request = Request(CDT_VIEW_SHIP, {-5000000, -5000000});
    // Request filled in a range for the card map; it is replaced by one derived from the first
    // base map, since the point lies on the base chart alone.
    request.range = ch2_Single(QX2MapDirectory.maps[0].groundWidthZoom0 / CH2_RANGE_UNIT) * 65536;
    EXPECT_FALSE(ktx_IsFatal(cdt_SelectMap(&request, &badAmplifier_, &badAutoZoom_, &viewPoints_)));
    EXPECT_EQ(QX2MapContext.header.slot, 0);
    EXPECT_EQ(QX2ResourceContext.slot, 0);

    // A view type that chooses nothing.
    request.viewType = 7;
    EXPECT_EQ(cdt_SelectMap(&request, &badAmplifier_, &badAutoZoom_, &viewPoints_), CH2_VIEW_UNCHANGED);
}

TEST_F(SelectionTest, AutoZoomDropsPositionsUntilAMapHoldsThem)
{
    LoadCharts();
    // Points 0 and 1 are on the card map, point 2 is past the base chart's edge at 9000000. The
    // choice fails with three points, drops the last and succeeds with two, which sets
    // badAutoZoom_; the caller's pointCount stays 3.
    CdtViewRequest request = Request(CDT_VIEW_AUTO_ZOOM, {200000, kY0 + 200000});
    request.points[1] = {210000, kY0 + 210000};
    request.points[2] = {9500000, 9500000};   // on no map
    request.pointCount = 3;
    KtxStatus result = cdt_SelectMap(&request, &badAmplifier_, &badAutoZoom_, &viewPoints_);
    EXPECT_FALSE(ktx_IsFatal(result));
    EXPECT_NE(result, CH2_NO_MAP_HOLDS);
    EXPECT_EQ(viewPoints_, 2);
    EXPECT_EQ(badAutoZoom_, 1);
    EXPECT_EQ(request.pointCount, 3);

    // Not even the first position: the retries end at one position.
    request.points[0] = {9500000, 9500000};
    result = cdt_SelectMap(&request, &badAmplifier_, &badAutoZoom_, &viewPoints_);
    EXPECT_EQ(result, CH2_NO_MAP_HOLDS);
    EXPECT_EQ(viewPoints_, 1);
    EXPECT_EQ(badAutoZoom_, 1);

    // A count beyond the request's room is bounded by it.
    request.points[0] = {200000, kY0 + 200000};
    // All positions are equal and on the card map, so none has to be dropped and viewPoints_ shows
    // the bound itself.
    for (int i = 1; i < CDT_VIEW_POINTS; ++i) {
        request.points[i] = request.points[0];
    }
    request.pointCount = 1000;
    result = cdt_SelectMap(&request, &badAmplifier_, &badAutoZoom_, &viewPoints_);
    EXPECT_FALSE(ktx_IsFatal(result));
    EXPECT_EQ(viewPoints_, CDT_VIEW_POINTS);
}

TEST_F(SelectionTest, ScreenAmplifierFallsBackToThePlainChoice)
{
    LoadCharts();
    CdtViewRequest request = Request(CDT_VIEW_SHIP, {200000, kY0 + 200000});
    // A plain choice comes first because the amplifier works on a current map, here the card map
    // that holds the point.
    ASSERT_EQ(cdt_SelectMap(&request, &badAmplifier_, &badAutoZoom_, &viewPoints_), KTX_SUCCESS);
    request.viewType = CDT_VIEW_AMPLIFIER;
    request.selector = CDT_SELECTOR_AMPLIFIER;
    request.course = 45.0;
    EXPECT_FALSE(ktx_IsFatal(cdt_SelectMap(&request, &badAmplifier_, &badAutoZoom_, &viewPoints_)));
    EXPECT_EQ(viewPoints_, 2);
    EXPECT_EQ(badAmplifier_, 0);
    // Outside the current map: the plain choice, flagged.
    request.points[0] = {-5000000, -5000000};
    request.range = ch2_Single(QX2MapDirectory.maps[0].groundWidthZoom0 / CH2_RANGE_UNIT) * 65536;
    EXPECT_FALSE(ktx_IsFatal(cdt_SelectMap(&request, &badAmplifier_, &badAutoZoom_, &viewPoints_)));
    EXPECT_EQ(badAmplifier_, 1);
    EXPECT_EQ(viewPoints_, 1);
    EXPECT_EQ(QX2MapContext.header.slot, 0);
    // Selectors 0 and 1 take the plain choice with two points.
    request.selector = 0;
    cdt_SelectMap(&request, &badAmplifier_, &badAutoZoom_, &viewPoints_);
    EXPECT_EQ(viewPoints_, 2);
    EXPECT_EQ(badAmplifier_, 0);
}

TEST_F(SelectionTest, InitClearsTheContextsItIsAskedTo)
{
    LoadCharts();
    CdtViewRequest request = Request(CDT_VIEW_SHIP, {200000, kY0 + 200000});
    ASSERT_EQ(cdt_SelectMap(&request, &badAmplifier_, &badAutoZoom_, &viewPoints_), KTX_SUCCESS);
    // init-maps 0: the texts go, the chart family's view stays, and the
    // companion's is cleared because its directory holds maps.
    ASSERT_EQ(cdt_Init(240, 320, 0), KTX_SUCCESS);
    EXPECT_EQ(QX2ResourceContext.slot, -1);
    EXPECT_EQ(PPResourceContext.slot, -1);
    EXPECT_EQ(QX2MapContext.header.slot, 1);
    EXPECT_EQ(PPMapContext.header.mapIndex, -1);
    // With init-maps 1 the chart family's view goes too, and the new screen size reaches even the
    // port-guide context, whose directory is empty.
    ASSERT_EQ(cdt_Init(480, 640, 1), KTX_SUCCESS);
    EXPECT_EQ(QX2MapContext.header.mapIndex, -1);
    EXPECT_EQ(QX2MapContext.screenWidth, 480);
    EXPECT_EQ(PSGMapContext.screenHeight, 640);
}
