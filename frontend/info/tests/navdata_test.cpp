// The navigation data strips along the bottom of the chart and the trip
// page: their sets, places, values and pictures.
#include "frontend/info/tests/info_fixture.h"

#include "frontend/info/wm_navdata.h"

#include "frontend/core/fe_statusbar.h"
#include "frontend/features/fe_tripdata.h"

namespace {

// Starts each test in the navigation state with no window open and no window ids, so that ids seen
// later come from the calls under test. TearDown closes whatever navigation window is still open,
// so a test may end with its strip on the screen.
class NavData : public InfoTest {
protected:
    void SetUp() override
    {
        // A fatal failure inside the base SetUp leaves only that function; the wrapper ends this
        // one too, before db is used.
        ASSERT_NO_FATAL_FAILURE(InfoTest::SetUp());
        ASSERT_EQ(fe_CloseCurrentPlanWindow(db), KTX_SUCCESS);
        db->currentWindowId = db->previousWindowId = FE_WIN_NONE;
        db->status = FE_ST_NAV;
        db->previousStatus = FE_ST_PLAN;
        // With these two units the tests expect km and km/h: 5 knots times 1.852 is 9.26, shown as
        // "9.3".
        pc_SetInt(db->settings, PC_DISTANCE_UNIT, 4);
        pc_SetInt(db->settings, PC_SPEED_UNIT, 3);
        db->speedOverGround = 5.0;
        db->gpsTime = 123456.0;
        db->gpsTimeValid = 1;
        db->gpsDate = 10126.0;
    }
    void TearDown() override
    {
        ASSERT_EQ(fe_CloseCurrentNavWindow(db), KTX_SUCCESS);
        InfoTest::TearDown();
    }

    // Ink of the name area of the waypoint box in the area's cell of the
    // character at position i (font 4, 9 wide, right-aligned in 40).
    bool InkInNameCell(int32_t i) const
    {
        const Rgb565Image screen = FrameBuffer();
        const int32_t boxX = WindWptWD.windowControl.x, boxY = WindWptWD.windowControl.y;
        // Four characters of 9 take 36 of the 40 pixels, so cell 0 starts 4 pixels into the area,
        // at boxX + 72. With the box at x 74 that is screen column 146, and cell 3 starts at 173.
        const int32_t left = boxX + 68 + 40 - 4 * 9 + i * 9;
        for (int32_t row = boxY + 36; row < boxY + 36 + 18; ++row) {
            for (int32_t x = left; x < left + 9; ++x) {
                // Window rows count from the bottom, while the frame buffer holds the top row of
                // the 240 by 320 screen first, hence 319 - row. Only an exact 0x0010 counts as
                // ink; any other colour in the cell is ignored.
                if (screen.pixels[static_cast<size_t>((319 - row) * 240 + x)] == 0x0010) {
                    return true;
                }
            }
        }
        return false;
    }
    static int32_t X(const WD& w) { return w.windowControl.x; }
    static int32_t Y(const WD& w) { return w.windowControl.y; }
};

TEST_F(NavData, TheSetsOpenSideBySideAboveTheStatusBar)
{
    // Each set runs without and with the status bar. Both share the first window and the x of the
    // second; the third starts at 152 or 185. The bar changes only y.
    const struct {
        int32_t bar;
        int32_t id;
        KtxStatus (*open)(FrontEndDBase*);
        KtxStatus (*close)(FrontEndDBase*);
        WD* second;
        WD* third;
        int32_t thirdX;
    } cases[] = {
        {0, FE_WIN_NAV_GENERIC, wm_OpenNavGenericData, wm_CloseNavGenericData, &WindAltitWD, &WindtimeWD, 152},
        {1, FE_WIN_NAV_GENERIC, wm_OpenNavGenericData, wm_CloseNavGenericData, &WindAltitWD, &WindtimeWD, 152},
        {0, FE_WIN_NAV_WAYPOINT, wm_OpenNavWptData, wm_CloseNavWptData, &WindWptWD, &WindendWD, 185},
        {1, FE_WIN_NAV_WAYPOINT, wm_OpenNavWptData, wm_CloseNavWptData, &WindWptWD, &WindendWD, 185},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " bar " << c.bar);
        // Set before the open, since the windows are expected at the bar's height as soon as they
        // are shown.
        db->statusBarOpen = c.bar;
        ASSERT_EQ(c.open(db), KTX_SUCCESS);
        EXPECT_EQ(db->currentWindowId, c.id);
        EXPECT_EQ(db->previousWindowId, FE_WIN_NONE);
        const int32_t y = c.bar ? FE_STATUS_BAR_HEIGHT : 0;
        for (WD* w : {&VmgSogWD, c.second, c.third}) {
            EXPECT_TRUE(Shown(*w));
            EXPECT_EQ(Y(*w), y);
        }
        EXPECT_EQ(X(VmgSogWD), 0);
        EXPECT_EQ(X(*c.second), 74);
        EXPECT_EQ(X(*c.third), c.thirdX);
        int32_t total = 0, bar = 0;
        ASSERT_EQ(wm_GetBottomAreaHeight(db, &total, &bar), KTX_SUCCESS);
        // The strip adds 58 rows to the bar's height, so without a bar the total is 58 and the
        // bar's share 0.
        EXPECT_EQ(total, 58 + y);
        EXPECT_EQ(bar, y);
        EXPECT_EQ(WN_CHGetShuttleDimY(&ChRotWin) > 0, true);
        // Opening again keeps the previous id; the set's close restores none.
        ASSERT_EQ(c.open(db), KTX_SUCCESS);
        EXPECT_EQ(db->previousWindowId, FE_WIN_NONE);
        ASSERT_EQ(c.close(db), KTX_SUCCESS);
        EXPECT_EQ(db->currentWindowId, FE_WIN_NONE);
        EXPECT_EQ(db->previousWindowId, c.id);
        EXPECT_FALSE(Shown(VmgSogWD));
        // The close has just left the set's id here, and the next case expects FE_WIN_NONE after
        // its open.
        db->previousWindowId = FE_WIN_NONE;
    }
}

TEST_F(NavData, ClosingAnotherSetDoesNothing)
{
    ASSERT_EQ(wm_OpenTripData(db), KTX_SUCCESS);
    ASSERT_EQ(db->currentWindowId, FE_WIN_TRIP);
    // Both closes report success although neither set is the current window. The trip page must
    // keep its id, stay shown and still take all 320 rows.
    EXPECT_EQ(wm_CloseNavGenericData(db), KTX_SUCCESS);
    EXPECT_EQ(wm_CloseNavWptData(db), KTX_SUCCESS);
    EXPECT_EQ(db->currentWindowId, FE_WIN_TRIP);
    EXPECT_TRUE(Shown(TripWD));
    int32_t total = 0, bar = 0;
    ASSERT_EQ(wm_GetBottomAreaHeight(db, &total, &bar), KTX_SUCCESS);
    EXPECT_EQ(total, 320);
    ASSERT_EQ(wm_CloseTripData(db), KTX_SUCCESS);
    EXPECT_EQ(db->currentWindowId, FE_WIN_NONE);
    ASSERT_EQ(wm_GetBottomAreaHeight(db, &total, &bar), KTX_SUCCESS);
    EXPECT_EQ(total, 0);
}

TEST_F(NavData, TheWaypointStrip)
{
    db->status = FE_ST_PLAN;
    // Thirteen points give the indexes 0 to 12, so the cases below can use both a one-digit and a
    // two-digit waypoint. The navigation state is restored before the strip opens.
    BuildRoute({{10, 10}, {20, 10}, {30, 10}, {40, 10}, {50, 10}, {60, 10}, {70, 10}, {80, 10}, {90, 10},
                {100, 10}, {110, 10}, {120, 10}, {130, 10}});
    db->status = FE_ST_NAV;
    // Point 7 leaves the third character cell blank and point 12 fills all four cells. The last
    // row has a closing velocity of 0: the distance does not depend on it, but no time can be
    // derived from it, so both times turn bad.
    const struct {
        int32_t index;
        double closing;
        bool blankThird;
        bool time;
    } cases[] = {{7, 5.0, true, true}, {12, 5.0, false, true}, {7, 0.0, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "WP" << c.index << " closing " << c.closing);
        db->targetPoint = HandleAt(c.index);
        db->navData.closingVelocity = {c.closing, 1};
        ASSERT_EQ(wm_OpenNavWptData(db), KTX_SUCCESS);
        EXPECT_EQ(InkInNameCell(0), true) << "W";
        EXPECT_EQ(InkInNameCell(2), !c.blankThird) << "a blank before indexes below 10";
        EXPECT_EQ(InkInNameCell(3), true);
        EXPECT_EQ(Field(&WindWptWD, 0).badValue, 0) << "the distance shows";
        EXPECT_EQ(TextCode(&WindWptWD, 0), 17) << "km";
        EXPECT_EQ(Field(&WindWptWD, 1).badValue, c.time ? 0 : 1) << "time to go";
        EXPECT_EQ(Field(&WindendWD, 0).badValue, c.time ? 0 : 1) << "time to the end";
        EXPECT_EQ(Text(&VmgSogWD, 0), "9.3") << "5 knots in km/h";
        EXPECT_EQ(LangCode(&VmgSogWD, 1), 66);
        ASSERT_EQ(wm_CloseNavWptData(db), KTX_SUCCESS);
    }
    db->targetPoint = HandleAt(7);
    db->navData.closingVelocity = {5.0, 1};
    // Opened once more with the first case's values for the picture, and left open for TearDown to
    // close.
    ASSERT_EQ(wm_OpenNavWptData(db), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("strip_waypoint", {&VmgSogWD, &WindWptWD, &WindendWD}));
}

TEST_F(NavData, AnEmptyRouteOrALostTargetShowsNoTarget)
{
    // The target's handle outlives the route: the store refuses it, and the
    // strip shows no target instead of halting.
    db->status = FE_ST_PLAN;
    BuildRoute({{10, 10}, {20, 10}, {30, 10}});
    db->status = FE_ST_NAV;
    db->targetPoint = HandleAt(2);
    db->navData.closingVelocity = {5.0, 1};
    ASSERT_EQ(wm_OpenNavWptData(db), KTX_SUCCESS);
    // A good distance first, so that the bad value expected below has to come from the updates.
    EXPECT_EQ(Field(&WindWptWD, 0).badValue, 0);
    for (int step = 0; step < 2; ++step) {
        if (step == 0) {
            // Points 1 and 2 gone: the handle is not in the line.
            ASSERT_EQ(rtm_InitPage(RoutePage(), RTM_ROUTE_PAGE_BYTES), KTX_SUCCESS);
            ASSERT_EQ(rtm_InitLine(RoutePage(), RTM_LINE_ROUTE), KTX_SUCCESS);
            const NvMeterPos first = At(10, 10);
            const uint8_t kind = 0;
            uint32_t handle = 0;
            ASSERT_EQ(rtm_SHPH_AppendPoint(RoutePage(), first.x, first.y, nullptr, nullptr, &kind, nullptr, nullptr,
                                           &handle),
                      KTX_SUCCESS);
            // If the rebuilt line had handed out the old handle again, the target would still be
            // found and this step would test nothing.
            ASSERT_NE(handle, db->targetPoint);
        } else {
            NoRoute();
            db->status = FE_ST_NAV;
            // A made-up handle with no route at all, where the first step still had a line of one
            // point.
            db->targetPoint = 12345;
        }
        SCOPED_TRACE(step);
        // The strip is updated, not reopened, so the name and distance drawn earlier have to be
        // erased.
        ASSERT_EQ(wm_UpdateNavWptData(db, 1), KTX_SUCCESS);
        EXPECT_EQ(Field(&WindWptWD, 0).badValue, 1) << "no distance";
        EXPECT_FALSE(InkInNameCell(0)) << "no name";
        EXPECT_FALSE(InkInNameCell(3));
        EXPECT_EQ(Field(&WindendWD, 0).badValue, 1) << "no end to reach";
        // The page's lock was released.
        ASSERT_EQ(ktx_LockPage(&KTX_Pages_Table[KTX_PAGE_RTM_ROUTE]), KTX_SUCCESS);
        // Released at once, because the next step works on the same page.
        ASSERT_EQ(ktx_UnlockPage(&KTX_Pages_Table[KTX_PAGE_RTM_ROUTE]), KTX_SUCCESS);
    }
}

TEST_F(NavData, TheGenericStrip)
{
    // Time reference 2 takes title 430, while 1 and 3 share 431. Units 4 and 2 share height code
    // 15 and unit 1 has 69. The altitude is flagged valid in each row, so the fix mode '2' alone
    // makes the last one bad.
    const struct {
        int32_t timeReference;
        int32_t title;
        int32_t unit;
        char fixMode;
        int32_t heightCode;
        bool bad;
    } cases[] = {{2, 430, 4, '3', 15, false}, {1, 431, 1, '3', 69, false}, {3, 431, 2, '2', 15, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeReference);
        pc_SetInt(db->settings, PC_TIME_REFERENCE, c.timeReference);
        pc_SetInt(db->settings, PC_DISTANCE_UNIT, c.unit);
        db->fixMode = c.fixMode;
        db->altitude = 1000.0;
        db->altitudeValid = 1;
        ASSERT_EQ(wm_OpenNavGenericData(db), KTX_SUCCESS);
        EXPECT_EQ(LangCode(&WindtimeWD, 0), c.title);
        EXPECT_EQ(TextCode(&WindAltitWD, 0), c.heightCode);
        EXPECT_EQ(Field(&WindAltitWD, 0).badValue, c.bad ? 1 : 0) << "the altitude needs a 3D fix";
        ASSERT_EQ(wm_CloseNavGenericData(db), KTX_SUCCESS);
    }
    // The loop ended with reference 3, unit 2 and a 2D fix; the pictures need the first row's
    // values back.
    pc_SetInt(db->settings, PC_TIME_REFERENCE, 2);
    pc_SetInt(db->settings, PC_DISTANCE_UNIT, 4);
    db->fixMode = '3';
    for (int32_t bar : {0, 1}) {
        db->statusBarOpen = bar;
        ASSERT_EQ(wm_OpenNavGenericData(db), KTX_SUCCESS);
        if (bar) {
            // The statusBarOpen flag only makes the strip leave room; the bar's own window is
            // created here so that the picture shows it.
            ASSERT_EQ(WN_WinCreate(&FixStatusBarWD, &FixStatusBarInfo), KTX_SUCCESS);
            ASSERT_EQ(fe_WD_OpenWin(&FixStatusBarWD, 0, 0), KTX_SUCCESS);
        }
        const std::string name = bar ? "strip_generic_status_bar" : "strip_generic";
        if (bar) {
            ASSERT_NO_FATAL_FAILURE(Picture(name, {&VmgSogWD, &WindAltitWD, &WindtimeWD, &FixStatusBarWD}));
        } else {
            ASSERT_NO_FATAL_FAILURE(Picture(name, {&VmgSogWD, &WindAltitWD, &WindtimeWD}));
        }
        ASSERT_EQ(wm_CloseNavGenericData(db), KTX_SUCCESS);
    }
}

// The type of the value picks the overload and so the way the setting is stored: a whole number
// for a double field must be written 2.0, not 2. The two altitudes are 16-bit and go through
// pc_SetU16 instead.
class TripPage : public NavData {
protected:
    void Set(size_t field, int32_t value) { pc_SetInt(db->settings, PC_TRIP_DATA + field, value); }
    void Set(size_t field, double value) { pc_SetDouble(db->settings, PC_TRIP_DATA + field, value); }
};

TEST_F(TripPage, BeforeAndAfterItsStart)
{
    // The reset comes first because it clears the elapsed time set below.
    ASSERT_EQ(wm_ResetTripData(db), KTX_SUCCESS);
    Set(TRIP_DISTANCE, 12.5);
    // Packed as hours, minutes and seconds: 13000 is 1:30:00, shown as " 1 30".
    Set(TRIP_ELAPSED, 13000);
    ASSERT_EQ(wm_OpenTripData(db), KTX_SUCCESS);
    EXPECT_EQ(db->currentWindowId, FE_WIN_TRIP);
    // Not started: no distance or speeds; no elevations after the reset;
    // the travel time shows.
    for (int32_t field : {0, 1, 3, 4, 5}) {
        EXPECT_EQ(Field(&TripWD, field).badValue, 1) << field;
    }
    EXPECT_EQ(Text(&TripWD, 2), " 1 30");
    ASSERT_NO_FATAL_FAILURE(Picture("trip_not_started", {&TripWD}));

    // This flag lets the distance of 12.5, stored all along, appear after the next update.
    Set(TRIP_STARTED, 1);
    Set(TRIP_START_DATE, 150626);
    Set(TRIP_START_TIME, 91500);
    Set(TRIP_AVERAGE_SPEED, 4.0);
    Set(TRIP_MAXIMUM_SPEED, 9.5);
    pc_SetU16(db->settings, PC_TRIP_DATA + TRIP_MAXIMUM_ALTITUDE, 2350);
    // Read as a signed 16-bit number this would be -25536, which is below 10000 and would pass for
    // an elevation.
    pc_SetU16(db->settings, PC_TRIP_DATA + TRIP_MINIMUM_ALTITUDE, 40000);  // above 32767 as unsigned
    ASSERT_EQ(wm_UpdateTripData(db, 0), KTX_SUCCESS);
    for (int32_t field : {0, 2, 3, 4, 5}) {
        EXPECT_EQ(Field(&TripWD, field).badValue, 0) << field;
    }
    EXPECT_EQ(Field(&TripWD, 1).badValue, 1) << "10000 or more is no lowest elevation";
    EXPECT_EQ(Text(&TripWD, 3), " 23.2") << "12.5 NM in km";
    EXPECT_EQ(Text(&TripWD, 0), " 2350");
    EXPECT_EQ(TextCode(&TripWD, 2), 20) << "km/h";
    pc_SetU16(db->settings, PC_TRIP_DATA + TRIP_MINIMUM_ALTITUDE, 1200);
    ASSERT_EQ(wm_UpdateTripData(db, 1), KTX_SUCCESS);
    EXPECT_EQ(Text(&TripWD, 1), " 1200");
    ASSERT_NO_FATAL_FAILURE(Picture("trip_started", {&TripWD}));
    // An update mode of 2 is refused with this status; 0 and 1 are accepted above.
    EXPECT_EQ(wm_UpdateTripData(db, 2), 0x0400000Fu);
}

TEST_F(TripPage, AResetKeepsTheTripDistance)
{
    // Nonzero values throughout, so that each 0 found afterwards is the work of the reset.
    Set(TRIP_DISTANCE, 12.5);
    Set(TRIP_RUN_DISTANCE, 2.0);
    Set(TRIP_AVERAGE_SPEED, 4.0);
    Set(TRIP_MAXIMUM_SPEED, 9.0);
    Set(TRIP_STARTED, 1);
    Set(TRIP_ELAPSED, 3000);
    Set(TRIP_SAMPLES, 9);
    pc_SetU16(db->settings, PC_TRIP_DATA + TRIP_MAXIMUM_ALTITUDE, 2350);
    pc_SetU16(db->settings, PC_TRIP_DATA + TRIP_MINIMUM_ALTITUDE, 1200);
    ASSERT_EQ(wm_ResetTripData(db), KTX_SUCCESS);
    EXPECT_EQ(pc_GetDouble(db->settings, PC_TRIP_DATA + TRIP_DISTANCE), 12.5);
    EXPECT_EQ(pc_GetDouble(db->settings, PC_TRIP_DATA + TRIP_RUN_DISTANCE), 0.0);
    for (size_t field : {TRIP_AVERAGE_SPEED, TRIP_MAXIMUM_SPEED}) {
        EXPECT_EQ(pc_GetDouble(db->settings, PC_TRIP_DATA + field), 0.0) << field;
    }
    for (size_t field : {TRIP_STARTED, TRIP_ELAPSED, TRIP_SAMPLES, TRIP_START_TIME, TRIP_START_DATE}) {
        EXPECT_EQ(pc_GetInt(db->settings, PC_TRIP_DATA + field), 0) << field;
    }
    EXPECT_EQ(pc_GetU16(db->settings, PC_TRIP_DATA + TRIP_MAXIMUM_ALTITUDE), 0);
    // The lowest altitude goes back to its own marker, not to 0 like the highest.
    EXPECT_EQ(pc_GetU16(db->settings, PC_TRIP_DATA + TRIP_MINIMUM_ALTITUDE), TRIP_NO_MINIMUM_ALTITUDE);
}

} // namespace
