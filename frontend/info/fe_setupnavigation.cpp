// The navigation page (dialog 60): its focus, its leave (no backup from this
// page: the calibration stores the settings itself), its closing and the
// calibration's switch.
#include "frontend/info/fe_setup_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/features/fe_goto_windows.h"

using namespace fe_setup;

// Runs the navigation page, whose single setting is the calibration. The switch takes its present
// state from the choice on the page, shows the opposite, and only then marks the settings as
// changed and applies the value, so a fatal error in showing it changes nothing else. Leaving
// closes the page with its help bar and returns to the main window.
KtxStatus fe_setup::toggleCalibration(FrontEndDBase* db)
{
    int32_t choice = choiceAt(&SetupNavigationMainWD, kCalibrationChoice) == kChoiceOn ? kChoiceOff : kChoiceOn;
    const KtxStatus shown = setChoice(&SetupNavigationMainWD, kCalibrationChoice, choice);
    if (ktx_IsFatal(shown)) {
        return shown;
    }
    db->chartSettingsChanged = 1;
    return fe_SetCalibration(db, &choice);
}

KtxStatus fe_SetFocusSetupNavigationMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    db->optEvent.dialogId = FE_DIALOG_SETUP_NAVIGATION;
    // The page has a single row, so item and highlight both start at 0.
    db->optEvent.itemIndex = 0;
    return highlightRow(&SetupNavigationMainWD, 0);
}

KtxStatus fe_CloseSetupNavigationMainWin()
{
    return fe_Chain([] { return selectRows(&SetupNavigationMainWD, false); },
                    [] { return closeIfShown(&SetupHelpMainWD); },
                    [] { return closeIfShown(&SetupNavigationMainWD); });
}

KtxStatus fe_LeaveOptOnSetupNavigationMainWin(FrontEndDBase* db, FeOptEvent*)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    db->optEvent.dialogId = FE_DIALOG_SETUP_MAIN;
    return fe_Chain([] { return fe_CloseSetupNavigationMainWin(); }, [db] { return fe_ReturnToSetupMainWin(db); });
}

KtxStatus fe_SelectOptOnSetupNavigationMainWin(FrontEndDBase* db, FeOptEvent* option)
{
    // Selecting means leaving on this page; the null check of db is done there.
    return fe_LeaveOptOnSetupNavigationMainWin(db, option);
}
