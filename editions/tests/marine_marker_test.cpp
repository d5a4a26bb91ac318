// The marine markers: "Goto" in the current markers list makes the marker
// the goto target (the route's second point, with the marker property);
// a single marker waits for the marker stage of
// a pending chart redraw and is drawn by it once.
#include "frontend/features/tests/spot_fixture.h"

#include "frontend/features/fe_goto_windows.h"
#include "frontend/features/fe_marker.h"
#include "frontend/features/fe_marker_internal.h"
#include "frontend/features/fe_markermenu.h"

#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_settings.h"
#include "frontend/info/fe_gotoconfirm.h"
#include "frontend/info/fe_mainmenu.h"

#include "platform/sys_flash.h"

#include <gtest/gtest.h>

namespace {

class MarineMarkers : public SpotTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SpotTest::SetUp());
        ASSERT_EQ(sys_FlashInit(), KTX_SUCCESS);
        ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_BKP_SEM, "BKP_SEM", 1), KTX_SUCCESS);
        ASSERT_EQ(WN_WinCreate(&MarkerCurrentListWD, &MarkerCurrentListInfo), KTX_SUCCESS);
    }
    void TearDown() override
    {
        fe_CloseGotoConfirmWin(db);
        fe_CloseMainMenuWin(db);
        fe_CloseMarkerCurrentListWin(db);
        REDRAW_SetFinished();
        SpotTest::TearDown();
    }
    // The current markers list reached from the main menu, as a user does.
    void IntoCurrentList()
    {
        ASSERT_EQ(fe_OpenMainMenuWin(db), KTX_SUCCESS);
        db->optEvent.dialogId = 3;
        ASSERT_EQ(Move(fe_MoveOptOnMenuWin, 3), KTX_SUCCESS);  // left from "Info"
        ASSERT_EQ(fe_GetCurrMainMenuItem(), FE_MENU_MARKERS);
        ASSERT_EQ(Move(fe_MoveOptOnMenuWin, 2), KTX_SUCCESS);
        ASSERT_EQ(fe_SelectOptOnMarkerMenuWin(db, &db->optEvent), KTX_SUCCESS);
        ASSERT_EQ(fe_SelectOptOnMarkerSubMenuWin(db, &db->optEvent), KTX_SUCCESS);
        ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_MARKER_CURRENT);
    }
};

TEST_F(MarineMarkers, GotoFromTheListMakesTheMarkerTheTarget)
{
    const uint32_t buoy = Marker(150, 90, "BUOY", 2);
    Marker(60, 200, "WRECK", 3);
    CursorAt(30, 40);
    db->status = FE_ST_DIALOG;
    db->previousStatus = FE_ST_NAV;
    ASSERT_NO_FATAL_FAILURE(IntoCurrentList());
    ASSERT_EQ(fe_MarkerOfCurrentListRow(db, 0), buoy);
    ASSERT_EQ(fe_SelectOptOnMarkerCurrentListWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnGotoConfirmWin(db, &db->optEvent), KTX_SUCCESS);
    Sync();

    const std::vector<NvMeterPos> route = Route();
    ASSERT_EQ(route.size(), 2u) << "the ship, then the marker";
    EXPECT_EQ(route[0], At(kShipX, kShipY));
    EXPECT_EQ(route[1], At(150, 90));
    uint8_t kind = 0;
    uint16_t attributes = 0;
    ASSERT_EQ(rtm_SHSI_GetProperties(RoutePage(), 1, &kind, &attributes), KTX_SUCCESS);
    EXPECT_EQ(kind, FE_WPT_ON_MARKER);
    EXPECT_EQ(IndexOf(db->targetPoint), 1);
    // The goto leaves the menu for PLAN, its cursor on its target.
    EXPECT_EQ(db->status, FE_ST_PLAN);
    EXPECT_EQ(db->navigationMode, FE_TARGET_ACTIVE);
    EXPECT_EQ(fe_markerinfo::recent(Info(), 0), buoy) << "the newest visited marker";
    EXPECT_FALSE(Shown(MainMenuWD));
}

TEST_F(MarineMarkers, AMarkerInsertedBeforeTheMarkerStageIsDrawnOnceByIt)
{
    const std::vector<uint32_t> bare = Area();
    const uint32_t marker = Marker(100, 100, "FISH", 1);
    REDRAW_SetPending();
    REDRAW_SetStatus(REDRAW_PHASE_ROUTE);
    ASSERT_EQ(REDRAW_PHASE_ROUTE, 13);
    ASSERT_EQ(fe_SUB_DrawMarker(db, marker), KTX_SUCCESS);
    EXPECT_EQ(Changed(bare, 0, 0, 511, 511), 0) << "left to the marker stage";
    REDRAW_SetStatus(REDRAW_PHASE_MARKERS);
    ASSERT_EQ(fe_RedrawMarkers(db), KTX_SUCCESS);
    EXPECT_GT(Changed(bare, 0, 0, 511, 511), 40) << "drawn once: the exclusive or did not take it off again";
    // From the marker stage on, a single marker is drawn at once.
    const std::vector<uint32_t> one = Area();
    const uint32_t second = Marker(200, 100, "ANCHOR", 2);
    ASSERT_EQ(fe_SUB_DrawMarker(db, second), KTX_SUCCESS);
    EXPECT_GT(Changed(one, 0, 0, 511, 511), 40);
}

} // namespace
