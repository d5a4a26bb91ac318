// The pictures of the markers and the spot windows: the eight symbols on
// the chart in both sizes, the marker window with the focus on the symbol
// and on the name, and the marker, navaid and live tide spot windows.
#include "frontend/features/tests/spot_fixture.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_merge.h"
#include "frontend/core/fe_windows.h"
#include "frontend/core/tests/chart_picture.h"
#include "frontend/tests/reference_compare.h"

namespace {

class MarkerPictures : public SpotTest {
protected:
    static std::string ReferenceDir() { return std::string(K5_TEST_SOURCE_DIR) + "/../features/tests/reference"; }
    // The screen with the chart and the markers composed under the windows.
    void Picture(const std::string& name, std::initializer_list<WD*> windows)
    {
        fe_TestDrawPublicChart();
        ASSERT_EQ(fe_ClearChartRotateWin(&scrfull, 0xFFFE), KTX_SUCCESS);
        ASSERT_EQ(fe_DrawRoute(db, 0), KTX_SUCCESS);
        ASSERT_EQ(fe_RedrawMarkers(db), KTX_SUCCESS);
        ChShuttle shuttle{0, 0, 240, 320, {0, 0}, 0};
        ASSERT_FALSE(ktx_IsFatal(WN_CHSetShuttle(&ChRotWin, &shuttle, &scrfull)));
        ASSERT_EQ(fe_RefreshChartLayoutWin(&scrfull), KTX_SUCCESS);
        for (WD* window : windows) {
            if (Shown(*window)) {
                ASSERT_EQ(fe_RefreshWindow(window), KTX_SUCCESS);
            }
        }
        fe_CompareWithReference(FrameBuffer(), ReferenceDir(), "marker-picture-failures", name);
    }
    // The eight symbols in two columns; halved positions for the large
    // display, which doubles the chart's pixels.
    void EightMarkers(int32_t scale = 1)
    {
        static const char* const kNames[] = {"HOME", "FLAG", "SUMMIT", "STAR", "RING", "SQUARE", "DIAMOND", "CROSS"};
        for (int32_t s = 0; s < FE_MARKER_SYMBOLS; ++s) {
            Marker((40 + 110 * (s % 2)) / scale, (250 - 34 * (s / 2)) / scale, kNames[s], s);
        }
    }
};

TEST_F(MarkerPictures, TheEightSymbolsInBothSizes)
{
    EightMarkers();
    db->chartRange = 32.0;
    ASSERT_NO_FATAL_FAILURE(Picture("markers_small", {}));
    // From range 64 the names are left out.
    db->chartRange = 64.0;
    ASSERT_NO_FATAL_FAILURE(Picture("markers_no_names", {}));
    ASSERT_NO_FATAL_FAILURE(Reset());
    EightMarkers(2);
    db->chartRange = 32.0;
    pc_SetInt(db->settings, PC_OLD_EYES, 2);
    // The test chart has no doubled drawing: over its black the
    // exclusive-or ink shows as itself (green).
    ASSERT_NO_FATAL_FAILURE(Picture("markers_large", {}));
}

TEST_F(MarkerPictures, TheMarkerWindowWithTheFocusOnTheSymbolAndOnTheName)
{
    db->chartRange = 32.0;
    Marker(60, 250, "HOME", 0);
    Cursor(120, 150);
    db->status = FE_ST_PLAN;
    db->optEvent.dialogId = FE_DIALOG_NEW_MARKER;
    ASSERT_EQ(fe_ProcessNewMarkerEvent(db), KTX_SUCCESS);
    db->previousStatus = FE_ST_PLAN;
    db->status = FE_ST_DIALOG;
    ASSERT_NO_FATAL_FAILURE(Picture("marker_window_symbol", {&HelpSetMarkWinWD, &MarkerWD}));
    db->optEvent.direction = 4;
    ASSERT_EQ(fe_ProcessMarkerMoveOptEvent(db), KTX_SUCCESS);
    db->optEvent.direction = 4;
    ASSERT_EQ(fe_ProcessMarkerMoveOptEvent(db), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("marker_window_name", {&HelpSetMarkWinWD, &MarkerWD}));
}

TEST_F(MarkerPictures, TheSpotWindows)
{
    db->chartRange = 32.0;
    EightMarkers();
    Cursor(150, 216);
    ASSERT_EQ(fe_SearchingForItems(db), KTX_SUCCESS);
    ASSERT_EQ(db->spotSearchKind, FE_SPOT_MARKER);
    ASSERT_NO_FATAL_FAILURE(Picture("spot_marker", {&MarkSpotWD}));

    ASSERT_NO_FATAL_FAILURE(Reset());
    Object(100, 100, "PORT ENTRY BUOY");
    Cursor(102, 104);
    ASSERT_EQ(fe_SearchingForItems(db), KTX_SUCCESS);
    ASSERT_EQ(db->spotSearchKind, FE_SPOT_NAVAID);
    ASSERT_NO_FATAL_FAILURE(Picture("spot_navaid", {&NavaidRoadWD}));

    ASSERT_NO_FATAL_FAILURE(Reset());
    db->chartMode = 2;
    db->gpsDate = 180626.0;
    Tide(100, 180, 1.7, 2.4, 0.2);
    Cursor(110, 190);
    ASSERT_EQ(fe_SearchingForItems(db), KTX_SUCCESS);
    ASSERT_EQ(db->spotSearchKind, FE_SPOT_TIDE);
    ASSERT_NO_FATAL_FAILURE(Picture("spot_tide", {&DynamicTCSpotWD}));

    ASSERT_NO_FATAL_FAILURE(Reset());
    db->chartMode = 2;
    db->gpsDate = 180626.0;
    Current(100, 180, 350.0, 2.3, 3);
    RotInfo.on = 1;
    RotInfo.angle = 20.0;
    Cursor(110, 190);
    ASSERT_EQ(fe_SearchingForItems(db), KTX_SUCCESS);
    ASSERT_EQ(db->spotSearchKind, FE_SPOT_CURRENT);
    RotInfo.on = 0;
    RotInfo.angle = 0.0;
    ASSERT_NO_FATAL_FAILURE(Picture("spot_current", {&DynamicTCSpotWD}));
}

} // namespace
