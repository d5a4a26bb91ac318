// Rotation of the chart: angle steps, origin moves, the rotate decision,
// magnified points and the north arrow.
#include "frontend/core/tests/fe_fixture.h"

#include "ui/wn_api.h"

#include <gtest/gtest.h>

namespace {

// Checks how the chart's angle, origin and on/off state change, and how points are converted with
// them. The state lives in the global RotInfo and carries over from one call to the next, so the
// tables set the angle, origin or on flag again before each case. Tests of the geometry set
// RotInfo.on by hand where they need it; the decision tests derive the state from the settings,
// status, fix and speed in db. The last test draws the north arrow and reads pixels back.
class Rotation : public FrontEndTest {};

TEST_F(Rotation, TurnsOnlyTwentyDegreesAwayAndSnapsToTheSector)
{
    RotInfo.on = 1;
    struct Case {
        double shown, heading, after;
        int32_t changed;
    };
    // The distance is taken the short way round and 20 degrees already counts. From 0, a heading
    // of 355 is 5 away and changes nothing, while 47 turns the chart to 40, the multiple of 20 at
    // or below it. From 40, 19.5 is 20.5 away and gives 0, not the nearer 20; from 340, 5 is 25
    // away across north and gives 0.
    const Case cases[] = {
        {0, 19.9, 0, 0}, {0, 20.0, 20, 1}, {0, 355.0, 0, 0}, {0, 47.0, 40, 1},
        {40, 21.0, 40, 0}, {40, 19.5, 0, 1}, {340, 5.0, 0, 1}, {20, 200.0, 200, 1},
    };
    for (const Case& c : cases) {
        fe_SetChartRotateAngle(c.shown);
        // Starting at -1 tells a flag that was never written from a real 0.
        int32_t changed = -1;
        ASSERT_EQ(fe_ChangeChartRotateAngle(c.heading, &changed), KTX_SUCCESS);
        EXPECT_EQ(RotInfo.angle, c.after) << c.shown << " -> " << c.heading;
        EXPECT_EQ(changed, c.changed) << c.shown << " -> " << c.heading;
    }
    RotInfo.on = 0;
    fe_SetChartRotateAngle(0);
    int32_t changed = -1;
    fe_ChangeChartRotateAngle(90.0, &changed);
    EXPECT_EQ(changed, 0) << "rotation off: nothing changes";
    EXPECT_EQ(RotInfo.angle, 0);
}

TEST_F(Rotation, NorthArrowImages)
{
    // Images step by 20 degrees against the rotation: (360 - 40) / 20 = 16 and (360 - 340) / 20 =
    // 1, while 0 gives image 0, not 18.
    EXPECT_EQ(fe_NorthArrowImage(40.0), 16);
    EXPECT_EQ(fe_NorthArrowImage(0.0), 0);
    EXPECT_EQ(fe_NorthArrowImage(340.0), 1);
}

TEST_F(Rotation, OriginMovesAtTheEdgesWithTheYThresholdInclusive)
{
    RotInfo.on = 1;
    struct Case {
        WinPosition point;
        int32_t x, y, changed;
    };
    // A point at a low edge moves the origin up by one step, one at a high edge moves it down; the
    // step is 108 in x and 107 in y. The point (0, 0) moves both axes in one call.
    const Case cases[] = {
        {{511, 100}, 0, 0, 0},    // x at the high threshold: no move
        {{512, 100}, -108, 0, 1}, // beyond it
        {{100, 511}, 0, -107, 1}, // y at the high threshold moves
        {{0, 0}, 108, 107, 1},
        {{100, 100}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        fe_SetChartRotateOrig(0, 0);
        WinPosition p = c.point;
        int32_t changed = -1;
        fe_ChangeChartRotateOrig(&p, &changed);
        EXPECT_EQ(RotInfo.originX, c.x) << c.point.x << "," << c.point.y;
        EXPECT_EQ(RotInfo.originY, c.y) << c.point.x << "," << c.point.y;
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(ChRotContext.destOrgX, c.x) << "the context follows";
    }
    fe_SetChartRotateOrig(-108, 0);
    // x = 600 lies beyond the high threshold and would ask for another -108, but the origin is
    // already at -108 and stays there.
    WinPosition p{600, 100};
    int32_t changed = -1;
    fe_ChangeChartRotateOrig(&p, &changed);
    EXPECT_EQ(RotInfo.originX, -108) << "held at its limit";
    EXPECT_EQ(changed, 0);

    // Written straight into the field to get an origin that the translation refuses.
    RotInfo.originX = 300;
    WinPosition q{1, 1};
    EXPECT_EQ(fe_TranslatePointOnChartArea(&q, 1), FE_ERR_ROT_ORIGIN);
    RotInfo.originX = 108;
    RotInfo.originY = -107;
    EXPECT_EQ(fe_TranslatePointOnChartArea(&q, 1), KTX_SUCCESS);
    // 1 + 108 = 109 and 1 - 107 = -106. The result also shows that the refused call left q at (1,
    // 1).
    EXPECT_EQ(q.x, 109);
    EXPECT_EQ(q.y, -106);
}

TEST_F(Rotation, SmallAnglesLeavePointsAndMagnifiedPointsUseTheHalfGrid)
{
    fe_SetChartRotateAngle(0.5);
    WinPosition in{200, 300}, out{};
    ASSERT_EQ(fe_RotatePointOnChartArea(&in, 1, &out), KTX_SUCCESS);
    EXPECT_EQ(out.x, 200);
    EXPECT_EQ(out.y, 300);

    // Magnified: a displayed point for direction 0 is turned on the 512 grid
    // as its half, the same as the plain area gives for (100, 150).
    fe_SetChartRotateAngle(40.0);
    // The reference must be computed before the area is magnified. (100, 150) is half of the (200,
    // 300) in `in`, so both calls should give the same point.
    WinPosition plainIn{100, 150}, plain{};
    // Only a fatal status fails the test; a non-fatal one other than KTX_SUCCESS is accepted.
    ASSERT_FALSE(ktx_IsFatal(fe_RotatePointOnChartArea(&plainIn, 0, &plain)));
    pc_SetInt(db->settings, PC_OLD_EYES, FE_OLD_EYES_MAGNIFIED);
    ASSERT_EQ(fe_setChartAreaDim(FE_OLD_EYES_MAGNIFIED), KTX_SUCCESS);
    WinPosition magnified{};
    ASSERT_FALSE(ktx_IsFatal(fe_ManagePointOnChartArea(&in, 0, &magnified)));
    EXPECT_EQ(magnified.x, plain.x);
    EXPECT_EQ(magnified.y, plain.y);
    EXPECT_EQ(WN_CHGetChartAreaDimX(&ChRotWin), 1024) << "the area is switched back";
    WinPosition points[2] = {{10, 20}, {30, 40}};
    // With the angle at 0 nothing is turned, so the doubling from (30, 40) to (60, 80) shows by
    // itself.
    fe_SetChartRotateAngle(0.0);
    ASSERT_EQ(fe_ManageVectorialData(points, 2, 1), KTX_SUCCESS);
    EXPECT_EQ(points[1].x, 60) << "vector points are doubled whatever the direction";
    EXPECT_EQ(points[1].y, 80);
}

TEST_F(Rotation, DirectionAngleOnARotatedChart)
{
    EXPECT_EQ(fe_GetDirectionAngle(30.0), 30.0);
    RotInfo.on = 1;
    fe_SetChartRotateAngle(40.0);
    // 30 - 40 = -10, brought back into the circle as 350. With rotation off, as above, the angle
    // passes through unchanged.
    EXPECT_DOUBLE_EQ(fe_GetDirectionAngle(30.0), 350.0);
    EXPECT_NEAR(fe_GetChartRotAngle(), 40.0, 1e-6);
}

TEST_F(Rotation, DecisionTable)
{
    pc_SetInt(db->settings, PC_CHART_ROTATION, 2);
    struct Case {
        int32_t status, previous, fix, origin;
        double speed;
        int32_t on, expected;
    };
    // In NAV with a fix, speed 2.0 starts rotation, -1.0 ends it and 0.5 keeps whatever was on;
    // without a fix the present state is kept. DIALOG entered from NAV gives the same answers.
    // PLAN keeps a running rotation after NAV even at -1.0, but after ENTRY only if the origin
    // field holds FE_ST_NAV. STARTUP ends it.
    const Case cases[] = {
        {FE_ST_NAV, FE_ST_VOID, FE_FIX_OK, 1, 2.0, 0, 1},
        {FE_ST_NAV, FE_ST_VOID, FE_FIX_OK, 1, 0.5, 0, 0},
        {FE_ST_NAV, FE_ST_VOID, FE_FIX_OK, 1, 0.5, 1, 1},
        {FE_ST_NAV, FE_ST_VOID, FE_FIX_OK, 1, -1.0, 1, 0},
        {FE_ST_NAV, FE_ST_VOID, FE_FIX_NONE, 1, -1.0, 1, 1},
        {FE_ST_NAV, FE_ST_VOID, FE_FIX_NONE, 1, 0.5, 0, 0},
        {FE_ST_PLAN, FE_ST_NAV, FE_FIX_OK, 1, 2.0, 0, 0},   // plan never starts it
        {FE_ST_PLAN, FE_ST_NAV, FE_FIX_OK, 1, 2.0, 1, 1},
        {FE_ST_PLAN, FE_ST_NAV, FE_FIX_OK, 1, -1.0, 1, 1},
        {FE_ST_PLAN, FE_ST_ENTRY, FE_FIX_OK, 1, 2.0, 1, 0},
        {FE_ST_PLAN, FE_ST_ENTRY, FE_FIX_OK, FE_ST_NAV, 2.0, 1, 1},
        {FE_ST_DIALOG, FE_ST_NAV, FE_FIX_OK, 1, 2.0, 0, 1},
        {FE_ST_DIALOG, FE_ST_NAV, FE_FIX_OK, 1, -1.0, 1, 0},
        {FE_ST_DIALOG, FE_ST_NAV, FE_FIX_NONE, 1, 2.0, 0, 0},
        {FE_ST_DIALOG, FE_ST_NAV, FE_FIX_NONE, 1, 2.0, 1, 1},
        {FE_ST_STARTUP, FE_ST_NAV, FE_FIX_OK, 1, 2.0, 1, 0},
    };
    for (const Case& c : cases) {
        db->status = c.status;
        db->previousStatus = c.previous;
        db->fixStatus = c.fix;
        db->gotoNearestOrigin = c.origin;
        db->speedOverGround = c.speed;
        // The present state is an input to the decision, so it belongs to the case; the result is
        // only returned and compared here.
        RotInfo.on = c.on;
        EXPECT_EQ(fe_GetChartRotStatus(db), c.expected)
            << c.status << " " << c.previous << " " << c.fix << " " << c.origin << " " << c.speed << " " << c.on;
    }
    // The final test: range, setting and photo overlay.
    db->status = FE_ST_NAV;
    // The table's last row left the status at STARTUP, so a situation that allows rotation is set
    // up again before each final condition is tried.
    db->fixStatus = FE_FIX_OK;
    db->speedOverGround = 2.0;
    db->chartRange = 1.0;
    EXPECT_EQ(fe_GetChartRotStatus(db), 0) << "range above the limit";
    // 0.5 is also the rotation limit a first-boot settings page carries.
    db->chartRange = 0.5;
    EXPECT_EQ(fe_GetChartRotStatus(db), 1);
    pc_SetInt(db->settings, PC_PHOTO_OVERLAY, PC_PHOTO_FULL);
    EXPECT_EQ(fe_GetChartRotStatus(db), 0) << "an aerial-photo overlay";
    // The overlay goes off again first, so that the last 0 is due to the rotation setting alone.
    pc_SetInt(db->settings, PC_PHOTO_OVERLAY, PC_PHOTO_OFF);
    pc_SetInt(db->settings, PC_CHART_ROTATION, 1);
    EXPECT_EQ(fe_GetChartRotStatus(db), 0) << "rotation switched off";
}

TEST_F(Rotation, ApplyingTheDecisionAndStopping)
{
    pc_SetInt(db->settings, PC_CHART_ROTATION, 2);
    db->status = FE_ST_NAV;
    db->fixStatus = FE_FIX_OK;
    db->speedOverGround = 3.0;
    // 47 snaps down to 40, as in the table of angle steps.
    db->courseOverGround = 47.0;
    int32_t changed = 0;
    ASSERT_EQ(fe_SetChartRotStatus(db, &changed), KTX_SUCCESS);
    EXPECT_EQ(RotInfo.on, 1);
    EXPECT_EQ(RotInfo.angle, 40.0);
    EXPECT_EQ(changed, 1);
    // A shifted origin is needed to see that stopping brings it back to 0 along with the angle.
    fe_SetChartRotateOrig(108, 0);
    db->status = FE_ST_STARTUP;
    ASSERT_EQ(fe_StopChartRotation(db), KTX_SUCCESS);
    EXPECT_EQ(RotInfo.on, 0);
    EXPECT_EQ(RotInfo.angle, 0.0);
    EXPECT_EQ(RotInfo.originX, 0);
    EXPECT_EQ(fe_GetChartRotRedraw(), 1);
}

// The chart area's pixel at (x, y), y from the bottom.
uint16_t AreaPixel(int x, int y)
{
    return gf_GetPixel(&ChRotAreaGC, x, ChRotAreaGC.height - 1 - y);
}

// Counts against white, so it means something only after the area was cleared to 0xFFFF.
int CountNonWhite()
{
    int n = 0;
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            n += AreaPixel(x, y) != 0xFFFF;
        }
    }
    return n;
}

TEST_F(Rotation, NorthArrowOnlyAbovePhase14AndRemovedByDrawingAgain)
{
    ASSERT_EQ(fe_ClearChartRotateWin(&scrfull, 0xFFFF), KTX_SUCCESS);
    pc_SetInt(db->settings, PC_CHART_ROTATION, 2);
    RotInfo.on = 1;
    fe_SetChartRotateAngle(0.0);
    // 14 is the boundary and is itself excluded; 16 lies above it. Placing and cancelling obey the
    // same rule.
    REDRAW_SetStatus(14);
    ASSERT_EQ(fe_PlaceNorthArrow(db), KTX_SUCCESS);
    EXPECT_EQ(NorthArrowDescr.state, FE_ARROW_HIDDEN);
    EXPECT_EQ(CountNonWhite(), 0) << "nothing drawn at phase 14";

    REDRAW_SetStatus(16);
    ASSERT_EQ(fe_PlaceNorthArrow(db), KTX_SUCCESS);
    EXPECT_EQ(NorthArrowDescr.state, FE_ARROW_SHOWN);
    EXPECT_EQ(NorthArrowDescr.x, 25);
    EXPECT_EQ(NorthArrowDescr.y, 320 - 25);
    // y counts from the bottom, so 320 - 25 - 10 = 285 is ten pixels below the arrow's position at
    // 295.
    EXPECT_NE(AreaPixel(25, 320 - 25 - 10), 0xFFFF) << "the arrow's shaft below its point";
    const int drawn = CountNonWhite();
    EXPECT_GT(drawn, 0);

    REDRAW_SetStatus(14);
    ASSERT_EQ(fe_CancelNorthArrow(db), KTX_SUCCESS);
    EXPECT_EQ(NorthArrowDescr.state, FE_ARROW_SHOWN) << "not removed at phase 14";
    REDRAW_SetStatus(16);
    ASSERT_EQ(fe_CancelNorthArrow(db), KTX_SUCCESS);
    EXPECT_EQ(NorthArrowDescr.state, FE_ARROW_HIDDEN);
    EXPECT_EQ(AreaPixel(25, 320 - 25 - 10), 0xFFFF) << "drawn again in XOR: removed";
    // The count is compared with the earlier one, not with 0, because placing the arrow also left
    // pixels that cancelling does not remove.
    EXPECT_LT(CountNonWhite(), drawn) << "only the outline of the chart data stays";
}

} // namespace
