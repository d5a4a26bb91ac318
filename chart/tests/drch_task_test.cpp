// The chart-draw task driven through the sandbox's queues: the replies of
// 'A', 'Z' and 'R' with their numbers, the picture in the public area, the
// stations of the cached view, interruptions, a damaged chart, and many
// requests of an unprioritised requester.
#include "chart/tests/drch_fixture.h"

#include "chart/ch2_choose.h"
#include "chart/ch2_math.h"

#include "platform/sys_display.h"
#include "ui/tests/reference_compare.h"

namespace {

using namespace plotting;

class DrawTask : public DrawTaskTest {
protected:
    void SetUp() override
    {
        DrawTaskTest::SetUp();
        OpenDrawMap(TestMap());
        StartTask();
    }

    // Land, a lake, a coastline and a depth layer with a dredged area: each
    // change of geometry type publishes an intermediate picture.
    static chartwriter::MapPlan TestMap()
    {
        const int o = kOrigin;
        chartwriter::LayerPlan depth;
        depth.code = PL_LAYER_DEPTH_AREA;
        depth.value1 = 0;
        depth.value2 = 20;
        depth.features.push_back(chartwriter::Item(Area(PL_DRGARE, {Square(o + 330, o + 40, 140)})));
        chartwriter::MapPlan map = MapOf({
            {62, {Area(Class("LNDARE"), {Square(o + 20, o + 20, 280)})}},
            {58, {Area(Class("LAKARE"), {Square(o + 80, o + 80, 100)})}},
            {61, {Line(Class("COALNE"), {{o + 20, o + 400}, {o + 250, o + 470}, {o + 490, o + 410}})}},
        });
        map.layers.push_back(chartwriter::Item(depth));
        return map;
    }
};

} // namespace

TEST_F(DrawTask, DrawAllPublishesEachStageThenTheFinishedPicture)
{
    Send(Request(DRCH_DRAW_ALL, 7));
    const std::vector<MergeMsg> replies = RepliesUntilDone(7);
    ASSERT_GE(replies.size(), 3u);
    for (size_t i = 0; i + 1 < replies.size(); ++i) {
        EXPECT_EQ(replies[i].code, DRCH_MERGE_PARTIAL) << i;
        EXPECT_EQ(drch_MergeNumber(&replies[i]), 7u) << i;
        EXPECT_EQ(replies[i].zoomLevel, 0);
        EXPECT_EQ(replies[i].type, 1);
    }
    EXPECT_EQ(drch_GetPublicChartAreaStatus(), 255);
    EXPECT_EQ(PublicChartAreaGC.width, kView);
    EXPECT_EQ(PublicChartAreaGC.pixels, PublicChartAreaVS);
    EXPECT_EQ(PublicAt(200, 200), __getbrown()) << "land";
    EXPECT_EQ(PublicAt(500, 20), kPaper) << "nothing drawn there";
    // The dredged area's outline pass: its dashed border on the cyan fill.
    int black = 0;
    for (int j = 40; j <= 180; ++j) {
        black += PublicAt(330, j) == 0x0000;
    }
    EXPECT_GT(black, 20);
    scr_CompareWithReference(scr_SurfaceImage(&PublicChartAreaGC),
                             std::string(K5_TEST_SOURCE_DIR) + "/reference/draw_task.png", "draw_task");
}

TEST_F(DrawTask, ANewerRequestEndsTheDrawingAndOnlyItIsFinished)
{
    // The task waits at its first plotting call while both requests queue.
    ASSERT_EQ(Obtain_Semaphore(KTX_SEM_PLTK_SEM, -1), KTX_SUCCESS);
    Send(Request(DRCH_DRAW_ALL, 1));
    Send(Request(DRCH_DRAW_ALL, 2));
    ASSERT_EQ(Release_Semaphore(KTX_SEM_PLTK_SEM), KTX_SUCCESS);
    for (const MergeMsg& reply : RepliesUntilDone(2)) {
        EXPECT_FALSE(reply.code == DRCH_MERGE_DONE && drch_MergeNumber(&reply) == 1);
    }
    // The task answers in order: the reply after the finished picture is
    // that of the next request, however late either comes.
    Send(Request(DRCH_ZOOM, 3));
    MergeMsg next{};
    ASSERT_TRUE(NextReply(&next));
    EXPECT_EQ(drch_MergeNumber(&next), 3u) << "nothing after the finished picture";
}

TEST_F(DrawTask, UnprioritisedRequestsAreAllAnswered)
{
    // The requester sends first and waits afterwards: the reply may come
    // before it waits, and it is found by its number.
    for (uint32_t n = 1; n <= 40; ++n) {
        MergeMsg stale{};
        while (FEQ_ReceivedAndFlush_From_Queue(KTX_Q_MERGE, &stale) == KTX_SUCCESS) {
        }
        Send(Request(n % 3 == 0 ? DRCH_ZOOM : DRCH_DRAW_ALL, n, 16.0));
        RepliesUntilDone(n);
        ASSERT_FALSE(HasFailure()) << n;
    }
}

TEST_F(DrawTask, ZoomShowsTheCachedPictureThenItsStations)
{
    drawNeighbours.ports = PortsInView(3);
    drawNeighbours.ports[1].tides = false;
    drawNeighbours.ports[0].tideEvents = {{TC_KIND_LOW_WATER, 90000, -0.5}, {TC_KIND_HIGH_WATER, 150000, 9.5}};
    drawNeighbours.ports[2].tideEvents = {{TC_KIND_HIGH_WATER, 110000, 80.0}, {TC_KIND_NO_TIDE_EVENT, 0, 99.0}};
    drawNeighbours.ports[0].currentEvents = {{TC_KIND_MAX_FLOOD, 100000, 0.0, 3.0}};
    drawNeighbours.ports[2].currentEvents = {{TC_KIND_SLACK_BEFORE_EBB, 130000, 0.0, 0.0}};
    DrawView(1, Request(DRCH_DRAW_ALL, 1));
    drawNeighbours.ports[0].flags = 0;  // level 0: shown below range 0.0005 only

    Send(Request(DRCH_ZOOM, 2, 8.0));
    MergeMsg first{}, second{};
    ASSERT_TRUE(NextReply(&first));
    EXPECT_EQ(first.code, DRCH_MERGE_DONE);
    ASSERT_TRUE(NextReply(&second));
    EXPECT_EQ(second.code, DRCH_MERGE_DONE);
    EXPECT_EQ(drch_MergeNumber(&second), 2u);

    ASSERT_EQ(PublicTideStations.count, 3);
    const TcTideStation& hidden = PublicTideStations.stations[0];
    EXPECT_EQ(hidden.portCode, 1000);
    EXPECT_EQ(hidden.trend, DRCH_TREND_NOT_COMPUTED) << "level 0 is not shown at 8.0";
    const TcTideStation& noData = PublicTideStations.stations[1];
    EXPECT_EQ(noData.trend, DRCH_TREND_NONE);
    const TcTideStation& after = PublicTideStations.stations[2];
    const int quarter = 12 * 4;  // 12:00
    EXPECT_EQ(after.height, FakeHeight(1002, quarter));
    EXPECT_EQ(after.trend, DRCH_TREND_FALLING) << "the last water before noon was high";
    EXPECT_EQ(after.highest, 80.0);
    EXPECT_EQ(after.lowest, FakeHeight(1002, quarter));
    EXPECT_EQ(after.x, 20 + 8);
    EXPECT_EQ(after.y, 20 + 8);
    ASSERT_EQ(PublicCurrStations.count, 3);
    EXPECT_EQ(PublicCurrStations.stations[2].trend, DRCH_TREND_FALLING) << "a slack to come";
    EXPECT_EQ(PublicCurrStations.stations[2].direction, double(quarter));

    // Above range 8.0 only the picture is answered.
    drawNeighbours.tideComputations = 0;
    Send(Request(DRCH_ZOOM, 3, 8.0001));
    ASSERT_TRUE(NextReply(&first));
    EXPECT_EQ(drch_MergeNumber(&first), 3u);
    EXPECT_FALSE(NextReply(&second, 30));
    EXPECT_EQ(drawNeighbours.tideComputations, 0);
}

TEST_F(DrawTask, TideAndCurrentTrends)
{
    struct Case {
        const char* name;
        std::vector<TCSample> tides;
        int32_t tideTrend;
        std::vector<TCCurrentSample> currents;
        int32_t currentTrend;
    };
    const Case cases[] = {
        {"no event", {}, DRCH_TREND_NONE, {}, DRCH_TREND_NONE},
        {"low water before", {{TC_KIND_LOW_WATER, 80000, 0.1}}, DRCH_TREND_RISING,
         {{TC_KIND_SLACK_BEFORE_FLOOD, 80000, 0, 0}}, DRCH_TREND_RISING},
        {"high water after", {{TC_KIND_HIGH_WATER, 170000, 9.9}}, DRCH_TREND_RISING,
         {{TC_KIND_SLACK_BEFORE_EBB, 170000, 0, 0}}, DRCH_TREND_FALLING},
        {"low water after", {{TC_KIND_LOW_WATER, 170000, 0.1}}, DRCH_TREND_FALLING,
         {{TC_KIND_MAX_EBB, 170000, 0, 0.5}}, DRCH_TREND_FALLING},
        {"stronger maximum before", {{TC_KIND_HIGH_WATER, 100000, 90}}, DRCH_TREND_FALLING,
         {{TC_KIND_MAX_FLOOD, 100000, 0, 2.0}}, DRCH_TREND_FALLING},
        {"weaker maximum before", {}, DRCH_TREND_NONE, {{TC_KIND_MAX_FLOOD, 100000, 0, 0.5}}, DRCH_TREND_RISING},
        {"weaker maximum after", {}, DRCH_TREND_NONE, {{TC_KIND_MAX_FLOOD, 150000, 0, 0.5}}, DRCH_TREND_FALLING},
    };
    drawNeighbours.ports = PortsInView(int(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        drawNeighbours.ports[i].tideEvents = cases[i].tides;
        drawNeighbours.ports[i].currentEvents = cases[i].currents;
    }
    DrawView(1, Request(DRCH_DRAW_ALL, 1));
    Send(Request(DRCH_ZOOM, 2, 1.0));
    RepliesUntilDone(2);
    RepliesUntilDone(2);
    ASSERT_EQ(PublicTideStations.count, int32_t(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(PublicTideStations.stations[i].trend, cases[i].tideTrend) << cases[i].name;
        EXPECT_EQ(PublicCurrStations.stations[i].trend, cases[i].currentTrend) << cases[i].name;
    }
    EXPECT_EQ(PublicCurrStations.stations[0].speed, 1.0);
}

TEST_F(DrawTask, AZoomDuringTheStationsStopsThemAndTheNextGoesOn)
{
    drawNeighbours.ports = PortsInView(3);
    DrawView(1, Request(DRCH_DRAW_ALL, 1));
    // The first tide prediction brings a 'Z': the list stops before the
    // next port, and that 'Z' is answered without stations.
    drawNeighbours.onTide = [](int32_t) {
        drawNeighbours.onTide = nullptr;
        Send(Request(DRCH_ZOOM, 3, 1.0));
    };
    Send(Request(DRCH_ZOOM, 2, 1.0));
    MergeMsg reply{};
    ASSERT_TRUE(NextReply(&reply));
    EXPECT_EQ(drch_MergeNumber(&reply), 2u);
    ASSERT_TRUE(NextReply(&reply));
    EXPECT_EQ(drch_MergeNumber(&reply), 3u);
    EXPECT_EQ(reply.code, DRCH_MERGE_DONE);
    EXPECT_FALSE(NextReply(&reply, 30)) << "no station tables for the interrupted list";
    EXPECT_EQ(drawNeighbours.tideComputations, 1);
    EXPECT_EQ(PublicTideStations.count, 0);

    // The next 'Z' computes the two ports left, from the list kept.
    Send(Request(DRCH_ZOOM, 4, 1.0));
    RepliesUntilDone(4);
    RepliesUntilDone(4);
    EXPECT_EQ(drawNeighbours.tideComputations, 3);
    EXPECT_EQ(PublicTideStations.count, 3);
    EXPECT_EQ(PublicCurrStations.count, 3);
}

TEST_F(DrawTask, MorePortsThanTheTablesHoldFillOneHundred)
{
    drawNeighbours.ports = PortsInView(150);
    drawNeighbours.batch = 40;
    DrawView(1, Request(DRCH_DRAW_ALL, 1));
    Send(Request(DRCH_ZOOM, 2, 2.0));
    RepliesUntilDone(2);
    RepliesUntilDone(2);
    EXPECT_EQ(PublicTideStations.count, DRCH_STATIONS);
    EXPECT_EQ(PublicCurrStations.count, DRCH_STATIONS);
    EXPECT_EQ(PublicTideStations.stations[99].portCode, 1099);
}

TEST_F(DrawTask, ARefreshWhileIdleRecomputesTheStationsAtTheNextZoom)
{
    drawNeighbours.ports = PortsInView(2);
    DrawView(1, Request(DRCH_DRAW_ALL, 1));
    Send(Request(DRCH_ZOOM, 2, 1.0));
    RepliesUntilDone(2);
    RepliesUntilDone(2);
    EXPECT_EQ(drawNeighbours.tideComputations, 2);
    Send(Request(DRCH_ZOOM, 3, 1.0));
    RepliesUntilDone(3);
    RepliesUntilDone(3);
    EXPECT_EQ(drawNeighbours.tideComputations, 2) << "the tables are complete for the view";

    DrwData refresh{};
    drch_SetRequestField(&refresh, DrchField::Type, 1);
    drch_SetRequestCommand(&refresh, DRCH_REFRESH);
    drch_SetRequestNumber(&refresh, 9);
    drch_SetRequestRange(&refresh, 1.0);
    drch_SetRequestField(&refresh, DrchField::Date, 180326);
    drch_SetRequestField(&refresh, DrchField::Time, 60000);
    Send(refresh);
    RepliesUntilDone(9);
    Send(Request(DRCH_ZOOM, 4, 1.0));
    RepliesUntilDone(4);
    RepliesUntilDone(4);
    EXPECT_EQ(drawNeighbours.tideComputations, 4);
}

// The program's first refresh comes at its start range, before any view
// was drawn: answered, and the next request drawn.
TEST_F(DrawTask, ARefreshAboveRangeEightRightAfterStartUpIsAnswered)
{
    Send(Request(DRCH_REFRESH, 1, 4752.0));
    RepliesUntilDone(1);
    DrawView(2, Request(DRCH_DRAW_ALL, 2, 4752.0));
}

TEST_F(DrawTask, ASymbolSizeChangeResizesThePublicArea)
{
    DrwData large = Request(DRCH_DRAW_ALL, 1);
    drch_SetRequestField(&large, DrchField::SymbolSize, PL_SIZE_LARGE);
    DrawView(1, large);
    EXPECT_EQ(WN_CHGetChartAreaDimX(&PublicChartArea), DRCH_AREA_SIDE);
    EXPECT_EQ(PublicChartAreaGC.width, DRCH_AREA_SIDE);
    EXPECT_EQ(PublicAt(400, 400), __getbrown()) << "land at twice the size";
    DrawView(2, Request(DRCH_DRAW_ALL, 2));
    EXPECT_EQ(WN_CHGetChartAreaDimX(&PublicChartArea), kView);
    EXPECT_EQ(PublicChartAreaGC.width, kView);
}

TEST_F(DrawTask, StopEndsTheRequestWithoutAReply)
{
    ASSERT_EQ(Obtain_Semaphore(KTX_SEM_PLTK_SEM, -1), KTX_SUCCESS);
    Send(Request(DRCH_DRAW_ALL, 1));
    Send(Request(DRCH_STOP, 2));
    ASSERT_EQ(Release_Semaphore(KTX_SEM_PLTK_SEM), KTX_SUCCESS);
    MergeMsg reply{};
    EXPECT_FALSE(NextReply(&reply, 50));
    Send(Request(DRCH_DRAW_ALL, 3));
    RepliesUntilDone(3);
    EXPECT_EQ(PublicAt(200, 200), __getbrown());
}

TEST_F(DrawTaskTest, ADamagedChartDrawsWhatItCanAndIsFinished)
{
    using namespace plotting;
    const int o = kOrigin;
    // A road with an attribute of storage type F before those it is drawn
    // by, an area of more vertices than the polygon filler takes, values
    // outside their lists; the land after them is drawn.
    OpenDrawMap(MapOf({
        {121, {Line(Class("roaedg"), {{o + 10, o + 300}, {o + 500, o + 300}},
                    Attrs({{"catroa", "8"}, {"realen", "5"}, {"roalen", "7"}, {"dspcnt", "0,1,0,0"}}))}},
        {62, {Area(Class("LNDRGN"), {chartwriter::StarRing(o + 400, o + 400, 60, 12000)}, Attrs({{"CATLND", "99"}}))}},
        {10, {Area(Class("ADMARE"), {Square(o + 300, o + 300, 50)}, Attrs({{"JRSDTN", "77"}}))}},
        {66, {Area(Class("LNDARE"), {Square(o + 20, o + 20, 100)})}},
    }));
    StartTask();
    DrawView(1, Request(DRCH_DRAW_ALL, 1, 0.5));
    EXPECT_NE(PublicAt(60, 60), kPaper);
}

TEST(DrawTaskCodes, CodesOfTheChartEndTheirStepOnly)
{
    const KtxStatus chart[] = {0x8101, 0x8109, 0x8116, 0x8118, 0x810B, 0x811C, 0x811D, 0x8120,
                               0x8105, 0x8106, 0x2001, 1054,   1057,   0x40001, 0x40008, 0x10008, 0x1000C, 0x1001F};
    for (KtxStatus code : chart) {
        EXPECT_TRUE(drch_IsChartContentCode(code)) << std::hex << code;
    }
    const KtxStatus own[] = {0x0400000D, 0x04000015, 1027, 1053, 1058, KTX_SUCCESS, 0x10008143};
    for (KtxStatus code : own) {
        EXPECT_FALSE(drch_IsChartContentCode(code)) << std::hex << code;
    }
    testing::internal::CaptureStdout();
    int32_t reported = 0;
    EXPECT_EQ(drch_CheckContent(0x811D, "a chart layer", &reported), KTX_SUCCESS);
    EXPECT_EQ(drch_CheckContent(0x8118, "a chart layer", &reported), KTX_SUCCESS);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Chart drawing: a chart layer stopped by the chart: 0x0000811D\n")
        << "one line a picture";
    EXPECT_EQ(drch_CheckContent(0x10008143, "a chart layer", &reported), 0x10008143u) << "non-fatal codes pass";
}

TEST_F(DrawTask, StationIconsTurnWithTheChartFromOneDegree)
{
    drawNeighbours.ports = PortsInView(1);
    const auto iconAt = [](uint32_t number, double degrees) {
        GrRotContext rotation{};
        gr_ResetRotationContext(&rotation);
        gr_SetRotationAngle(&rotation, degrees);
        DrwData request = Request(DRCH_DRAW_ALL, number);
        drch_SetRequestRotation(&request, &rotation);
        Send(request);
        RepliesUntilDone(number);
        DrwData zoom = Request(DRCH_ZOOM, number + 1, 1.0);
        drch_SetRequestRotation(&zoom, &rotation);
        Send(zoom);
        RepliesUntilDone(number + 1);
        RepliesUntilDone(number + 1);
        return std::make_pair(PublicTideStations.stations[0].x, PublicTideStations.stations[0].y);
    };
    const auto upright = iconAt(1, 0.0);
    EXPECT_EQ(upright, std::make_pair(20, 20));
    EXPECT_EQ(iconAt(3, 0.9), upright) << "below one degree the chart is upright";
    EXPECT_NE(iconAt(5, 37.0), upright);
}

TEST_F(DrawTask, PointsInsideTheCachedView)
{
    DrawView(1, Request(DRCH_DRAW_ALL, 1));
    int32_t inside = -1;
    const NvMeterPos centre{MetresX(kCentre), MetresY(kCentre)};
    EXPECT_EQ(drch_IsPointInsideFastZoom(&FastZoom, &centre, &inside), KTX_SUCCESS);
    EXPECT_EQ(inside, 1);
    const NvMeterPos beside{MetresX(kCentre + 400), MetresY(kCentre)};
    EXPECT_EQ(drch_IsPointInsideFastZoom(&FastZoom, &beside, &inside), KTX_SUCCESS);
    EXPECT_EQ(inside, 0);
    const NvMeterPos offTheMap{MetresX(-100), MetresY(kCentre)};
    EXPECT_EQ(drch_IsPointInsideFastZoom(&FastZoom, &offTheMap, &inside), KTX_SUCCESS);
    EXPECT_EQ(inside, 0);
}

TEST_F(DrawTask, ADamagedPortDatabaseEndsTheStationListOnly)
{
    drawNeighbours.ports = PortsInView(3);
    drawNeighbours.portFailure = 0x0001000C;  // a list overruns its section
    DrawView(1, Request(DRCH_DRAW_ALL, 1));
    testing::internal::CaptureStdout();
    Send(Request(DRCH_ZOOM, 2, 1.0));
    RepliesUntilDone(2);
    RepliesUntilDone(2);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("0x0001000C"), std::string::npos);
    EXPECT_EQ(PublicTideStations.count, 0);
    EXPECT_EQ(drawNeighbours.tideComputations, 0);
}

TEST_F(DrawTask, AnAreaQueryStatingMoreCodesThanItsBufferHoldsEndsTheListing)
{
    // 600 ports, 512 delivered, 700 stated: the buffer's codes are taken,
    // the listing ends and the overrun is reported.
    drawNeighbours.ports = PortsInView(600);
    drawNeighbours.statedCount = 700;
    DrawView(1, Request(DRCH_DRAW_ALL, 1));
    drawNeighbours.areaCalls = 0;
    testing::internal::CaptureStdout();
    Send(Request(DRCH_ZOOM, 2, 1.0));
    RepliesUntilDone(2);
    RepliesUntilDone(2);
    // The tide and the current lists each report it.
    const std::string console = testing::internal::GetCapturedStdout();
    int reports = 0;
    for (size_t at = console.find("0x0001000C"); at != std::string::npos; at = console.find("0x0001000C", at + 1)) {
        ++reports;
    }
    EXPECT_EQ(reports, 2) << console;
    EXPECT_EQ(drawNeighbours.areaCalls, 2);
    ASSERT_EQ(PublicTideStations.count, DRCH_STATIONS);
    for (int i = 0; i < DRCH_STATIONS; ++i) {
        EXPECT_EQ(PublicTideStations.stations[i].portCode, 1000 + i);
    }
}

namespace {

// Two charts over one place: a coarse chart of land (1024 m a stored pixel)
// and, on a quarter of its scale, a chart of the sea by a coast. Where both
// show a range at their stored pixels or coarser, the map shown at the
// coarser zoom serves; where only the finer one does, it is drawn.
class TwoChartsDrawTask : public DrawTaskTest {
protected:
    static constexpr ChartSlot kFineSlot = kSlot + 1;
    static constexpr int32_t kFineStored = kStored / 4;

    void SetUp() override
    {
        DrawTaskTest::SetUp();
        chartwriter::ChartPlan coarse;
        coarse.maps.push_back(MapOf({{62, {Area(Class("LNDARE"), {Square(kCentre - 500, kCentre - 500, 1000)})}}}));
        OpenChart(kSlot, coarse, "COARSE");
        // The fine map's stored pixel p lies at the coarse map's metres of
        // its own: the same place at the view's centre.
        const int32_t side = 4096, centre = side / 2;
        const int32_t x0 = MetresX(kCentre) - centre * kFineStored, y0 = MetresY(kCentre) - centre * kFineStored;
        chartwriter::MapPlan fine = chartwriter::Map(x0, y0, x0 + side * kFineStored, y0 + side * kFineStored, side, side);
        chartwriter::LayerPlan depth;
        depth.code = PL_LAYER_DEPTH_AREA;
        depth.value1 = 0;   // decimetres: shallower than the safety depth
        depth.value2 = 20;
        depth.features.push_back(chartwriter::Item(
            Area(Class("DEPARE"), {Square(centre - 1000, centre - 1000, 2000)}, Attrs({{"DRVAL1", "0"}, {"DRVAL2", "2"}}))));
        fine.layers = MapOf({{62, {Area(Class("LNDARE"), {Square(centre + 100, centre - 1000, 2000)})}},
                             {61, {Line(Class("COALNE"), {{centre + 100, centre - 1000}, {centre + 100, centre + 1000}})}}})
                          .layers;
        fine.layers.insert(fine.layers.begin(), chartwriter::Item(depth));
        chartwriter::ChartPlan plan;
        plan.maps.push_back(fine);
        OpenChart(kFineSlot, plan, "FINE");
        ch2_ClearMapDirectory(&QX2MapDirectory);
        for (ChartSlot slot : {kSlot, kFineSlot}) {
            int32_t count = 0;
            ASSERT_EQ(ch2_LoadMapDirectory(slot, &QX2MapDirectory, &count), KTX_SUCCESS);
        }
        ASSERT_EQ(QX2MapDirectory.count, 2);
        NumOfLoadedCharts = 2;
        StartTask();
    }

    // The front end's view of the place at the range, as the chart manager
    // chooses it; the chart slot of the map chosen.
    ChartSlot ChooseView(double range)
    {
        ctk2r_InitMapContext(&QX2MapContext, kView, kView);
        const NvMeterPos point = {MetresX(kCentre), MetresY(kCentre)};
        int32_t centred = 0;
        const KtxStatus chosen = ctk2r_ChooseView(&QX2MapContext, &QX2MapDirectory, &point, 1, range,
                                                  CH2_PREFER_WHOLE_MAP, CH2_MAGNIFY_FREELY, &centred);
        EXPECT_FALSE(ktx_IsFatal(chosen)) << std::hex << chosen;
        return QX2MapContext.header.slot;
    }

    // The range at which the coarse map shows its stored pixels.
    double CoarseRange() const
    {
        for (int32_t i = 0; i < QX2MapDirectory.count; ++i) {
            if (QX2MapDirectory.maps[i].slot == kSlot) {
                return ch2_Single(QX2MapDirectory.maps[i].groundWidthZoom0 / CH2_RANGE_UNIT) * 16384;
            }
        }
        return 0.0;
    }
};

} // namespace

TEST_F(TwoChartsDrawTask, TheFinerChartIsDrawnWhereOnlyItShowsTheRangeTheCoarserWhereBothDo)
{
    // Both show the coarse map's range at stored pixels or coarser: the
    // coarse map, at the coarser zoom.
    ASSERT_EQ(ChooseView(CoarseRange()), kSlot);
    DrawView(1, Request(DRCH_DRAW_ALL, 1, CoarseRange()));
    EXPECT_EQ(PublicAt(kView / 2, kView / 2), __getbrown()) << "the coarse chart's land";

    // A quarter of it only the fine map shows unmagnified.
    ASSERT_EQ(ChooseView(CoarseRange() / 4), kFineSlot);
    DrawView(2, Request(DRCH_DRAW_ALL, 2, CoarseRange() / 4));
    const uint16_t sea = PublicAt(kView / 4, kView / 2);
    EXPECT_TRUE(sea != __getbrown() && sea != kPaper) << "the fine chart's sea west of its coast: " << sea;
    EXPECT_EQ(PublicAt(kView * 3 / 4, kView / 2), __getbrown()) << "its land east of it";
    scr_CompareWithReference(scr_SurfaceImage(&PublicChartAreaGC),
                             std::string(K5_TEST_SOURCE_DIR) + "/reference/draw_two_charts.png", "draw_two_charts");
}
