// Fixture of the display settings' tests: the setup windows' sandbox with
// the display setups' state, the warnings raised and answered through the
// modal-warning key coding, and the frames the marine window build makes
// (the display setup with safety depth and its chart details) built here.
#pragma once

#include "frontend/info/tests/setup_fixture.h"

#include "frontend/info/fe_displaysetup_internal.h"

#include "frontend/core/fe_alarm_calls.h"
#include "frontend/core/fe_keys.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_shutdown.h"
#include "frontend/features/fe_goto_windows.h"

class DisplayTest : public SetupTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetupTest::SetUp());
        pc_SetInt(db->settings, PC_ELEVATION_CONTOURS, 1);
        pc_SetInt(db->settings, PC_PHOTO_OVERLAY, PC_PHOTO_OFF);
        pc_SetInt(db->settings, PC_CHART_ROTATION, PCONST_OFF);
        pc_SetInt(db->settings, PC_OVER_ZOOM, PCONST_OFF);
        pc_SetInt(db->settings, PC_OWN_SHIP_ICON, 0);
        pc_SetInt(db->settings, PC_CHART_DETAILS_SELECTION, 0);
        for (int32_t i = 0; i < PC_CHART_DETAIL_COUNT; ++i) {
            pc_SetInt(db->settings, PC_CHART_DETAILS + 4 * static_cast<size_t>(i), 0);
        }
        db->chartSettingsChanged = 0;
        db->oldEyesChange = 1;
        // The display setup with safety depth and its chart details, as the
        // marine edition's window build makes them.
        ASSERT_EQ(WN_WinCreate(&ChartDetailsWD, &ChartDetailsWinInitInfo), KTX_SUCCESS);
        ASSERT_EQ(WN_WinInit(&SetupDisplayMainWD, &SetupDisplayMainWinInitInfo), KTX_SUCCESS);
        fe_display::iglLVXPhotoOverlayDirection = fe_setup::kRight;
    }

    // A raised warning shown by a pass of the alarm manager.
    static void ExpectWarning(int32_t warning)
    {
        ASSERT_TRUE(Pending(warning)) << "warning " << warning << " raised";
        ASSERT_EQ(fe_AlarmManager(), KTX_SUCCESS);
        ASSERT_EQ(fe_GetShownModalWarning(), warning);
    }
    // A key of the shown warning through the modal-warning key coding.
    KtxStatus WarningKey(int32_t key, int32_t state = FE_KEY_PRESSED)
    {
        const FeKeyEvent event{key, state, 0, state == FE_KEY_PRESSED ? 1 : 0};
        int32_t out = -1;
        return fe_KeyCodingForModalWarning(&event, db, &out);
    }
    // After the alarm manager's next pass, which takes a dismissed warning off.
    static bool WarningShown()
    {
        EXPECT_EQ(fe_AlarmManager(), KTX_SUCCESS);
        return fe_GetShownModalWarning() != FE_ALARM_NONE;
    }
    static bool AnyPending()
    {
        for (int32_t warning : {70, 71, 72, 73, 74, 91, 92, 93}) {
            if (Pending(warning)) {
                return true;
            }
        }
        return false;
    }

    static int32_t Entry(const ScrollList& list) { return fe_display::entryOf(list); }
    static int32_t Lvx(int32_t choice) { return Choice(&LVXSetupDisplayMainWD, choice); }
    static int32_t LvxRow() { return fe_display::currentFlag(fe_display::LVXSetupDisplayRowFlags, 6); }

    // The outdoor display setup opened from row 1, on one of its rows.
    void OpenOutdoorDisplay(int32_t row = 0)
    {
        ASSERT_NO_FATAL_FAILURE(OpenPage(FE_SETUP_ROW_DISPLAY, FE_DIALOG_SETUP_DISPLAY));
        ASSERT_TRUE(Shown(LVXSetupDisplayMainWD));
        for (int32_t i = 0; i < row; ++i) {
            ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
        }
        ASSERT_EQ(LvxRow(), row);
        Backups();
        db->redrawRequestBits = 0;
    }
};
