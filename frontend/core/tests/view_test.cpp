// The chart view's zoom, pan and view following: the range ladder and its
// rounding, the centre-mode table, the screen amplifier, the auto zoom's
// points, the shuttle, and zooms and pans on a chart written by the chart
// writer.
#include "frontend/core/tests/charts_fixture.h"
#include "frontend/core/tests/fe_fixture.h"

#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_view.h"

#include "backend/rtm.h"
#include "chart/ch2_choose.h"
#include "chart/cha.h"
#include "platform/ktx_task.h"
#include "ui/wn_api.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Tests the view code from the inside out: first the plain calculations of range, centre, mode and
// free side, then the points handed over for a fit, then whole requests that ask the chart manager
// for a view and place the shuttle, the screen-sized window on the chart area. Globals such as
// OldRange and the bad-view flags carry knowledge from one request to the next, so the fixture
// clears them before each test. ShipViewInNav gives a test a view to start from, and route points
// go into the shared route page.
void* routePage() { return KTX_Pages_Table[KTX_PAGE_RTM_ROUTE].data; }

// Only the position differs between points; date, time, kind and name are the same for all. The
// returned handle is what db->targetPoint expects. EXPECT is used because ASSERT cannot stand in a
// function that returns a value.
uint32_t appendRoutePoint(int32_t x, int32_t y)
{
    uint32_t handle = 0;
    const uint8_t date[3] = {1, 1, 26};
    const uint8_t time[3] = {0, 0, 0};
    const uint8_t kind = 0;
    const uint16_t attributes = 0;
    EXPECT_EQ(rtm_SHPH_AppendPoint(routePage(), x, y, date, time, &kind, &attributes, "WPT", &handle), KTX_SUCCESS);
    return handle;
}

class ViewTest : public WithCharts<FrontEndTest> {
protected:
    // The route page gets one line without points, so a test has a target only after it has
    // appended one. With a good fix and the amplifier disabled, neither decides the view unless a
    // test changes them.
    void SetUp() override
    {
        FrontEndTest::SetUp();
        ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_CF_SEM, "CF_SEM", 1), KTX_SUCCESS);
        ASSERT_EQ(rtm_InitPage(routePage(), RTM_ROUTE_PAGE_BYTES), KTX_SUCCESS);
        ASSERT_EQ(rtm_InitLine(routePage(), 1), KTX_SUCCESS);
        OldRange = 0.0;
        OldMinScrSize = 0;
        BadAutoZoomView = BadScreenAmpView = NrViewPoints = PanScrollFlg = 0;
        db->fixStatus = FE_FIX_OK;
        db->screenAmplifierState = FE_AMPLIFIER_DISABLED;
    }

    // The ship inside the card chart, in NAV, viewed at the chart manager's
    // answer for 1 NM.
    void ShipViewInNav()
    {
        LoadCharts();
        db->status = FE_ST_NAV;
        // PLAN and not STARTUP, because the first view out of the start-up is taken by force, even
        // without a map, and would prove nothing here.
        db->previousStatus = FE_ST_PLAN;
        db->ship.x = db->cursor.x = 200000;
        db->ship.y = db->cursor.y = kCardChartY0 + 200000;
        db->chartRange = 0.5;
        // Cleared so that the 1 checked after the request was set by it.
        db->rangeChanged = 0;
        ASSERT_EQ(fe_ZoomUpDownRequest(db, FE_NAVMODE_SHIP, 1.0), FE_VIEW_NEW);
        ASSERT_EQ(db->rangeChanged, 1);
        // The range kept is that of the view the chart manager chose, which need not be the 1 NM
        // asked for.
        ASSERT_DOUBLE_EQ(db->chartRange, ViewRange());
    }

    // Starts the route over, so that the points a case appends are its whole route.
    void NewRoute()
    {
        ASSERT_EQ(rtm_InitPage(routePage(), RTM_ROUTE_PAGE_BYTES), KTX_SUCCESS);
        ASSERT_EQ(rtm_InitLine(routePage(), 1), KTX_SUCCESS);
    }

    // Metres east along the equator for a distance in nautical miles.
    static int32_t MetresFor(double miles)
    {
        // One leg of 100000 metres is measured in miles and then scaled. This works because
        // distance along the equator grows evenly with x.
        const NvMeterPos from = {0, 0}, to = {100000, 0};
        NvRngBrg leg{};
        EXPECT_EQ(nv_CalcRngBrg(&from, &to, 0.0, &leg), KTX_SUCCESS);
        return static_cast<int32_t>(std::lround(miles / leg.range * 100000.0));
    }
};

TEST(RangeRounding, RowsInOrderThenTheNearestWholeMile)
{
    const struct {
        double range;
        double rounded;
    } cases[] = {
        {0.03125, 0.03125}, {0.04, 0.03125},  {0.09, 0.0625}, {0.1875, 0.125}, {0.19, 0.25},
        {0.3125, 0.25},     {0.5625, 0.5},    {0.57, 1.0},    {1.07, 1.0},     {1.0625, 1.0},
        {1.5, 2.0},         {1.45, 1.0},      {2.6, 3.0},     {4095.6, 4096.0},
    };
    // A range on the upper edge of a row still belongs to it: 0.1875 gives 0.125, while 0.19 gives
    // 0.25. Past the rows the nearest whole mile is taken and halves go up, so 1.45 gives 1 and
    // 1.5 gives 2.
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(fe_RoundActualRange(c.range), c.rounded) << c.range;
    }
}

TEST_F(ViewTest, CentreModeTable)
{
    constexpr int32_t S = FE_ST_STARTUP, D = FE_ST_DEMO, P = FE_ST_PLAN, N = FE_ST_NAV, G = FE_ST_DIALOG,
                      C = FE_ST_CALIB;
    // The rows with origin 1 have no nearest search shown. A dialog takes the centre of the status
    // under it: G over P gives the cursor, 3, and G over N gives the ship, 2. G over G has nothing
    // beneath to follow and gives 7.
    const struct {
        int32_t status, previous, origin, selected, mode, centre;
    } cases[] = {
        // A shown nearest search decides first.
        {N, P, P, 1, 4, 5}, {N, P, N, 0, 3, 4}, {P, N, N, 0, 2, 1}, {G, N, P, 0, 1, 1},
        // Fits.
        {N, P, 1, 1, 1, 4}, {P, P, 1, 0, 5, 4},
        // The cursor.
        {D, S, 1, 0, 4, 3}, {P, N, 1, 0, 2, 3}, {C, P, 1, 0, 4, 3}, {G, P, 1, 0, 4, 3}, {G, C, 1, 0, 2, 3},
        // The ship or the amplifier.
        {N, P, 1, 0, 4, 2}, {N, P, 1, 0, 2, 6}, {G, N, 1, 0, 4, 2}, {G, N, 1, 0, 2, 6},
        // Nothing to centre on.
        {S, 2, 1, 0, 4, 7}, {G, G, 1, 0, 4, 7}, {N, P, 1, 0, 3, 7},
    };
    for (const auto& c : cases) {
        db->status = c.status;
        db->previousStatus = c.previous;
        db->gotoNearestOrigin = c.origin;
        db->gotoNearestItemSelected = c.selected;
        EXPECT_EQ(fe_SUB_GetCenterMode(db, c.mode), c.centre)
            << c.status << " " << c.previous << " " << c.origin << " " << c.selected << " " << c.mode;
    }
}

TEST_F(ViewTest, ScreenAmplifierSwitchesWithSpeedAndTurnsInSteps)
{
    // The speed has two thresholds, on at 3.5 and off at 2.5, and between them the state stays as
    // it was. The reference course moves only when the course is 15 degrees or more away, and then
    // to a multiple of 15: from 0, a course of 200 gives 195. The difference is taken round the
    // circle, so 359 is 1 degree from 0 and changes nothing. Only the start takes a course such as
    // 33 unrounded.
    const struct {
        int32_t state;
        double reference;
        double speed;
        double course;
        int32_t newState;
        double newReference;
        int32_t mode;
    } cases[] = {
        {1, 0, 3.0, 33, 3, 33, 4},    // start: the course as it is
        {1, 0, 3.5, 33, 2, 33, 2},
        {3, 30, 3.0, 90, 3, 30, 4},   // between the thresholds nothing changes
        {2, 30, 3.0, 40, 2, 30, 2},
        {3, 30, 3.5, 44, 2, 30, 2},   // on at 3.5
        {2, 30, 2.5, 90, 3, 30, 4},   // off at 2.5
        {2, 30, 5.0, 44, 2, 30, 2},   // turned by 14
        {2, 30, 5.0, 45, 2, 45, 2},   // by 15: snapped
        {2, 0, 5.0, 359, 2, 0, 2},    // across north by 1
        {2, 0, 5.0, 200, 2, 195, 2},
        {4, 30, 9.0, 90, 4, 30, 4},   // disabled
    };
    for (const auto& c : cases) {
        db->screenAmplifierState = c.state;
        db->screenAmplifierCourse = c.reference;
        db->speedOverGround = c.speed;
        db->courseOverGround = c.course;
        int32_t mode = 0;
        ASSERT_EQ(fe_GetCurrentNavMode(db, &mode), KTX_SUCCESS);
        EXPECT_EQ(db->screenAmplifierState, c.newState) << c.state << " " << c.speed << " " << c.course;
        EXPECT_DOUBLE_EQ(db->screenAmplifierCourse, c.newReference) << c.state << " " << c.speed << " " << c.course;
        EXPECT_EQ(mode, c.mode) << c.state << " " << c.speed << " " << c.course;
    }

    // State 0 is none of the four in the table, and it is refused with an error instead of giving
    // a mode.
    db->screenAmplifierState = 0;
    int32_t mode = 0;
    EXPECT_EQ(fe_GetCurrentNavMode(db, &mode), FE_ERR_VIEW_STATE);
}

TEST_F(ViewTest, NavigationModeBeforeTheAmplifier)
{
    // The amplifier stays on at this speed throughout, so it would win wherever nothing stands
    // before it. The steps below take away one stronger reason after the other: the nearest
    // search, the missing fix, then auto zoom.
    db->screenAmplifierState = FE_AMPLIFIER_ON;
    db->speedOverGround = 9.0;
    int32_t mode = 0;
    db->gotoNearestOrigin = FE_ST_NAV;
    ASSERT_EQ(fe_GetCurrentNavMode(db, &mode), KTX_SUCCESS);
    EXPECT_EQ(mode, FE_NAVMODE_NEAREST);

    db->gotoNearestOrigin = 1;
    db->fixStatus = FE_FIX_NONE;
    ASSERT_EQ(fe_GetCurrentNavMode(db, &mode), KTX_SUCCESS);
    EXPECT_EQ(mode, FE_NAVMODE_SHIP);

    db->fixStatus = FE_FIX_OK_NO_TIME;
    // Auto zoom can only be switched on with a point in the route, so the target is appended
    // first. The empty route at the end shows the refusal: the flag stays 0.
    db->targetPoint = appendRoutePoint(1000, 1000);
    fe_EnableAutoZoom(&db->ship);
    EXPECT_EQ(db->ship.autoZoom, 1);
    ASSERT_EQ(fe_GetCurrentNavMode(db, &mode), KTX_SUCCESS);
    EXPECT_EQ(mode, FE_NAVMODE_AUTO_ZOOM);

    fe_DisableAutoZoom(&db->ship);
    ASSERT_EQ(fe_GetCurrentNavMode(db, &mode), KTX_SUCCESS);
    EXPECT_EQ(mode, FE_NAVMODE_AMPLIFIER);

    NewRoute();
    fe_EnableAutoZoom(&db->ship);
    EXPECT_EQ(db->ship.autoZoom, 0) << "an empty route";
}

TEST_F(ViewTest, ProjectionsAndFreeScreenSide)
{
    // The shuttle of the full screen: 240 x 320.
    ASSERT_EQ(WN_CHGetShuttleDimX(&ChRotWin), 240);
    ASSERT_EQ(WN_CHGetShuttleDimY(&ChRotWin), 320);
    const struct {
        // The projection is 80 pixels long, with x to the east and y to the north. At 45 degrees
        // each part is 80 * 0.7071 = 56.57, cut to 56.
        double reference;
        int32_t x, y;
    } projections[] = {{90, 80, 0}, {180, 0, -80}, {45, 56, 56}, {0, 0, 80}};
    for (const auto& c : projections) {
        db->screenAmplifierCourse = c.reference;
        ASSERT_EQ(fe_SUB_SetScrAmpProjections(db), KTX_SUCCESS);
        EXPECT_EQ(db->screenAmplifierX, c.x) << c.reference;
        EXPECT_EQ(db->screenAmplifierY, c.y) << c.reference;
    }

    // Portrait: w / h is 0 in integers, so the width always decides.
    for (double course : {0.0, 45.0, 90.0, 180.0, 270.0}) {
        db->courseToTarget = course;
        EXPECT_EQ(fe_SUB_ComputeFreeScreenSide(db, FE_NAVMODE_AUTO_ZOOM), 190) << course;
    }
    // The amplifier gets the whole width of 240, while the fits above keep 50 pixels of it free
    // and get 190.
    EXPECT_EQ(fe_SUB_ComputeFreeScreenSide(db, FE_NAVMODE_AMPLIFIER), 240);

    // Landscape 320 x 240: a = 45 degrees; ahead or astern the height, abeam
    // the width, the sector edges 2 degrees in.
    ASSERT_EQ(WN_CHSetShuttleDim(&ChRotWin, 320, 240, &scrfull), KTX_SUCCESS);
    // The sectors abeam run from 43 to 137 and from 223 to 317 degrees. At 42.9 the height
    // decides, 240 - 50 = 190; at 43.1 the width does, 320 - 50 = 270.
    const struct {
        double course;
        int32_t side;
    } sides[] = {{0, 190}, {42.9, 190}, {43.1, 270}, {90, 270}, {136.9, 270}, {137.1, 190},
                 {222.9, 190}, {223.1, 270}, {316.9, 270}, {317.1, 190}, {359, 190}};
    for (const auto& c : sides) {
        db->courseToTarget = c.course;
        EXPECT_EQ(fe_SUB_ComputeFreeScreenSide(db, FE_NAVMODE_GOTO), c.side) << c.course;
    }
    // Magnified, half the pixels fill the screen: the fit takes 62 off the width of 320 and halves
    // the rest to 129, and the amplifier halves the height of 240 to 120.
    pc_SetInt(db->settings, PC_OLD_EYES, FE_OLD_EYES_MAGNIFIED);
    db->courseToTarget = 90;
    EXPECT_EQ(fe_SUB_ComputeFreeScreenSide(db, FE_NAVMODE_GOTO), (320 - 62) / 2);
    EXPECT_EQ(fe_SUB_ComputeFreeScreenSide(db, FE_NAVMODE_AMPLIFIER), 120);
    pc_SetInt(db->settings, PC_OLD_EYES, 1);
}

TEST_F(ViewTest, AutoZoomShowsThePointAfterATargetWithinTheHour)
{
    // At 10 knots along the equator; the route: start, target, next.
    db->speedOverGround = 10.0;
    db->ship.x = 0;
    db->ship.y = 0;
    const struct {
        // Minutes to the target at the ship's speed. At 45.5 and 59.5 the second point is the one
        // after the target; beyond the hour, and with only half a minute to go, it is the target
        // itself.
        double minutes;
        bool next;
    } cases[] = {{45.5, true}, {61.5, false}, {59.5, true}, {0.5, false}};
    for (const auto& c : cases) {
        NewRoute();
        appendRoutePoint(0, 0);
        const int32_t x = MetresFor(10.0 * c.minutes / 60.0);
        db->targetPoint = appendRoutePoint(x, 0);
        // This point has the same x as the target, so y alone tells which of the two was loaded.
        appendRoutePoint(x, 50000);
        NvMeterPos points[CDT_VIEW_POINTS] = {};
        int32_t count = 0;
        ASSERT_EQ(fe_SUB_LoadAutoZoomArgs(db, FE_NAVMODE_AUTO_ZOOM, points, &count), KTX_SUCCESS);
        ASSERT_EQ(count, 2) << c.minutes;
        EXPECT_EQ(points[0].x, 0);
        EXPECT_EQ(points[1].x, x) << c.minutes;
        EXPECT_EQ(points[1].y, c.next ? 50000 : 0) << c.minutes;
    }

    // A view that held only one point keeps the list at one.
    BadAutoZoomView = 1;
    // The count goes with the flag above: ship and target are both at hand, yet only one point is
    // handed over.
    NrViewPoints = 1;
    NvMeterPos points[CDT_VIEW_POINTS] = {};
    int32_t count = 0;
    ASSERT_EQ(fe_SUB_LoadAutoZoomArgs(db, FE_NAVMODE_AUTO_ZOOM, points, &count), KTX_SUCCESS);
    EXPECT_EQ(count, 1);
}

TEST_F(ViewTest, AutoZoomRequestAsksForOneMileBeforeTheLastPoint)
{
    LoadCharts();
    db->status = FE_ST_NAV;
    db->speedOverGround = 10.0;
    db->ship.x = 200000;
    db->ship.y = kCardChartY0 + 200000;
    appendRoutePoint(db->ship.x, db->ship.y);
    db->targetPoint = appendRoutePoint(db->ship.x + 5000, db->ship.y);
    const uint32_t last = appendRoutePoint(db->ship.x + 5000, db->ship.y + 5000);
    // What the chart manager answers does not matter here as long as it is not fatal. The test
    // reads what it was asked for from the working view context.
    EXPECT_FALSE(ktx_IsFatal(fe_ChooseNewView(db, FE_NAVMODE_AUTO_ZOOM, 1.0, FE_ZOOM_OUT)));
    EXPECT_EQ(wkCdtViewCtx.viewType, FE_CENTRE_FIT);
    EXPECT_DOUBLE_EQ(wkCdtViewCtx.minimumRange, 1.0);
    EXPECT_EQ(wkCdtViewCtx.pointCount, 2);
    EXPECT_EQ(wkCdtViewCtx.freeSide, 190);

    db->targetPoint = last;
    EXPECT_FALSE(ktx_IsFatal(fe_ChooseNewView(db, FE_NAVMODE_AUTO_ZOOM, 1.0, FE_ZOOM_OUT)));
    // With no point after the target, the lower limit falls from one mile to FE_SMALLEST_RANGE, so
    // the view may close in on the end of the route.
    EXPECT_DOUBLE_EQ(wkCdtViewCtx.minimumRange, FE_SMALLEST_RANGE);
}

TEST_F(ViewTest, ZoomKeysWalkTheLadderAndWarnAtBothEnds)
{
    ShipViewInNav();
    db->zoomRequest = 2;   // out
    std::vector<double> ranges = {db->chartRange};
    KtxStatus result = FE_VIEW_NEW;
    // The count only guards against an endless loop; the walk is meant to end with the first
    // answer other than FE_VIEW_NEW.
    for (int i = 0; i < 20 && result == FE_VIEW_NEW; ++i) {
        db->event = EV_ZOOM;
        // Cleared at each step, so the 1 checked after the loop was set by the last, refused step.
        db->chartOutlineRequest = 0;
        result = fe_ProcessZoomRangeEvent(db);
        EXPECT_EQ(db->event, EV_NONE);
        if (result == FE_VIEW_NEW) {
            ranges.push_back(db->chartRange);
        }
    }
    // Each step takes the chart manager's view for twice the range, rounded.
    ASSERT_GE(ranges.size(), 4u);
    for (size_t i = 1; i < ranges.size(); ++i) {
        EXPECT_GT(ranges[i], ranges[i - 1]) << i;
        // Rounding a range again must not change it, which shows that each step ended on a value
        // of the ladder.
        EXPECT_DOUBLE_EQ(ranges[i], fe_RoundActualRange(ranges[i])) << i;
    }
    EXPECT_TRUE(result == FE_VIEW_UNCHANGED || result == FE_VIEW_NONE) << std::hex << result;
    EXPECT_LE(ranges.back(), FE_LARGEST_RANGE);
    EXPECT_DOUBLE_EQ(db->chartRange, ranges.back()) << "the range stays at the end";
    EXPECT_EQ(db->chartOutlineRequest, 1) << "the warning shows the chart outlines";
    EXPECT_EQ(db->keyInfo.autozoomQuestion, 0);

    db->zoomRequest = 3;   // in
    ranges = {db->chartRange};
    result = FE_VIEW_NEW;
    // The way in starts at the largest range reached on the way out, not at the first view, so it
    // is allowed twice as many steps.
    for (int i = 0; i < 40 && result == FE_VIEW_NEW; ++i) {
        db->chartOutlineRequest = 0;
        result = fe_ProcessZoomRangeEvent(db);
        if (result == FE_VIEW_NEW) {
            ranges.push_back(db->chartRange);
        }
    }
    ASSERT_GE(ranges.size(), 4u);
    for (size_t i = 1; i < ranges.size(); ++i) {
        EXPECT_LT(ranges[i], ranges[i - 1]) << i;
        EXPECT_DOUBLE_EQ(ranges[i], fe_RoundActualRange(ranges[i])) << i;
    }
    EXPECT_FALSE(result == FE_VIEW_NEW);
    EXPECT_DOUBLE_EQ(db->chartRange, ranges.back());
    EXPECT_GE(db->chartRange, FE_SMALLEST_RANGE);
    EXPECT_EQ(db->chartOutlineRequest, 1);
}

TEST_F(ViewTest, ZoomInAtTheEndInNavWithARouteAsksForAutoZoom)
{
    ShipViewInNav();
    db->zoomRequest = 3;
    KtxStatus result = FE_VIEW_NEW;
    // Zooms in until a step is refused, while the route still has no points. The call below then
    // meets the end of the ladder at once, and only the route makes the difference.
    for (int i = 0; i < 40 && result == FE_VIEW_NEW; ++i) {
        result = fe_ProcessZoomRangeEvent(db);
    }
    ASSERT_NE(result, FE_VIEW_NEW);
    db->targetPoint = appendRoutePoint(db->ship.x, db->ship.y);
    EXPECT_EQ(db->keyInfo.autozoomQuestion, 0) << "one point";
    // The second point gives the route a leg. The next refused zoom in then raises the question,
    // while the range stays as it was.
    appendRoutePoint(db->ship.x + 1000, db->ship.y);
    db->ship.autoZoom = 1;
    const double range = db->chartRange;
    EXPECT_NE(fe_ProcessZoomRangeEvent(db), FE_VIEW_NEW);
    EXPECT_EQ(db->keyInfo.autozoomQuestion, 1);
    EXPECT_EQ(db->ship.autoZoom, 0) << "zoom keys switch auto zoom off";
    EXPECT_DOUBLE_EQ(db->chartRange, range);
}

TEST_F(ViewTest, AViewWithoutAnyMapKeepsTheRange)
{
    // Taken when forced, as the first view after the start-up is.
    const struct {
        int32_t previous;
        KtxStatus result;
    } cases[] = {{FE_ST_STARTUP, FE_VIEW_NEW}, {FE_ST_PLAN, FE_VIEW_NONE}};
    // Both cases keep the range and leave rangeChanged at 0, since no map gave a new one. Only the
    // result differs: after the start-up the view is forced and counts as new.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.previous);
        ASSERT_NO_FATAL_FAILURE(NoCharts());
        db->status = FE_ST_NAV;
        db->previousStatus = c.previous;
        db->ship.x = 200000;
        db->ship.y = kCardChartY0 + 200000;
        db->chartRange = 0.5;
        db->rangeChanged = 0;
        EXPECT_EQ(fe_ZoomUpDownRequest(db, FE_NAVMODE_SHIP, 0.125), c.result);
        EXPECT_DOUBLE_EQ(db->chartRange, 0.5);
        EXPECT_EQ(db->rangeChanged, 0);
        // Asked again, the request still goes to the chart manager.
        EXPECT_FALSE(ktx_IsFatal(fe_ZoomUpDownRequest(db, FE_NAVMODE_SHIP, 0.25)));
        EXPECT_DOUBLE_EQ(db->chartRange, 0.5);
    }
}

TEST_F(ViewTest, ShipBeyondTheMercatorLimitsIsOutsideTheChart)
{
    ShipViewInNav();
    db->ship.y = 16000000;   // beyond 79.83 degrees
    // Set to 1 before both calls, so the 0 must come from them. A position the chart cannot
    // convert is not an error: the status is success and the point counts as outside.
    int32_t inside = 1;
    const NvMeterPos north = {db->ship.x, db->ship.y};
    EXPECT_EQ(fe_IsInsideCurrentView(&north, &inside), KTX_SUCCESS);
    EXPECT_EQ(inside, 0);
    inside = 1;
    EXPECT_EQ(fe_CalcsShipPosition(&db->ship, &inside), KTX_SUCCESS);
    EXPECT_EQ(inside, 0);
    // None of these requests gets a pixel for the ship. Which view comes out is left open; it only
    // must not be a fatal error.
    EXPECT_FALSE(ktx_IsFatal(fe_ZoomUpDownRequest(db, FE_NAVMODE_SHIP, 2.0)));
    EXPECT_FALSE(ktx_IsFatal(fe_PanScrollRequest(db, FE_NAVMODE_SHIP, 0)));
    EXPECT_FALSE(ktx_IsFatal(fe_CenterViewPoints(db, FE_NAVMODE_SHIP)));
}

TEST_F(ViewTest, ShipInsideTheViewOnlyWithAFix)
{
    ShipViewInNav();
    int32_t inside = 0;
    ASSERT_EQ(fe_CalcsShipPosition(&db->ship, &inside), KTX_SUCCESS);
    EXPECT_EQ(inside, 1);
    // The view is centred on the ship: its pixel is the chart area's middle.
    EXPECT_NEAR(db->ship.pixelX, 256, 1);
    EXPECT_NEAR(db->ship.pixelY, 256, 1);
    // The ship has not moved and still lies in the view, so the 0 comes from the bad fix alone.
    db->fixStatus = FE_FIX_BAD;
    ASSERT_EQ(fe_CalcsShipPosition(&db->ship, &inside), KTX_SUCCESS);
    EXPECT_EQ(inside, 0);
}

// PLAN centres on the cursor: one not drawn yet stands at its position in
// the view (the start-up leaves it at pixel 0, 0), one drawn stays where it
// is drawn.
TEST_F(ViewTest, ThePlanCentreIsTheCursorAtItsPositionUnlessItIsDrawn)
{
    ShipViewInNav();
    db->status = FE_ST_PLAN;
    db->previousStatus = FE_ST_STARTUP;
    db->cursor.state = FE_MARK_HIDDEN;
    db->cursor.pixelX = db->cursor.pixelY = 0;
    // The mode names the ship, but in PLAN the centre is the cursor. While it is hidden its pixel
    // is worked out from its position, which replaces the 0, 0 set above.
    EXPECT_FALSE(ktx_IsFatal(fe_CenterViewPoints(db, FE_NAVMODE_SHIP)));
    EXPECT_NEAR(db->cursor.pixelX, 256, 1) << "the view's middle, where the cursor is";
    EXPECT_NEAR(db->cursor.pixelY, 256, 1);
    db->cursor.state = FE_MARK_SHOWN;
    // This pixel does not match the cursor's position. Since the cursor is drawn, the pixel counts
    // and must not be worked out again.
    db->cursor.pixelX = 300;
    db->cursor.pixelY = 200;
    EXPECT_FALSE(ktx_IsFatal(fe_CenterViewPoints(db, FE_NAVMODE_SHIP)));
    EXPECT_EQ(db->cursor.pixelX, 300);
    EXPECT_EQ(db->cursor.pixelY, 200);
}

TEST_F(ViewTest, PanKeepsTheRangeAndFollowsTheShip)
{
    ShipViewInNav();
    const double range = db->chartRange;
    // The ship where it was: the chart manager keeps the view.
    EXPECT_EQ(fe_PanScrollRequest(db, FE_NAVMODE_SHIP, 0), FE_VIEW_UNCHANGED);
    EXPECT_EQ(PanScrollFlg, 0);
    // Moved: a new view around it at the same range.
    db->ship.x += 20000;
    EXPECT_EQ(fe_PanScrollRequest(db, FE_NAVMODE_SHIP, 0), FE_VIEW_NEW);
    EXPECT_DOUBLE_EQ(db->chartRange, range);
    int32_t inside = 0;
    ASSERT_EQ(fe_CalcsShipPosition(&db->ship, &inside), KTX_SUCCESS);
    EXPECT_EQ(inside, 1);
}

TEST_F(ViewTest, ShuttleCentringAndRescaling)
{
    const int32_t w = WN_CHGetShuttleDimX(&ChRotWin), h = WN_CHGetShuttleDimY(&ChRotWin);
    // Left-over offsets, as a rescaling would set them. Centring has to clear both, or they would
    // still describe the place before.
    db->shuttleOffsetX = 7;
    db->shuttleOffsetY = 9;
    EXPECT_EQ(fe_ShuttleCentering(db, 256, 256), KTX_SUCCESS);
    // The origin is the upper left corner, so it is the centre less half the size: 256 - 120 = 136
    // across and 256 - 160 = 96 down.
    EXPECT_EQ(WN_CHGetShuttleOrigX(&ChRotWin), 256 - w / 2);
    EXPECT_EQ(WN_CHGetShuttleOrigY(&ChRotWin), 256 - h / 2);
    EXPECT_EQ(db->shuttleOffsetX, 0);
    EXPECT_EQ(db->shuttleOffsetY, 0);
    EXPECT_EQ(fe_ShuttleCentering(db, 512, 100), FE_VIEW_FULL_REDRAW) << "outside the chart area";
    EXPECT_EQ(fe_ShuttleCentering(db, -1, 100), FE_VIEW_FULL_REDRAW);
    // The point is inside the chart area, but half a shuttle, 120 by 160 pixels, would reach past
    // its edge.
    EXPECT_EQ(fe_ShuttleCentering(db, 10, 10), FE_VIEW_CLIPPED) << "at the edge";

    ASSERT_EQ(fe_ShuttleCentering(db, 256, 256), KTX_SUCCESS);
    // Given a value, like the merge flag, so that the rescaling can be seen to forget the wished
    // range and to ask for a merge.
    OldRange = 2.0;
    fe_SetMergeRequired(0);
    ASSERT_EQ(fe_ShuttleRescaling(db, 25, 0), KTX_SUCCESS);
    EXPECT_EQ(WN_CHGetShuttleDimY(&ChRotWin), 295);
    EXPECT_EQ(WN_CHGetShuttleDimX(&ChRotWin), w);
    EXPECT_EQ(WN_CHGetChartAreaPosY(&ChRotWin), 25);
    EXPECT_EQ(WN_CHGetShuttleOrigY(&ChRotWin), 256 - h / 2 + 25);
    // The offset is half of the height lost, in whole pixels: (320 - 295) / 2 = 12. It is measured
    // from the full height and not added up, so the repeated call below leaves it at 12.
    EXPECT_EQ(db->shuttleOffsetY, 12);
    EXPECT_EQ(OldRange, 0.0);
    EXPECT_EQ(fe_GetMergeRequired(), 1);

    // The same bands again: nothing.
    fe_SetMergeRequired(0);
    ASSERT_EQ(fe_ShuttleRescaling(db, 25, 0), KTX_SUCCESS);
    EXPECT_EQ(fe_GetMergeRequired(), 0);
    EXPECT_EQ(db->shuttleOffsetY, 12);

    // Back to the full height, then bands at both edges.
    ASSERT_EQ(fe_ShuttleRescaling(db, 0, 0), KTX_SUCCESS);
    EXPECT_EQ(WN_CHGetShuttleDimY(&ChRotWin), 320);
    EXPECT_EQ(db->shuttleOffsetY, 0);
    // Both bands come off the height, 320 - 137 - 25 = 158, and half of what is lost is 81.
    ASSERT_EQ(fe_ShuttleRescaling(db, 137, 25), KTX_SUCCESS);
    EXPECT_EQ(WN_CHGetShuttleDimY(&ChRotWin), 158);
    EXPECT_EQ(db->shuttleOffsetY, 81);
}

} // namespace

namespace {

TEST_F(ViewTest, TheFirstViewFromStartupIsTakenAndEndsTheStartup)
{
    LoadCharts();
    db->status = FE_ST_NAV;
    db->previousStatus = FE_ST_STARTUP;
    db->ship.x = 200000;
    db->ship.y = kCardChartY0 + 200000;
    db->chartRange = 0.5;
    // The wish is far from the range held, and the first view is taken all the same. The range
    // then follows the view and not the 512 asked for.
    EXPECT_EQ(fe_ZoomUpDownRequest(db, FE_NAVMODE_SHIP, 512.0), FE_VIEW_NEW);
    // The previous status becomes the current one, so the forced first view happens only once.
    EXPECT_EQ(db->previousStatus, FE_ST_NAV);
    EXPECT_DOUBLE_EQ(db->chartRange, ViewRange());
    // Asked again at the range it holds: nothing to do.
    EXPECT_EQ(fe_ZoomUpDownRequest(db, FE_NAVMODE_SHIP, db->chartRange), KTX_SUCCESS);
}

TEST_F(ViewTest, AmplifierPointLiesTheProjectionAheadOfTheShip)
{
    ShipViewInNav();
    // Due east turns the projection into 80 pixels in x and none in y, which is the distance
    // expected between the two points below.
    db->screenAmplifierCourse = 90;
    ASSERT_EQ(fe_SUB_SetScrAmpProjections(db), KTX_SUCCESS);
    NvMeterPos points[2] = {};
    int32_t count = 0;
    ASSERT_EQ(fe_SUB_LoadScrAmpArgs(db, points, &count), KTX_SUCCESS);
    ASSERT_EQ(count, 2);
    int32_t shipX = 0, shipY = 0, aheadX = 0, aheadY = 0;
    // The points are in metres and the projection is in pixels, so both points are converted back
    // before they are compared.
    ASSERT_EQ(fe_MeterToViewPixel(db, points[0].x, points[0].y, &shipX, &shipY), KTX_SUCCESS);
    ASSERT_EQ(fe_MeterToViewPixel(db, points[1].x, points[1].y, &aheadX, &aheadY), KTX_SUCCESS);
    EXPECT_EQ(aheadX - shipX, 80);
    EXPECT_EQ(aheadY - shipY, 0);
    EXPECT_EQ(BadScreenAmpView, 0);

    // A ship the chart cannot convert: only the ship is shown.
    db->ship.y = 16000000;
    ASSERT_EQ(fe_SUB_LoadScrAmpArgs(db, points, &count), KTX_SUCCESS);
    EXPECT_EQ(count, 1);
    // The failure is remembered together with the number of points that remained, and later
    // requests read both globals.
    EXPECT_EQ(BadScreenAmpView, 1);
    EXPECT_EQ(NrViewPoints, 1);
}

TEST_F(ViewTest, AFitTheChartManagerCannotImproveIsNotAskedForAgain)
{
    ShipViewInNav();
    // Auto zoom on a target 300 m ahead wants a far smaller range than the
    // view's.
    appendRoutePoint(db->ship.x, db->ship.y);
    db->targetPoint = appendRoutePoint(db->ship.x + 300, db->ship.y);
    db->ship.autoZoom = 1;
    // The wished range and the free side are stored in OldRange and OldMinScrSize. The card cannot
    // give such a range, and without this memory each later centring would ask for it again.
    EXPECT_EQ(fe_CenterViewPoints(db, FE_NAVMODE_AUTO_ZOOM), FE_VIEW_FULL_REDRAW);
    EXPECT_GT(OldRange, 0.0);
    // Even 1.75 times the wished range is less than the range held, so the view is far too wide to
    // pass as a fit by itself.
    EXPECT_LT(OldRange * 1.75, db->chartRange);
    EXPECT_EQ(OldMinScrSize, 190);
    // The same wish at the same free side: the view is taken as fitting.
    const KtxStatus again = fe_CenterViewPoints(db, FE_NAVMODE_AUTO_ZOOM);
    EXPECT_TRUE(again == KTX_SUCCESS || again == FE_VIEW_CLIPPED) << std::hex << again;
    // The ship view forgets the wish.
    EXPECT_FALSE(ktx_IsFatal(fe_CenterViewPoints(db, FE_NAVMODE_SHIP)));
    EXPECT_EQ(OldRange, 0.0);
    // With OldRange back at 0 the same wish is new again, so the full answer returns.
    EXPECT_EQ(fe_CenterViewPoints(db, FE_NAVMODE_AUTO_ZOOM), FE_VIEW_FULL_REDRAW);
}

TEST_F(ViewTest, NoCentreLeavesTheShuttleWhereItIs)
{
    // A dialog over a dialog has no centre mode: the view is kept.
    ASSERT_EQ(fe_ShuttleCentering(db, 256, 256), KTX_SUCCESS);
    const int32_t x = WN_CHGetShuttleOrigX(&ChRotWin), y = WN_CHGetShuttleOrigY(&ChRotWin);
    db->status = db->previousStatus = FE_ST_DIALOG;
    ASSERT_EQ(fe_SUB_GetCenterMode(db, FE_NAVMODE_SHIP), FE_CENTRE_NONE);
    EXPECT_FALSE(ktx_IsFatal(fe_CenterViewPoints(db, FE_NAVMODE_SHIP)));
    EXPECT_EQ(WN_CHGetShuttleOrigX(&ChRotWin), x);
    EXPECT_EQ(WN_CHGetShuttleOrigY(&ChRotWin), y);
}

} // namespace
