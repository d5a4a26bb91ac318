// The redraw state, the full redraw and the record's accessors.
#include "frontend/core/fe_task.h"
#include "frontend/core/tests/fe_fixture.h"

#include "chart/chart_neighbours.h"
#include "ui/wn_api.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Puts the redraw state and the shared record into known non-default values, calls the front end
// and checks what was reset and what survived. The record db and globals such as RotInfo,
// ChRotAreaGC and ChRotWin are shared with the code under test, so the tests write them directly
// before a call and read them afterwards.
class Redraw : public FrontEndTest {};

TEST_F(Redraw, InitKeepsTheRubberBand)
{
    REDRAW_SetStatus(18);
    REDRAW_SetPending();
    REDRAW_SetCursorMoving(1);
    REDRAW_SetLockRefreshFlag(1);
    REDRAW_SetRubberBand(1);
    fe_Init_RedrawStatus();
    EXPECT_EQ(REDRAW_GetStatus(), 0);
    EXPECT_EQ(REDRAW_IsPending(), 0);
    EXPECT_EQ(REDRAW_GetCursorMoving(), 0);
    EXPECT_EQ(REDRAW_IsRefreshLocked(), 0);
    // The rubber band is the one value set above that outlives the initialisation; the next test
    // shows a full redraw clearing it.
    EXPECT_EQ(REDRAW_GetRubberBand(), 1);
}

TEST_F(Redraw, FullRedrawClearsTheAreaAndResetsTheView)
{
    // Stale values go in first, so that the zeros checked after fe_Redraw can only come from the
    // redraw.
    REDRAW_SetRubberBand(1);
    db->shuttleOffsetX = 12;
    db->shuttleOffsetY = -7;
    db->chartOutlineShown = 1;
    RotInfo.on = 1;
    fe_SetChartRotateOrig(108, 107);
    gr_SetColor(&ChRotAreaGC, 0x1234);
    gr_SetGMode(&ChRotAreaGC, 0);
    gr_DrawRectangle(&ChRotAreaGC, 10, 10, 50, 50);
    // The old-eyes setting was switched: the area grows to 1024.
    pc_SetInt(db->settings, PC_OLD_EYES, FE_OLD_EYES_MAGNIFIED);
    db->oldEyesChange = 2;
    // In DEMO the view centres on the cursor.
    db->status = FE_ST_DEMO;

    ASSERT_EQ(fe_Redraw(db, 4, 'A', 1), KTX_SUCCESS);
    EXPECT_EQ(REDRAW_GetRubberBand(), 0);
    EXPECT_EQ(db->shuttleOffsetX, 0);
    EXPECT_EQ(db->shuttleOffsetY, 0);
    EXPECT_EQ(db->chartOutlineShown, 0);
    EXPECT_EQ(RotInfo.on, 0) << "the decision re-evaluated: not in DEMO";
    EXPECT_EQ(RotInfo.originX, 0);
    EXPECT_EQ(RotInfo.originY, 0);
    EXPECT_EQ(db->oldEyesChange, 1);
    EXPECT_EQ(WN_CHGetChartAreaDimX(&ChRotWin), 1024);
    // The step grows with the area: 214 here, against the 108 by which the origin moves in x on
    // the 512 area.
    EXPECT_EQ(RotInfo.stepX, 214);
    // The row counts from the top, so height - 20 is 19 rows above the bottom edge, within the
    // span of the rectangle drawn earlier.
    EXPECT_EQ(gf_GetPixel(&ChRotAreaGC, 20, ChRotAreaGC.height - 20), 0xFFFE) << "cleared to the sea colour";
    // The full draw ran; in DEMO it ends with the north arrow (no route,
    // markers or track).
    EXPECT_EQ(REDRAW_GetStatus(), REDRAW_PHASE_SHIP) << "the full draw ran";
}

TEST_F(Redraw, RecordAccessors)
{
    EXPECT_EQ(fe_GetDispModeFromConstDB(), 3);
    EXPECT_EQ(fe_GetPresentationModeFromConstDB(), 2);
    EXPECT_EQ(fe_GetDepthUnitsFromConstDB(), 1);
    int32_t keyLock = 2;
    // The status is read through a pointer in the record: 0 before the pointer is set here, 2 once
    // it points at keyLock.
    EXPECT_EQ(GetKBLock_On3D_Status(db), 0);
    db->keyLockOn3D = &keyLock;
    EXPECT_EQ(GetKBLock_On3D_Status(db), 2);

    db->satellites[0].complete = 5;
    db->satellites[1].satellites[3].snr = 40;
    fe_ResetSatellitesData();
    EXPECT_EQ(db->satellites[0].complete, 0);
    EXPECT_EQ(db->satellites[1].satellites[3].snr, 0);
    // The reset does not leave the two sets alike: the first ends with complete at 0, the second
    // at 1.
    EXPECT_EQ(db->satellites[1].complete, 1);

    char code[32];
    fe_SetChartCode("DEDAZ");
    fe_GetChartCode(code);
    EXPECT_STREQ(code, "DEDAZ");
    fe_SetChartCode("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    fe_GetChartCode(code);
    EXPECT_EQ(std::string(code), "ABCDEFGHIJKLMNOPQRST") << "20 characters and the terminator";
}

TEST_F(Redraw, LayerInfoForTheDescriptions)
{
    // The caller's first word is replaced by 2 or 1 when an overlay is chosen and keeps its 9 when
    // the overlay is off.
    const struct {
        int32_t photo, callerWord, word0;
    } cases[] = {{PC_PHOTO_LAND, 9, 2}, {PC_PHOTO_FULL, 9, 1} /* no aerial photo for the view */,
                 {PC_PHOTO_OFF, 9, 9}};
    for (const auto& c : cases) {
        pc_SetInt(db->settings, PC_PHOTO_OVERLAY, c.photo);
        uint8_t info[16] = {};
        std::memcpy(info, &c.callerWord, 4);
        ASSERT_EQ(fe_xp_FillPLTKLayerInfo(info), KTX_SUCCESS);
        int32_t word0 = 0, unit = 0, mode = 0;
        // The fields are copied out of the byte buffer, which need not be aligned for int32_t.
        std::memcpy(&word0, info, 4);
        std::memcpy(&unit, info + 8, 4);
        std::memcpy(&mode, info + 12, 4);
        EXPECT_EQ(word0, c.word0) << c.photo;
        EXPECT_EQ(info[4], 10);
        EXPECT_EQ(info[5], 5);
        EXPECT_EQ(unit, 1);
        EXPECT_EQ(mode, 3);
    }
}

} // namespace
