// The plan windows under the chart (the plan generic window and its
// reference point, the waypoint help bar), the route pop-ups' selection and
// lines, and the pictures of these windows and of the goto windows.
#include "frontend/features/tests/route_fixture.h"

#include "frontend/features/fe_goto.h"

#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_merge.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_windows.h"
#include "frontend/core/tests/chart_picture.h"
#include "frontend/tests/reference_compare.h"

#include "ui/wn_api.h"

namespace {

// The tests open, swap and move the windows under the chart, the route pop-ups and the goto
// windows, then check the front end's state or compare the screen with stored pictures. The route
// fixture supplies the database, the ship and the map, and the chart rotate window is opened on
// top of that, because the pictures compose the chart through it. A picture test puts the state in
// place first, lists its windows in shown_ and only then calls Picture.
class PlanWindows : public RouteTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base set-up returns only from the base, so it has to be passed on
        // here or the test would run half prepared.
        ASSERT_NO_FATAL_FAILURE(RouteTest::SetUp());
        ASSERT_FALSE(ktx_IsFatal(fe_OpenChartRotateWin()));
    }
    static std::string ReferenceDir() { return std::string(K5_TEST_SOURCE_DIR) + "/../features/tests/reference"; }
    // The screen with the chart composed under the windows.
    void Picture(const std::string& name)
    {
        // The order counts: the chart first, then the route, then the layout refresh that brings
        // them to the screen. A step moved up would be missing from the picture or be drawn over.
        fe_TestDrawPublicChart();
        ASSERT_EQ(fe_ClearChartRotateWin(&scrfull, 0xFFFE), KTX_SUCCESS);
        ASSERT_EQ(fe_DrawRoute(db, 0), KTX_SUCCESS);
        ChShuttle shuttle{0, 0, 240, 320, {0, 0}, 0};
        ASSERT_FALSE(ktx_IsFatal(WN_CHSetShuttle(&ChRotWin, &shuttle, &scrfull)));
        ASSERT_EQ(fe_RefreshChartLayoutWin(&scrfull), KTX_SUCCESS);
        // The windows come last and in the order of shown_, so a later one covers an earlier one
        // where they overlap.
        for (WD* window : shown_) {
            ASSERT_EQ(fe_RefreshWindow(window), KTX_SUCCESS);
        }
        fe_CompareWithReference(FrameBuffer(), ReferenceDir(), "plan-window-failures", name);
    }
    static int32_t Option(WD* window)
    {
        // Starts at -1, so a read that writes nothing cannot pass for option 0.
        int32_t option = -1;
        EXPECT_EQ(WN_TXGetElem(window, 0, &option, &scrfull), KTX_SUCCESS);
        return option;
    }

    // The plan generic window alone is the default; a test with other windows open replaces the
    // list before its picture.
    std::vector<WD*> shown_{&ManShipCurWD};
};

TEST_F(PlanWindows, TheHelpBarTakesThePlanWindowsPlace)
{
    EXPECT_EQ(db->currentWindowId, FE_PLAN_GENERIC);
    ASSERT_EQ(fe_SUB_SwapToPlanWindow(db, FE_PLAN_HELP_MOVE), KTX_SUCCESS);
    EXPECT_EQ(db->currentWindowId, FE_PLAN_HELP_MOVE);
    // The swap closes the old window without remembering it as the previous one.
    EXPECT_EQ(db->previousWindowId, FE_PLAN_NONE);
    EXPECT_EQ(ManShipCurWD.windowControl.state == WST_SHOWN_GC || ManShipCurWD.windowControl.state == WST_SHOWN,
              false);
    // Opening the same help bar again changes nothing.
    const std::vector<uint16_t> before = FrameBuffer().pixels;
    // Both the pixels and the previous window are compared, so neither a redraw that changes the
    // screen nor a new record of the window slips through.
    ASSERT_EQ(fe_OpenCurrentPlanWindow(db, FE_PLAN_HELP_MOVE), KTX_SUCCESS);
    EXPECT_EQ(FrameBuffer().pixels, before);
    EXPECT_EQ(db->previousWindowId, FE_PLAN_NONE);
    // Kind 3 opens the plan generic window.
    ASSERT_EQ(fe_SUB_SwapToPlanWindow(db, FE_PLAN_GENERIC_APPEND), KTX_SUCCESS);
    EXPECT_EQ(db->currentWindowId, FE_PLAN_GENERIC);
    ASSERT_EQ(fe_CloseCurrentPlanWindow(db), KTX_SUCCESS);
    EXPECT_EQ(db->currentWindowId, FE_PLAN_NONE);
    // An unknown kind is answered with success and leaves no window open, so callers cannot tell
    // it from the status.
    ASSERT_EQ(fe_OpenCurrentPlanWindow(db, 9), KTX_SUCCESS);
    EXPECT_EQ(db->currentWindowId, FE_PLAN_NONE) << "another kind: no plan window";
}

TEST_F(PlanWindows, ThePlanWindowsMoveWithTheStatusBar)
{
    // The fix lost and found in PLAN: the plan window shown goes up over the
    // status bar and back down again.
    const struct {
        int32_t kind;
        WD* window;
    } cases[] = {{FE_PLAN_GENERIC, &ManShipCurWD}, {FE_PLAN_HELP_MOVE, &HelpWpWD}};
    for (const auto& c : cases) {
        ASSERT_EQ(fe_SUB_SwapToPlanWindow(db, c.kind), KTX_SUCCESS);
        // A larger y is higher on the screen: 0 is the place with the status bar closed, and the
        // open bar lifts the window by exactly its own height.
        ASSERT_EQ(c.window->windowControl.y, 0) << c.kind;
        db->fixStatus = FE_FIX_NONE;
        ASSERT_EQ(fe_FixStatusBarUpdate(db), KTX_SUCCESS);
        ASSERT_EQ(db->statusBarOpen, 1);
        EXPECT_EQ(c.window->windowControl.y, FE_STATUS_BAR_HEIGHT) << c.kind;
        // The fix comes back within the round, so the next window starts with the bar closed and y
        // at 0.
        db->fixStatus = FE_FIX_OK;
        ASSERT_EQ(fe_FixStatusBarUpdate(db), KTX_SUCCESS);
        ASSERT_EQ(db->statusBarOpen, 0);
        EXPECT_EQ(c.window->windowControl.y, 0) << c.kind;
    }
}

TEST_F(PlanWindows, TheCursorDistanceFromTheReferencePoint)
{
    // The expected distance comes from the same range calculation on the two positions, which
    // allows a tolerance as small as 1e-9. The check inside is an EXPECT because an ASSERT cannot
    // be used in a function that returns a value.
    auto miles = [](const NvMeterPos& from, const NvMeterPos& to) {
        NvRngBrg measured{};
        EXPECT_EQ(nv_CalcRngBrg(&from, &to, 0.0, &measured), KTX_SUCCESS);
        return measured.range;
    };
    // The ship is the reference until a route point is; while appending
    // the last point is.
    CursorAt(kShipX + 100, kShipY);
    ASSERT_EQ(fe_UpdatePlanGenericWindow(db, 1), KTX_SUCCESS);
    // Read back from the database, so the expectation uses the position the window measures to.
    // The later checks use this copy too.
    const NvMeterPos cursor{db->cursor.x, db->cursor.y};
    EXPECT_NEAR(db->cursorDistance, miles(At(kShipX, kShipY), cursor), 1e-9) << "from the ship";
    BuildRoute({{10, 10}, {30, 10}});
    // Building the route may move the cursor, so it is put back to the measured spot.
    CursorAt(kShipX + 100, kShipY);
    ASSERT_EQ(db->routeEditPhase, FE_PHASE_APPEND);
    ASSERT_EQ(fe_UpdatePlanGenericWindow(db, 0), KTX_SUCCESS);
    EXPECT_NEAR(db->cursorDistance, miles(At(30, 10), cursor), 1e-9) << "from the last point";
    // The route still has its two points; only the phase changes, and that alone moves the
    // reference from the last point back to the ship.
    db->routeEditPhase = FE_PHASE_NONE;
    ASSERT_EQ(fe_UpdatePlanGenericWindow(db, 0), KTX_SUCCESS);
    EXPECT_NEAR(db->cursorDistance, miles(At(kShipX, kShipY), cursor), 1e-9) << "outside appending the ship again";
    db->fixStatus = FE_FIX_NONE;
    ASSERT_EQ(fe_UpdatePlanGenericWindow(db, 0), KTX_SUCCESS);
    EXPECT_EQ(db->cursorDistance, 0.0) << "no fix and not appending: nothing measured";
    // The last point's position is known without the ship, so losing the fix does not stop this
    // measurement.
    db->routeEditPhase = FE_PHASE_APPEND;
    ASSERT_EQ(fe_UpdatePlanGenericWindow(db, 0), KTX_SUCCESS);
    EXPECT_NEAR(db->cursorDistance, miles(At(30, 10), cursor), 1e-9) << "appending without a fix";
}

TEST_F(PlanWindows, ThePopUpsSelectionWraps)
{
    const struct {
        WD* window;
        KtxStatus (*focus)(FrontEndDBase*);
        KtxStatus (*move)(FrontEndDBase*);
        int32_t options;
    } popUps[] = {{&HelpDelMoveWpWD, fe_SetFocusToWpHlpWn, fe_MoveOptOnWpHlpWn, 3},
                  {&HelpInsertWpWD, fe_SetFocusToLegHlpWn, fe_MoveOptOnLegHlpWn, 2}};
    for (const auto& p : popUps) {
        SCOPED_TRACE(p.options);
        // Taking the focus moves the status into previousStatus and sets FE_ST_DIALOG, so each
        // round has to start from FE_ST_PLAN again.
        db->status = FE_ST_PLAN;
        ASSERT_EQ(fe_WD_OpenWin(p.window, 60, 120), KTX_SUCCESS);
        ASSERT_EQ(p.focus(db), KTX_SUCCESS);
        EXPECT_EQ(db->status, FE_ST_DIALOG);
        EXPECT_EQ(db->previousStatus, FE_ST_PLAN);
        EXPECT_EQ(Option(p.window), 0);
        const struct {
            int32_t direction, option;
        } steps[] = {{2, 1}, {4, 2 % p.options}, {1, 1}, {3, 0}, {1, p.options - 1}, {2, 0}, {9, 0}};
        for (const auto& step : steps) {
            db->optEvent.direction = step.direction;
            ASSERT_EQ(p.move(db), KTX_SUCCESS);
            EXPECT_EQ(Option(p.window), step.option) << "direction " << step.direction;
        }
        ASSERT_EQ(fe_WD_CloseWin(p.window, -1, -1), KTX_SUCCESS);
    }
}

TEST_F(PlanWindows, ThePlanWindowsReferenceNames)
{
    // One point: "START"; appending to 6 points: the code string, a blank and
    // 5; to 12 points: 11; without a fix outside appending: "GPS" with the
    // distance and bearing marked invalid.
    CursorAt(220, 250);
    AddAt(30, 60);
    // The cursor returns to the same spot after points are added, so the pictures differ by the
    // reference point and not by the cursor.
    CursorAt(220, 250);
    ASSERT_EQ(fe_UpdatePlanGenericWindow(db, 1), KTX_SUCCESS);
    Picture("plan_window_start");
    // Five more points make 6. The number shown is one less than the count, because the first
    // point is called START and not numbered.
    for (const auto& [x, y] : {std::pair{60, 100}, std::pair{100, 80}, std::pair{130, 130}, std::pair{170, 120},
                               std::pair{200, 170}}) {
        AddAt(x, y);
    }
    CursorAt(220, 250);
    ASSERT_EQ(fe_UpdatePlanGenericWindow(db, 1), KTX_SUCCESS);
    Picture("plan_window_wp5");
    // Six points, at x 20 to 170 in steps of 30 with y going between 200 and 210, bring the route
    // to 12 and the label to two digits.
    for (int32_t i = 0; i < 6; ++i) {
        AddAt(20 + 30 * i, 200 + 10 * (i % 2));
    }
    ASSERT_EQ(Route().size(), 12u);
    CursorAt(220, 250);
    ASSERT_EQ(fe_UpdatePlanGenericWindow(db, 1), KTX_SUCCESS);
    Picture("plan_window_wp11");
    db->fixStatus = FE_FIX_NONE;
    // The phase has to end as well: while appending, the last point would remain the reference
    // even without a fix.
    db->routeEditPhase = FE_PHASE_NONE;
    ASSERT_EQ(fe_UpdatePlanGenericWindow(db, 1), KTX_SUCCESS);
    Picture("plan_window_gps");
}

TEST_F(PlanWindows, ThePopUpsAndTheHelpBar)
{
    BuildRoute({{30, 60}, {90, 150}, {150, 100}, {200, 200}});
    // The waypoint pop-up on "DELETE WP", the leg pop-up on "INSERT WP".
    ASSERT_EQ(fe_WD_OpenWin(&HelpDelMoveWpWD, 10, 150), KTX_SUCCESS);
    ASSERT_EQ(fe_WD_OpenWin(&HelpInsertWpWD, 100, 60), KTX_SUCCESS);
    // The pop-ups stand after the plan window, so they are drawn over it.
    shown_ = {&ManShipCurWD, &HelpDelMoveWpWD, &HelpInsertWpWD};
    ASSERT_EQ(fe_SetFocusToWpHlpWn(db), KTX_SUCCESS);
    // Direction 2 takes the waypoint pop-up from option 0 to 1; the leg pop-up gets its focus
    // afterwards and stays on option 0.
    db->optEvent.direction = 2;
    ASSERT_EQ(fe_MoveOptOnWpHlpWn(db), KTX_SUCCESS);
    ASSERT_EQ(fe_SetFocusToLegHlpWn(db), KTX_SUCCESS);
    ASSERT_EQ(fe_DrawLinesOnLegHlpWn(db), KTX_SUCCESS);
    Picture("route_popups");
    ASSERT_EQ(fe_WD_CloseWin(&HelpDelMoveWpWD, -1, -1), KTX_SUCCESS);
    ASSERT_EQ(fe_WD_CloseWin(&HelpInsertWpWD, -1, -1), KTX_SUCCESS);
    // A waypoint moving: the help bar under the chart.
    db->status = FE_ST_PLAN;
    Select(FE_ITEM_WAYPOINT, 2);
    CursorAt(170, 80);
    db->routeEditPhase = FE_PHASE_MOVE;
    // Starting the rubber band in the move phase is what swaps the plan generic window for the
    // help bar, so the picture lists the bar alone.
    ASSERT_EQ(fe_ActivateEditWpRubberBand(db), KTX_SUCCESS);
    ASSERT_EQ(db->currentWindowId, FE_PLAN_HELP_MOVE);
    shown_ = {&HelpWpWD};
    Picture("plan_help_bar");
}

TEST_F(PlanWindows, TheGotoWaypointWindow)
{
    BuildRoute({{30, 60}, {90, 150}, {150, 100}});
    // The page key takes the view from PLAN to NAV, where the goto waypoint window is opened.
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    ASSERT_EQ(db->status, FE_ST_NAV);
    // The picture keeps the plan view's scale.
    UseMap();
    db->speedOverGround = 6.0;
    ASSERT_EQ(fe_ProcessGotoWpt(db), KTX_SUCCESS);
    shown_ = {&GotoWptWD};
    Picture("goto_waypoint");
    // Pressed with the window open, the same key ends in NAV, not on another page.
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    ASSERT_EQ(db->status, FE_ST_NAV);
}

TEST_F(PlanWindows, TheGotoLatitudeLongitudeWindow)
{
    // Opened from the goto menu over the plan view, the latitude field on.
    BuildRoute({{30, 60}, {90, 150}, {150, 100}});
    // The two statuses are set by hand to what an open menu over PLAN leaves behind, as no menu is
    // opened here.
    db->status = FE_ST_DIALOG;
    db->previousStatus = FE_ST_PLAN;
    CursorAt(120, 160);
    int32_t next = 0;
    ASSERT_EQ(fe_OpenGotoLatLonWindow(db, &next), KTX_SUCCESS);
    // Field 0 is the latitude; it is selected before the picture so that its highlight is part of
    // the comparison.
    ASSERT_EQ(WN_TFSelect(&GotoLatLonObjWD, 0, 1, &scrfull), KTX_SUCCESS);
    shown_ = {&ManShipCurWD, &GotoLatLonObjWD, &HlpGotoLatLonObjWD};
    Picture("goto_latlon");
}

} // namespace
