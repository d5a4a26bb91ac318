// The ship cursor and the plan cursor: the icon of a course, marks drawn
// and removed in exclusive or, the mark's colours, the pivots, placing and
// cancelling, the cursor's moves with the pole limits, the coordinate
// windows' places, and the reference picture of the marks on a chart.
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_merge.h"
#include "frontend/core/fe_utils.h"
#include "frontend/core/fe_view.h"
#include "frontend/core/fe_windows.h"
#include "frontend/core/tests/chart_picture.h"
#include "frontend/core/tests/cursor_fixture.h"
#include "frontend/core/tests/draw_area_window.h"

#include "frontend/tests/reference_compare.h"

#include "chart/cha.h"
#include "chart/popup/chart_popups.h"
#include "ui/screenshot.h"
#include "ui/win_updfield.h"
#include "ui/wn_api.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Checks the ship mark and the plan cursor by what they leave in the chart area's pixels and in
// the db record. Many cases copy the area, draw, look at chosen pixels or states, remove the mark
// and expect the copy back, which works only if drawing and removal use the same place and icon.
// Later cases open the coordinate windows, whose places follow from the cursor's screen position,
// its last direction and the shuttle. The redraw phase, the status pair and the mark states decide
// what is drawn, so cases set them before the call.
TEST_F(Cursors, IconOfACourse)
{
    // Sixteen icons, 22.5 degrees apart, each serving the courses nearest to it. 11.24 is still
    // icon 0 and 11.25 is icon 1; 348.75 rounds up to a full turn and wraps to 0. A course of
    // -11.26 is the same as 348.74, icon 15, and one that is not a number takes icon 0.
    const struct {
        double course;
        int32_t icon;
    } cases[] = {{0.0, 0},    {11.24, 0},  {11.25, 1},   {22.5, 1},  {180.0, 8}, {337.5, 15},
                 {348.74, 15}, {348.75, 0}, {359.99, 0}, {720.0, 0}, {-11.26, 15}, {NAN, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(fe_ShipIconIndex(c.course), c.icon) << c.course;
    }
}

TEST_F(Cursors, DrawnThenDrawnAgainLeavesTheAreaAsItWas)
{
    Stripes();
    const std::vector<uint32_t> before = Area();
    // The settings 1 and 2 choose the normal and the magnified icons, so the drawing has to undo
    // itself for both sizes.
    for (int32_t eyes : {1, 2}) {
        pc_SetInt(db->settings, PC_OLD_EYES, eyes);
        for (int32_t style : {FE_SHIP_ARROW, FE_SHIP_CROSS, FE_SHIP_SKIER, FE_SHIP_PIVOT}) {
            pc_SetInt(db->settings, PC_OWN_SHIP_ICON, style);
            for (double course : {0.0, 47.0, 200.0, 337.0}) {
                ASSERT_EQ(Draw(course, 130, 260, FE_SHIP_DRAW), KTX_SUCCESS);
                EXPECT_NE(Area(), before) << style << " " << course;
                EXPECT_EQ(ShipPos.x, 130);
                EXPECT_EQ(ShipIndex, fe_ShipIconIndex(course));
                // Mode 0 takes the place and the icon from the record.
                ASSERT_EQ(Draw(90.0, 0, 0, FE_SHIP_REMOVE), KTX_SUCCESS);
                // Stops at the first leftover, because the later rounds compare with the same copy
                // and would all fail after it.
                ASSERT_EQ(Area(), before) << "style " << style << " course " << course << " eyes " << eyes;
            }
        }
    }
}

TEST_F(Cursors, TheMarkShowsTheShipColourOnTheSea)
{
    pc_SetInt(db->settings, PC_OWN_SHIP_ICON, FE_SHIP_ARROW);
    // In exclusive or the ship's colour appears only over the sea's: 0xFFFE ^ 0x1FBF = 0xE041. The
    // second colour shows that the mask follows the setting and is not fixed.
    for (uint16_t ship : {kShip, uint16_t{0x001F}}) {
        fe_PCONST_SetShipCursColor(db->settings, ship);
        // The mark of the round before is not removed, and drawing over it in exclusive or would
        // cancel it.
        ASSERT_EQ(fe_ClearChartRotateWin(&scrfull, kSea), KTX_SUCCESS);
        ASSERT_EQ(Draw(0.0, 100, 100, FE_SHIP_DRAW), KTX_SUCCESS);
        EXPECT_EQ(At(100, 100), ship) << "the body";
        EXPECT_EQ(At(100, 100 + 10), 0x0000) << "the outline above the tip stays black";
        EXPECT_EQ(At(100 - 11, 100 - 11), kSea) << "the transparent corner";
    }
    // TearDown puts back the icon and the eyes setting but not this colour.
    fe_PCONST_SetShipCursColor(db->settings, kShip);
}

TEST_F(Cursors, SolidMarkReplacesAndKeepsTheRecord)
{
    pc_SetInt(db->settings, PC_OWN_SHIP_ICON, FE_SHIP_ARROW);
    Stripes();
    ASSERT_EQ(Draw(90.0, 300, 300, FE_SHIP_DRAW), KTX_SUCCESS);
    ASSERT_EQ(Draw(200.0, 100, 100, FE_SHIP_SOLID), KTX_SUCCESS);
    EXPECT_EQ(At(100, 100), kShip) << "solid: the ship colour itself";
    EXPECT_EQ(ShipPos.x, 300);
    // Still the icon of the first mark, 90 / 22.5 = 4. The solid mark at (100, 100) has changed
    // neither the place nor the icon on record.
    EXPECT_EQ(ShipIndex, 4);
    // The mark on the chart is still removed where it was drawn.
    EXPECT_NE(At(300, 300), Stripe(300));
    ASSERT_EQ(Draw(0.0, 0, 0, FE_SHIP_REMOVE), KTX_SUCCESS);
    // The removal works on the recorded mark alone. A solid mark has overwritten the pixels under
    // it and stays.
    EXPECT_EQ(At(100, 100), kShip);
    EXPECT_EQ(At(300, 300), Stripe(300));
}

TEST_F(Cursors, PivotIconsPutTheirPivotOnThePosition)
{
    pc_SetInt(db->settings, PC_OWN_SHIP_ICON, FE_SHIP_PIVOT);
    for (int32_t eyes : {1, 2}) {
        pc_SetInt(db->settings, PC_OLD_EYES, eyes);
        for (int32_t n = 0; n < FE_SHIP_COURSES; ++n) {
            // Cleared for each icon, since the marks are not removed between rounds and two on one
            // pixel would cancel out.
            ASSERT_EQ(fe_ClearChartRotateWin(&scrfull, kSea), KTX_SUCCESS);
            ASSERT_EQ(Draw(22.5 * n, 200, 200, FE_SHIP_DRAW), KTX_SUCCESS);
            EXPECT_EQ(At(200, 200), kShip) << "icon " << n << " eyes " << eyes;
        }
    }
}

TEST_F(Cursors, AnIconSettingOutsideItsRangeIsFatal)
{
    // A value with no icon style. The error has to come before anything is drawn or recorded;
    // TearDown puts the setting back to 2.
    pc_SetInt(db->settings, PC_OWN_SHIP_ICON, 4);
    const std::vector<uint32_t> before = Area();
    EXPECT_EQ(Draw(0.0, 100, 100, FE_SHIP_DRAW), FE_ERR_SHIP_STYLE);
    EXPECT_EQ(Area(), before);
    EXPECT_EQ(ShipPos.x, 0) << "nothing recorded";
}

TEST_F(Cursors, TheRunwayDrawsItsSkierSolidOnADrawingArea)
{
    DrawAreaWindow runway;
    ASSERT_EQ(WN_WinCreate(&runway.frame, &runway.info), KTX_SUCCESS);
    ASSERT_EQ(runway.At(24, 24), 0x8410);
    pc_SetInt(db->settings, PC_OWN_SHIP_ICON, FE_SHIP_SKIER);
    // Values that the solid mark at (24, 24) would visibly change if it were recorded. The record
    // belongs to the chart area, and a later removal there relies on it.
    ShipPos = {300, 300};
    ShipIndex = 5;
    for (int32_t eyes : {1, 2}) {
        pc_SetInt(db->settings, PC_OLD_EYES, eyes);
        ASSERT_EQ(WN_DAClearAll(&runway.frame, 0, &scrfull), KTX_SUCCESS);
        ASSERT_EQ(fe_DrawShipCursorOnRunWay(db, 0.0, &runway.frame, WK_DRAW_AREA, 0, 24, 24, FE_SHIP_SOLID),
                  KTX_SUCCESS);
        int32_t body = 0, grey = 0;
        for (int32_t y = 0; y < 48; ++y) {
            for (int32_t x = 0; x < 48; ++x) {
                // Each comparison adds 1 when it holds, so the two sums count the pixels of the
                // ship's colour and of the icon's grey.
                body += runway.At(x, y) == kShip;
                grey += runway.At(x, y) == 0xBDF7;
            }
        }
        EXPECT_GT(body, eyes == 2 ? 30 : 20) << "the skier's body in the ship colour";
        EXPECT_EQ(grey, 0) << "the icon's grey is transparent";
        EXPECT_EQ(runway.At(1, 1), 0x8410) << "beyond the icon the area stays";
    }
    EXPECT_EQ(ShipPos.x, 300) << "the chart's record stays";
    EXPECT_EQ(ShipIndex, 5);
}

TEST_F(Cursors, ShipPlacedFromTheSixteenthPhaseWithAFixAndCancelled)
{
    pc_SetInt(db->settings, PC_OWN_SHIP_ICON, FE_SHIP_ARROW);
    PutShipAt(120, 160);
    const std::vector<uint32_t> before = Area();
    const struct {
        int32_t phase;
        int32_t fix;
        bool drawn;
    } cases[] = {{15, FE_FIX_OK, false}, {16, FE_FIX_NONE, false}, {16, FE_FIX_OK, true}, {22, FE_FIX_OK_NO_TIME, true}};
    // Both conditions are needed: phase 15 with a good fix draws nothing, nor does phase 16
    // without one. Phase 22 with a fix that lacks the time does draw. Cancelling succeeds in the
    // undrawn rows too and has to leave the area untouched.
    for (const auto& c : cases) {
        REDRAW_SetStatus(c.phase);
        db->fixStatus = c.fix;
        ASSERT_EQ(fe_PlaceShipCursor(db), KTX_SUCCESS);
        EXPECT_EQ(db->ship.state, c.drawn ? FE_MARK_SHOWN : FE_MARK_HIDDEN) << c.phase << " " << c.fix;
        EXPECT_EQ(Area() != before, c.drawn);
        ASSERT_EQ(fe_PlaceShipCursor(db), KTX_SUCCESS);  // a shown ship is not drawn twice
        ASSERT_EQ(fe_CancelShipCursor(db), KTX_SUCCESS);
        EXPECT_EQ(db->ship.state, FE_MARK_HIDDEN);
        ASSERT_EQ(Area(), before);
    }
    // On a chart turned to 40 degrees a course of 90 is drawn as 50.
    RotInfo.on = 1;
    fe_SetChartRotateAngle(40.0);
    db->courseOverGround = 90.0;
    // The phase and the fix are still those of the last row, 22 and a usable fix, so only the
    // turned chart is new here.
    ASSERT_EQ(fe_PlaceShipCursor(db), KTX_SUCCESS);
    // The icon goes by the course relative to the chart: 90 - 40 = 50 degrees, which is nearest to
    // 2 * 22.5 = 45.
    EXPECT_EQ(ShipIndex, 2);
    // Below phase 16 a shown ship stays.
    REDRAW_SetStatus(15);
    ASSERT_EQ(fe_CancelShipCursor(db), KTX_SUCCESS);
    EXPECT_EQ(db->ship.state, FE_MARK_SHOWN);
}

TEST_F(Cursors, TheShipUpdateByStatus)
{
    db->fixStatus = FE_FIX_OK;
    PutShipAt(200, 200);
    const struct {
        int32_t status;
        int32_t previous;
        int32_t origin;
        bool shown;
    } cases[] = {{FE_ST_PLAN, FE_ST_NAV, 1, true},       {FE_ST_CALIB, FE_ST_PLAN, 1, true},
                 {FE_ST_NAV, FE_ST_PLAN, 1, true},       {FE_ST_DIALOG, FE_ST_PLAN, 1, true},
                 {FE_ST_DIALOG, FE_ST_ENTRY, FE_ST_NAV, true}, {FE_ST_DIALOG, FE_ST_ENTRY, 1, false},
                 {FE_ST_STARTUP, FE_ST_ENTRY, 1, false}};
    const std::vector<uint32_t> before = Area();
    for (const auto& c : cases) {
        db->status = c.status;
        db->previousStatus = c.previous;
        // Matters for a dialog opened over ENTRY: the ship is shown when the origin is NAV and not
        // when it is 1. A dialog over PLAN shows it without that origin.
        db->gotoNearestOrigin = c.origin;
        // The second update meets a ship already shown. Drawing it once more in exclusive or would
        // wipe it out, and the cancel below would then put a mark back.
        for (int twice = 0; twice < 2; ++twice) {
            ASSERT_EQ(fe_UpdateShipCursor(db, 0), KTX_SUCCESS);
            EXPECT_EQ(db->ship.state, c.shown ? FE_MARK_SHOWN : FE_MARK_HIDDEN) << c.status << " " << c.previous;
        }
        ASSERT_EQ(fe_CancelShipCursor(db), KTX_SUCCESS);
        ASSERT_EQ(Area(), before) << "one ship on the chart after two updates";
    }
}

TEST_F(Cursors, PlanCursorCreatedAtItsPositionAndRemoved)
{
    Stripes();
    const std::vector<uint32_t> before = Area();
    PutCursorAt(150, 210);
    ASSERT_EQ(fe_CreateManualCursor(db), KTX_SUCCESS);
    EXPECT_EQ(db->cursor.state, FE_MARK_SHOWN);
    // Derived from the map position: 1500 m east and 2100 m north of the corner at 10 m a pixel.
    EXPECT_EQ(db->cursor.pixelX, 150);
    EXPECT_EQ(db->cursor.pixelY, 210);
    // The cross-hair runs across the whole area, from pixel 1.
    EXPECT_NE(At(150, 500), Stripe(500));
    // The column beside the line is untouched, so the vertical line does not spread to the right.
    // The checks further down show that column 0 and row 0 are left out of the cross-hair.
    EXPECT_EQ(At(151, 500), Stripe(500));
    EXPECT_NE(At(1, 210), Stripe(210));
    EXPECT_NE(At(500, 210), Stripe(210));
    EXPECT_EQ(At(0, 210), Stripe(210));
    EXPECT_EQ(At(150, 0), Stripe(0));
    ASSERT_EQ(fe_CreateManualCursor(db), KTX_SUCCESS);  // a shown cursor is not drawn again
    ASSERT_EQ(fe_DisableManualCursor(db), KTX_SUCCESS);
    EXPECT_EQ(db->cursor.state, FE_MARK_HIDDEN);
    EXPECT_EQ(Area(), before);
    // The position is not set again, so this draws from what the record still holds after the
    // removal.
    ASSERT_EQ(fe_PlaceManualCursor(db), KTX_SUCCESS);
    ASSERT_EQ(fe_DisableManualCursor(db), KTX_SUCCESS);
    EXPECT_EQ(Area(), before);
}

TEST_F(Cursors, CursorMovesByItsStepInEveryDirection)
{
    const std::vector<uint32_t> clear = Area();
    PutCursorAt(200, 200);
    ASSERT_EQ(fe_CreateManualCursor(db), KTX_SUCCESS);
    // Directions 2 to 5 are up, down, left and right, and 6 to 9 the diagonals. The words record
    // each axis on its own: 4 or 5 for left or right, 2 or 3 for up or down, 1 for none, so
    // direction 6 gives 4 and 2. The steps add up to zero on both axes and the cursor ends at
    // (200, 200) again.
    const struct {
        int32_t direction;
        int32_t dx, dy, wordX, wordY;
    } moves[] = {{2, 0, 3, 1, 2},   {3, 0, -3, 1, 3}, {4, -3, 0, 4, 1},  {5, 3, 0, 5, 1},
                 {6, -3, 3, 4, 2}, {7, -3, -3, 4, 3}, {8, 3, 3, 5, 2}, {9, 3, -3, 5, 3}};
    for (const auto& m : moves) {
        // Taken before the move, since each row is measured from where the row before ended.
        const int32_t x = db->cursor.pixelX, y = db->cursor.pixelY;
        db->event = EV_CURSOR_MOVE;
        ASSERT_EQ(Move(m.direction, 3), KTX_SUCCESS);
        EXPECT_EQ(db->event, EV_NONE);
        EXPECT_EQ(db->cursor.pixelX, x + m.dx) << m.direction;
        EXPECT_EQ(db->cursor.pixelY, y + m.dy) << m.direction;
        EXPECT_EQ(db->cursor.directionX, m.wordX);
        EXPECT_EQ(db->cursor.directionY, m.wordY);
        EXPECT_EQ(REDRAW_GetCursorMoving(), 1);
        // The position follows the pixel.
        MapContext* context = nullptr;
        fe_GetMapContext(&context, 0);
        EXPECT_EQ(db->cursor.y, context->header.yMin + db->cursor.pixelY * kMetresPerPixel);
        EXPECT_EQ(db->cursor.x, context->header.xMin + db->cursor.pixelX * kMetresPerPixel);
    }
    ASSERT_EQ(fe_DisableManualCursor(db), KTX_SUCCESS);
    // Each move has to take the old cross-hair off before drawing the new one; a single line left
    // behind would show here.
    EXPECT_EQ(Area(), clear) << "the moves left one cursor, now removed";
}

TEST_F(Cursors, AMoveOnACompleteChartSetsTheRoutePhase)
{
    PutCursorAt(100, 100);
    ASSERT_EQ(fe_CreateManualCursor(db), KTX_SUCCESS);
    ASSERT_EQ(Move(5, 1), KTX_SUCCESS);
    // The move has set the phase from track to route because no redraw was pending.
    EXPECT_EQ(REDRAW_GetStatus(), REDRAW_PHASE_ROUTE);
    REDRAW_SetStatus(REDRAW_PHASE_TRACK);
    REDRAW_SetPending();
    ASSERT_EQ(Move(5, 1), KTX_SUCCESS);
    EXPECT_EQ(REDRAW_GetStatus(), REDRAW_PHASE_TRACK) << "a pending redraw keeps its phase";
    // The pending mark is kept outside this test, so it is cleared again.
    REDRAW_SetFinished();
}

TEST_F(Cursors, TheCursorStopsAtThePoleLimits)
{
    // The area's top row at 75.5 degrees north.
    UseMapAt(0.0);
    MapContext* context = nullptr;
    ASSERT_EQ(fe_GetMapContext(&context, 0), KTX_SUCCESS);
    // The row y lies at yMin + y * 10 m, so taking highY rows off the Mercator y of 75.5 degrees
    // puts that latitude on the top row.
    context->header.yMin = MercatorY(75.5) - RotInfo.highY * kMetresPerPixel;
    PutCursorAt(200, RotInfo.highY - 5);
    ASSERT_EQ(fe_CreateManualCursor(db), KTX_SUCCESS);
    // From five rows below the top a step of 12 would end seven rows above it. The limit holds the
    // cursor on the top row.
    ASSERT_EQ(Move(2, 12), KTX_SUCCESS);
    EXPECT_EQ(db->cursor.pixelY, RotInfo.highY);
    EXPECT_EQ(db->cursor.y, context->header.yMin + RotInfo.highY * kMetresPerPixel) << "the position follows";
    EXPECT_NEAR(db->cursor.latitude, 75.5, 0.01);
    // Up and right: the y part is held at the limit while the x part goes from 200 to 205, so the
    // axes are limited separately.
    ASSERT_EQ(Move(8, 5), KTX_SUCCESS);
    EXPECT_EQ(db->cursor.pixelY, RotInfo.highY);
    EXPECT_EQ(db->cursor.pixelX, 205) << "x moves on";
    ASSERT_EQ(fe_DisableManualCursor(db), KTX_SUCCESS);

    // The bottom row at 60.5 degrees south.
    context->header.yMin = MercatorY(-60.5);
    PutCursorAt(200, 3);
    ASSERT_EQ(fe_CreateManualCursor(db), KTX_SUCCESS);
    // 3 - 5 would be row -2, and the limit holds it at 0. The same move at 40 degrees north,
    // further down, does end at -2.
    ASSERT_EQ(Move(3, 5), KTX_SUCCESS);
    EXPECT_EQ(db->cursor.pixelY, 0);
    EXPECT_NEAR(db->cursor.latitude, -60.5, 0.01);
    ASSERT_EQ(fe_DisableManualCursor(db), KTX_SUCCESS);

    // Away from the poles the cursor may leave the area.
    context->header.yMin = MercatorY(40.0);
    PutCursorAt(200, 3);
    ASSERT_EQ(fe_CreateManualCursor(db), KTX_SUCCESS);
    ASSERT_EQ(Move(3, 5), KTX_SUCCESS);
    EXPECT_EQ(db->cursor.pixelY, -2);
    ASSERT_EQ(fe_DisableManualCursor(db), KTX_SUCCESS);
}

TEST_F(Cursors, ACursorBeyondTheProjectionIsBroughtBack)
{
    MapContext* context = nullptr;
    ASSERT_EQ(fe_GetMapContext(&context, 0), KTX_SUCCESS);
    // Puts the projection's upper limit at row 600, so the cursor's y below lies above both the
    // view's top row and the limit.
    context->header.yMin = CH2_MAX_Y - 600 * kMetresPerPixel;
    db->cursor.x = context->header.xMin + 100 * kMetresPerPixel;
    db->cursor.y = 16000000;  // beyond the Mercator limit
    // A latitude that does not belong to this y. The bounds of 75 and 80 below show that it is
    // worked out again from the corrected position.
    db->cursor.latitude = 0.0;
    ASSERT_EQ(fe_CreateManualCursor(db), KTX_SUCCESS);
    EXPECT_EQ(db->cursor.state, FE_MARK_SHOWN);
    EXPECT_EQ(db->cursor.pixelY, RotInfo.highY);
    EXPECT_EQ(db->cursor.y, context->header.yMin + RotInfo.highY * kMetresPerPixel);
    EXPECT_GT(db->cursor.latitude, 75.0);
    EXPECT_LT(db->cursor.latitude, 80.0);
    ASSERT_EQ(fe_DisableManualCursor(db), KTX_SUCCESS);
}

TEST_F(Cursors, TheEleventhMoveClosesThePopups)
{
    PutCursorAt(100, 100);
    ASSERT_EQ(fe_CreateManualCursor(db), KTX_SUCCESS);
    ASSERT_EQ(AbbrvStingWin_Init(), KTX_SUCCESS);
    ASSERT_EQ(Ports_PopUPWin_Init(), KTX_SUCCESS);
    XpPoint at{100, 100};
    ASSERT_FALSE(ktx_IsFatal(AbbrvStingWin_Open(&at, "Lt")));
    ASSERT_FALSE(ktx_IsFatal(Ports_PopUPWin_Open(&at, "North Harbour")));
    for (int32_t move = 1; move <= 10; ++move) {
        ASSERT_EQ(Move(5, 1), KTX_SUCCESS);
        EXPECT_EQ(Abbrv_CursorCounter, move);
    }
    // Each flag is 1 while its window is open, so the sum of 2 means that both are.
    EXPECT_EQ(IsAbbrWinOpen + IsPortWinOpen, 2) << "kept for ten moves";
    ASSERT_EQ(Move(5, 1), KTX_SUCCESS);
    // The eleventh move closes both windows and starts the count again from 0, so the release that
    // follows counts as 1.
    EXPECT_EQ(Abbrv_CursorCounter, 0);
    EXPECT_EQ(IsAbbrWinOpen, 0);
    EXPECT_EQ(IsPortWinOpen, 0);
    // A key release counts as a move too.
    ASSERT_EQ(Move(1, 1), KTX_SUCCESS);
    EXPECT_EQ(Abbrv_CursorCounter, 1);
    ASSERT_EQ(fe_DisableManualCursor(db), KTX_SUCCESS);
}

TEST_F(Cursors, CoordinateWindowPlaces)
{
    // The shuttle at (100, 50) in a chart area placed at (0, 0): the cursor
    // at screen (cx, cy) is at chart-area pixel (cx + 100, cy + 50).
    ChShuttle shuttle{100, 50, 240, 320, {0, 0}, 0};
    ASSERT_FALSE(ktx_IsFatal(WN_CHSetShuttle(&ChRotWin, &shuttle, &scrfull)));
    ASSERT_EQ(WN_CHGetShuttleOrigX(&ChRotWin), 100);
    // Away from the edges the latitude window's y is cy - 8 and the longitude window's x is cx -
    // 40: the cursor (150, 100) gives 92 and 110. That x is held between 0 and 160, so 40 gives 0
    // and 200 gives 160. The longitude window's y is 0 or 304 and moves to the other end when the
    // cursor, going its way, comes near. Where a window would touch the status bar's corner its y
    // is 291 instead of 304.
    const struct {
        int32_t cx, cy, dirX, dirY;
        WinPosition latitudeBefore, longitudeBefore;
        WinPosition latitude, longitude;
    } cases[] = {
        // Moving left: the latitude window goes right of a cursor left of 159.
        {150, 100, FE_MOVE_LEFT, FE_MOVE_NONE, {0, 0}, {0, 0}, {160, 92}, {110, 0}},
        {170, 100, FE_MOVE_LEFT, FE_MOVE_NONE, {160, 0}, {0, 0}, {0, 92}, {130, 0}},
        // Moving right: right of a cursor left of 82; unchanged without x.
        {81, 100, FE_MOVE_RIGHT, FE_MOVE_NONE, {0, 0}, {0, 0}, {160, 92}, {41, 0}},
        {82, 100, FE_MOVE_RIGHT, FE_MOVE_NONE, {160, 0}, {0, 0}, {0, 92}, {42, 0}},
        {100, 100, FE_MOVE_NONE, FE_MOVE_NONE, {77, 0}, {0, 0}, {77, 92}, {60, 0}},
        // Latitude y: at the bottom near it, at the top above 311.
        {100, 8, FE_MOVE_NONE, FE_MOVE_NONE, {77, 0}, {0, 0}, {77, 0}, {60, 0}},
        {100, 9, FE_MOVE_NONE, FE_MOVE_NONE, {77, 0}, {0, 0}, {77, 1}, {60, 0}},
        {100, 311, FE_MOVE_NONE, FE_MOVE_NONE, {77, 0}, {0, 0}, {77, 303}, {60, 0}},
        {100, 312, FE_MOVE_NONE, FE_MOVE_NONE, {77, 0}, {0, 0}, {77, 304}, {60, 0}},
        // Longitude y moving up or down.
        {100, 25, FE_MOVE_NONE, FE_MOVE_UP, {77, 0}, {0, 0}, {77, 17}, {60, 0}},
        {100, 24, FE_MOVE_NONE, FE_MOVE_UP, {77, 0}, {0, 0}, {77, 16}, {60, 304}},
        {100, 295, FE_MOVE_NONE, FE_MOVE_DOWN, {77, 0}, {0, 0}, {77, 287}, {60, 304}},
        {100, 296, FE_MOVE_NONE, FE_MOVE_DOWN, {77, 0}, {0, 304}, {77, 288}, {60, 0}},
        // Longitude x by the cursor's x.
        {40, 100, FE_MOVE_NONE, FE_MOVE_NONE, {77, 0}, {0, 0}, {77, 92}, {0, 0}},
        {199, 100, FE_MOVE_NONE, FE_MOVE_NONE, {77, 0}, {0, 0}, {77, 92}, {159, 0}},
        {200, 100, FE_MOVE_NONE, FE_MOVE_NONE, {77, 0}, {0, 0}, {77, 92}, {160, 0}},
        // Clear of the status bar's corner.
        {170, 312, FE_MOVE_LEFT, FE_MOVE_NONE, {160, 0}, {0, 0}, {0, 291}, {130, 0}},
        {60, 20, FE_MOVE_NONE, FE_MOVE_UP, {77, 0}, {0, 0}, {77, 12}, {20, 291}},
        {86, 20, FE_MOVE_NONE, FE_MOVE_UP, {77, 0}, {0, 0}, {77, 12}, {46, 304}},
        {100, 200, FE_MOVE_NONE, FE_MOVE_NONE, {77, 0}, {0, 304}, {77, 192}, {60, 304}},
    };
    for (const auto& c : cases) {
        FePointingDevice cursor{};
        // The function takes chart-area pixels, so the shuttle's offset of (100, 50) is added to
        // the screen position in the table.
        cursor.pixelX = c.cx + 100;
        cursor.pixelY = c.cy + 50;
        cursor.directionX = c.dirX;
        cursor.directionY = c.dirY;
        // The places are read as well as written: without a direction the latitude window keeps
        // its x of 77 and the longitude window its y.
        WinPosition latitude = c.latitudeBefore, longitude = c.longitudeBefore;
        ASSERT_EQ(fe_SetCoordsWindowsPosition(&cursor, &latitude, &longitude), KTX_SUCCESS);
        EXPECT_EQ(latitude.x, c.latitude.x) << c.cx << "," << c.cy;
        EXPECT_EQ(latitude.y, c.latitude.y) << c.cx << "," << c.cy;
        EXPECT_EQ(longitude.x, c.longitude.x) << c.cx << "," << c.cy;
        EXPECT_EQ(longitude.y, c.longitude.y) << c.cx << "," << c.cy;
    }
}

TEST_F(Cursors, CoordinateWindowsOpenWhenTheCursorStandsStill)
{
    PutCursorAt(120, 160);
    ASSERT_EQ(fe_CreateManualCursor(db), KTX_SUCCESS);
    EXPECT_EQ(glCoordsWinStatus, 1) << "created on a complete chart in PLAN";
    int32_t x = 0, y = 0;
    ASSERT_EQ(WN_WinGetPos(&LongitudeWD, &x, &y, &scrfull), KTX_SUCCESS);
    // Screen x 120 less 40. The latitude window's y below is 160 less 8.
    EXPECT_EQ(x, 80);
    ASSERT_EQ(WN_WinGetPos(&LatitudeWD, &x, &y, &scrfull), KTX_SUCCESS);
    EXPECT_EQ(y, 152);
    ASSERT_EQ(Move(5, 1), KTX_SUCCESS);
    EXPECT_EQ(glCoordsWinStatus, 0) << "removed while the cursor moves";
    ASSERT_EQ(fe_EnableCoordsWindows(db), KTX_SUCCESS);
    EXPECT_EQ(glCoordsWinStatus, 0) << "not while the cursor is moving";
    ASSERT_EQ(Move(1, 1), KTX_SUCCESS);
    EXPECT_EQ(REDRAW_GetCursorMoving(), 0);
    EXPECT_EQ(glCoordsWinStatus, 1) << "opened again at the release";
    ASSERT_EQ(fe_DisableCoordsWindows(db), KTX_SUCCESS);
    EXPECT_EQ(glCoordsWinStatus, 0);

    // Not over the satellites page, not in NAV, not before phase 16.
    db->currentWindowId = 16;
    // Refusing to open is no error: the call succeeds and glCoordsWinStatus tells the difference.
    ASSERT_EQ(fe_EnableCoordsWindows(db), KTX_SUCCESS);
    EXPECT_EQ(glCoordsWinStatus, 0);
    db->currentWindowId = 1;
    db->status = FE_ST_NAV;
    ASSERT_EQ(fe_EnableCoordsWindows(db), KTX_SUCCESS);
    EXPECT_EQ(glCoordsWinStatus, 0);
    // CALIB allows the windows as PLAN does, so in the next two checks the phase alone decides.
    db->status = FE_ST_CALIB;
    REDRAW_SetStatus(15);
    ASSERT_EQ(fe_EnableCoordsWindows(db), KTX_SUCCESS);
    EXPECT_EQ(glCoordsWinStatus, 0);
    REDRAW_SetStatus(16);
    ASSERT_EQ(fe_EnableCoordsWindows(db), KTX_SUCCESS);
    EXPECT_EQ(glCoordsWinStatus, 1);
    ASSERT_EQ(fe_RemoveCoordsWindows(), KTX_SUCCESS);
    ASSERT_EQ(fe_DisableManualCursor(db), KTX_SUCCESS);
}

TEST_F(Cursors, OpenCoordinateWindowsFollowAMovedShuttle)
{
    PutCursorAt(120, 160);
    ASSERT_EQ(fe_CreateManualCursor(db), KTX_SUCCESS);
    ChShuttle shuttle{40, 0, 240, 320, {0, 0}, 0};
    ASSERT_FALSE(ktx_IsFatal(WN_CHSetShuttle(&ChRotWin, &shuttle, &scrfull)));
    ASSERT_EQ(fe_RefreshCoordsWindows(&db->cursor), KTX_SUCCESS);
    int32_t x = 0, y = 0;
    ASSERT_EQ(WN_WinGetPos(&LongitudeWD, &x, &y, &scrfull), KTX_SUCCESS);
    EXPECT_EQ(x, 40) << "under the cursor, now at screen x 80";
    EXPECT_EQ(y, 291) << "at the top, clear of the status bar's corner";
    // Closed windows stay where they were.
    ASSERT_EQ(fe_RemoveCoordsWindows(), KTX_SUCCESS);
    // With the shuttle back at 0 an open window would go to x 80. The check for 40 shows that a
    // refresh leaves closed windows alone.
    shuttle.x = 0;
    ASSERT_FALSE(ktx_IsFatal(WN_CHSetShuttle(&ChRotWin, &shuttle, &scrfull)));
    ASSERT_EQ(fe_RefreshCoordsWindows(&db->cursor), KTX_SUCCESS);
    ASSERT_EQ(WN_WinGetPos(&LongitudeWD, &x, &y, &scrfull), KTX_SUCCESS);
    EXPECT_EQ(x, 40);
    ASSERT_EQ(fe_DisableManualCursor(db), KTX_SUCCESS);
}

// A cursor that jumps (a goto from a list, the goto target's pan) while the
// coordinate windows stand open: they show the place it jumped to, as
// windows opened there would.
TEST_F(Cursors, OpenCoordinateWindowsShowTheCursorAfterAJump)
{
    // Reads the text of the window's first update field straight from its control, so the test
    // compares what the user would see.
    auto shown = [](WD* window) {
        return std::string(
            static_cast<const UpdFieldControl*>(window->widgetArrays[win_PositionOf(WK_UPD_FIELD)][0].control)->text);
    };
    const struct {
        const char* jump;
        KtxStatus (*run)(FrontEndDBase*);
    } jumps[] = {
        {"to the cursor keeping the range", fe_JumpToCursorWithSameRange},
        {"onto the goto point", [](FrontEndDBase* d) { return fe_MoveCursorOnPoint(d, FE_NAVMODE_GOTO, 0); }},
    };
    for (const auto& jump : jumps) {
        SCOPED_TRACE(jump.jump);
        PutCursorAt(60, 90);
        ASSERT_EQ(fe_CreateManualCursor(db), KTX_SUCCESS);
        // Creating the cursor may open the windows already. They are closed and opened once more
        // so that the texts kept below are those of windows opened at this place.
        ASSERT_EQ(fe_RemoveCoordsWindows(), KTX_SUCCESS);
        ASSERT_EQ(fe_EnableCoordsWindows(db), KTX_SUCCESS);
        const std::string latitude = shown(&LatitudeWD), longitude = shown(&LongitudeWD);
        ASSERT_EQ(fe_DisableManualCursor(db), KTX_SUCCESS);
        ASSERT_EQ(fe_RemoveCoordsWindows(), KTX_SUCCESS);

        PutCursorAt(120, 160);
        ASSERT_EQ(fe_CreateManualCursor(db), KTX_SUCCESS);
        ASSERT_EQ(glCoordsWinStatus, 1);
        // The texts have to differ at the starting place, or the comparison after the jump would
        // pass with windows that never changed.
        ASSERT_NE(shown(&LatitudeWD), latitude);
        // Changes the position in the record only. The cross-hair and the open windows still show
        // the old place until the jump runs.
        PutCursorAt(60, 90);
        db->targetPoint = 0;
        ASSERT_EQ(jump.run(db), KTX_SUCCESS);
        EXPECT_EQ(glCoordsWinStatus, 1);
        EXPECT_EQ(shown(&LatitudeWD), latitude);
        EXPECT_EQ(shown(&LongitudeWD), longitude);
        ASSERT_EQ(fe_RemoveCoordsWindows(), KTX_SUCCESS);
        // The jump may leave the cursor shown or hidden. Either way the next round has to begin
        // without one.
        if (db->cursor.state == FE_MARK_SHOWN) {
            ASSERT_EQ(fe_DisableManualCursor(db), KTX_SUCCESS);
        }
    }
}

class CursorPicture : public Cursors {
protected:
    std::string ReferenceDir() const { return std::string(K5_TEST_SOURCE_DIR) + "/../core/tests/reference"; }
};

TEST_F(CursorPicture, ShipMarksAndTheCrossHairOnAChart)
{
    fe_TestDrawPublicChart();
    // Rows from the top: the arrow, the skier and the pivot icons in eight
    // courses; the cross-hair mark, the magnified arrow and pivot icon; the
    // plan cursor across the bottom right. The shuttle shows the chart area
    // from x 120, over land and sea.
    constexpr int32_t kLeft = 120;
    const int32_t styles[] = {FE_SHIP_ARROW, FE_SHIP_SKIER, FE_SHIP_PIVOT};
    for (int32_t row = 0; row < 3; ++row) {
        pc_SetInt(db->settings, PC_OWN_SHIP_ICON, styles[row]);
        for (int32_t n = 0; n < 8; ++n) {
            // The columns run from x 137 to 326 in steps of 27, inside the 240 pixels the shuttle
            // shows from 120 on. The rows are at y 300, 268 and 236.
            ASSERT_EQ(Draw(45.0 * n, kLeft + 17 + 27 * n, 300 - 32 * row, FE_SHIP_DRAW), KTX_SUCCESS);
        }
    }
    pc_SetInt(db->settings, PC_OWN_SHIP_ICON, FE_SHIP_CROSS);
    ASSERT_EQ(Draw(0.0, kLeft + 30, 170, FE_SHIP_DRAW), KTX_SUCCESS);
    // The setting has to change between the two cross-hair marks, so that the picture holds one of
    // each size.
    pc_SetInt(db->settings, PC_OLD_EYES, 2);
    ASSERT_EQ(Draw(0.0, kLeft + 80, 170, FE_SHIP_DRAW), KTX_SUCCESS);
    pc_SetInt(db->settings, PC_OWN_SHIP_ICON, FE_SHIP_ARROW);
    ASSERT_EQ(Draw(30.0, kLeft + 140, 170, FE_SHIP_DRAW), KTX_SUCCESS);
    pc_SetInt(db->settings, PC_OWN_SHIP_ICON, FE_SHIP_PIVOT);
    ASSERT_EQ(Draw(30.0, kLeft + 200, 170, FE_SHIP_DRAW), KTX_SUCCESS);
    pc_SetInt(db->settings, PC_OLD_EYES, 1);
    PutCursorAt(kLeft + 225, 40);
    ASSERT_EQ(fe_CreateManualCursor(db), KTX_SUCCESS);
    // Creating the cursor on a complete chart in PLAN opens the coordinate windows. They are
    // closed so that the picture holds only the marks.
    ASSERT_EQ(fe_RemoveCoordsWindows(), KTX_SUCCESS);
    ChShuttle shuttle{kLeft, 0, 240, 320, {0, 0}, 0};
    ASSERT_FALSE(ktx_IsFatal(WN_CHSetShuttle(&ChRotWin, &shuttle, &scrfull)));
    // The marks are in the chart area only; the comparison reads the merged surface, so the merge
    // has to run first.
    ASSERT_EQ(MergeShow(), KTX_SUCCESS);
    fe_CompareWithReference(scr_SurfaceImage(&MergedChRotAreaGC), ReferenceDir(), "cursor-failures", "ship_marks");
}

} // namespace

namespace {

TEST_F(Cursors, ThePlanCursorBelongsToEveryStatusButNavAndItsDialogs)
{
    // The search mode counts only for a dialog opened over another dialog: NAV gives 0 there and
    // PLAN gives 1. A dialog directly over PLAN draws the cursor even with the search mode at NAV.
    const struct {
        int32_t status, previous, search;
        int32_t drawn;
    } cases[] = {
        {FE_ST_PLAN, FE_ST_NAV, 1, 1},          {FE_ST_CALIB, FE_ST_PLAN, 1, 1},
        {FE_ST_DEMO, FE_ST_STARTUP, 1, 1},      {FE_ST_NAV, FE_ST_PLAN, 1, 0},
        {FE_ST_DIALOG, FE_ST_NAV, 1, 0},        {FE_ST_DIALOG, FE_ST_PLAN, FE_ST_NAV, 1},
        {FE_ST_DIALOG, FE_ST_DIALOG, FE_ST_NAV, 0}, {FE_ST_DIALOG, FE_ST_DIALOG, FE_ST_PLAN, 1},
    };
    for (const auto& c : cases) {
        db->status = c.status;
        db->previousStatus = c.previous;
        db->gnSearch.mode = c.search;
        // Starts at -1 so that a call which writes nothing matches neither 0 nor 1.
        int32_t drawn = -1;
        ASSERT_EQ(fe_SUB_DrawCursor(db, &drawn), KTX_SUCCESS);
        EXPECT_EQ(drawn, c.drawn) << c.status << " " << c.previous << " " << c.search;
    }
}

} // namespace
