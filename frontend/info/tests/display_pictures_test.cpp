// The display settings' windows as the screen shows them, compared with
// their reference pictures: the outdoor display setup on each row and
// under a warning, its chart details under each preset, the display setup
// with safety depth in metres and fathoms, the light-sector chart details
// and the 3D display setup with its preview.
#include "frontend/info/tests/display_fixture.h"

#include "frontend/core/fe_alarms.h"

#include <string>

namespace {

using namespace fe_display;

// Screen gathers whichever windows are open and compares them with a reference picture, so one
// helper serves each page. The outdoor pages are driven by key presses, while the others are
// opened by their own functions and moved with Direct.
class DisplayPictures : public DisplayTest {
protected:
    // The screen with every shown window of the menu and the display pages.
    void Screen(const std::string& name)
    {
        std::vector<WD*> shown;
        for (WD* w : {&MainMenuWD, &LVXSetupDisplayMainWD, &SetupDisplayMainWD, &Setup_3D_DisplayMainWD,
                      &SetupHelpMainWD, &Setup_3D_DisplayPreviewWD, &LVXChartDetailsWD, &ChartDetailsWD}) {
            if (Shown(*w)) {
                shown.push_back(w);
            }
        }
        // The warning window joins the list only while a modal warning is up, and then as its last
        // entry.
        if (fe_GetShownModalWarning() != FE_ALARM_NONE) {
            shown.push_back(&AlarmWD);
        }
        ASSERT_NO_FATAL_FAILURE(PictureOf(name, shown));
    }
    // Calls a page's move function without going through the key dispatch. The direction travels
    // in db->optEvent, and only a fatal status fails.
    void Direct(int32_t direction, KtxStatus (*move)(FrontEndDBase*, FeOptEvent*))
    {
        db->optEvent.direction = direction;
        ASSERT_FALSE(ktx_IsFatal(move(db, &db->optEvent)));
    }
};

TEST_F(DisplayPictures, TheOutdoorDisplaySetupOnEachRowAndUnderAWarning)
{
    // Stored before the page opens, so that it shows them. The full photo overlay is also what
    // makes the rotation row raise warning 70 further down.
    pc_SetInt(db->settings, PC_OWN_SHIP_ICON, 1);
    pc_SetInt(db->settings, PC_PHOTO_OVERLAY, PC_PHOTO_FULL);
    ASSERT_NO_FATAL_FAILURE(OpenOutdoorDisplay());
    // The sixth Down, after the picture of row 5, wraps back to row 0.
    for (int32_t row = 0; row < 6; ++row) {
        ASSERT_NO_FATAL_FAILURE(Screen("display_outdoor_row" + std::to_string(row)));
        ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    }
    // Two steps from row 0 reach row 2, the rotation, where Right is refused because photos are
    // on.
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    ASSERT_NO_FATAL_FAILURE(ExpectWarning(70));
    ASSERT_NO_FATAL_FAILURE(Screen("display_outdoor_warning70"));
    EXPECT_EQ(WarningKey(FE_KEY_PAGE), FE_KEY_CONSUMED);
    // The dismissed warning goes only with the alarm manager's next pass, which WarningShown runs.
    EXPECT_FALSE(WarningShown());
}

TEST_F(DisplayPictures, TheOutdoorChartDetailsUnderEachPreset)
{
    // The settings indices of "Elevation Peaks", "Ski Trails" and "Chart Boundaries". They are not
    // table rows: index 12 stands on row 3.
    for (int32_t index : {21, 22, 12}) {
        pc_SetInt(db->settings, PC_CHART_DETAILS + 4 * static_cast<size_t>(index), 1);
    }
    ASSERT_NO_FATAL_FAILURE(OpenOutdoorDisplay(3));
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    ASSERT_NO_FATAL_FAILURE(Screen("chart_details_ski"));
    // The fixture stores preset 0, "Ski", so Left wraps to 2, "All", and the next Left arrives at
    // 1, "User".
    ASSERT_NO_FATAL_FAILURE(Press(kLeftKey));
    ASSERT_NO_FATAL_FAILURE(Screen("chart_details_all"));
    ASSERT_NO_FATAL_FAILURE(Press(kLeftKey));
    // The table can be entered only under "User". This Down gives it the focus on row 0, and the
    // three that follow reach row 3, "Chart Boundaries".
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    for (int32_t i = 0; i < 3; ++i) {
        ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    }
    ASSERT_NO_FATAL_FAILURE(Screen("chart_details_user"));
}

TEST_F(DisplayPictures, TheDisplaySetupWithSafetyDepthInMetresAndFathoms)
{
    pc_SetInt(db->settings, PC_DISPLAY_MODE, 3);
    pc_SetInt(db->settings, PC_OWN_SHIP_ICON, 2);
    // Both positions are single bytes of the settings page, hence the plain assignment instead of
    // pc_SetInt.
    db->settings[PC_SAFETY_POSITION] = 2;
    db->settings[PC_DEPTH_CONTOUR_POSITION] = 0;
    for (auto [unit, name] : {std::pair{1, "display_safety_metres"}, std::pair{3, "display_safety_fathoms"}}) {
        pc_SetInt(db->settings, PC_DEPTH_UNIT, unit);
        ASSERT_EQ(fe_OpenSetupDisplayMainWin(db), KTX_SUCCESS);
        ASSERT_EQ(fe_SetFocusSetupDisplayMainWin(db), KTX_SUCCESS);
        ASSERT_NO_FATAL_FAILURE(Direct(kDown, fe_MoveOptOnSetupDisplayMainWin));
        ASSERT_NO_FATAL_FAILURE(Screen(name));
        // Closed in each round, so that the next one opens the window with the other depth unit
        // already stored.
        ASSERT_EQ(fe_CloseSetupDisplayMainWin(db), KTX_SUCCESS);
    }
}

TEST_F(DisplayPictures, TheLightSectorChartDetailsWithAuto)
{
    pc_SetInt(db->settings, PC_CHART_DETAILS_SELECTION, 1);
    pc_SetInt(db->settings, PC_LIGHT_SECTOR_DETAIL, 3);
    for (int32_t row : {0, 2, 12, 19}) {
        pc_SetInt(db->settings, PC_CHART_DETAILS + 4 * static_cast<size_t>(row), 1);
    }
    ASSERT_EQ(fe_OpenChartDetailsWin(db), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Screen("chart_details_light_sectors"));
    ASSERT_NO_FATAL_FAILURE(Direct(kDown, fe_MoveOptOnChartDetailsWin));
    for (int32_t i = 0; i < 3; ++i) {
        ASSERT_NO_FATAL_FAILURE(Direct(kDown, fe_MoveOptOnChartDetailsWin));
    }
    // Four moves down in all must end on this row; the check keeps the second picture from being
    // taken on another one.
    ASSERT_EQ(iglChartDetailsUpDownNdx, kLightSectorRow);
    ASSERT_NO_FATAL_FAILURE(Screen("chart_details_light_sectors_auto"));
}

TEST_F(DisplayPictures, The3DDisplaySetupWithItsPreview)
{
    // Both states are mixed, so that the picture shows switches that are on as well as one that is
    // off.
    pc_SetInt(db->settings, PC_3D_PEAKS, PCONST_ON);
    pc_SetInt(db->settings, PC_3D_HEIGHTS, PCONST_OFF);
    pc_SetInt(db->settings, PC_3D_HUTS, PCONST_ON);
    fe_PCONST_Set3DTextureMode(db->settings, 1);
    ASSERT_EQ(fe_OpenSetup_3D_DisplayMainWin(db), KTX_SUCCESS);
    ASSERT_EQ(fe_SetFocusSetup_3D_DisplayMainWin(db), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Screen("setup_3d_display"));
    // The preview goes with the setup main window, not with the page.
    ASSERT_EQ(fe_CloseSetup_3D_DisplayMainWin(db), KTX_SUCCESS);
    ASSERT_EQ(fe_OpenSetup_3D_DisplayPreviewWin(db), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Screen("setup_3d_preview"));
}

} // namespace
