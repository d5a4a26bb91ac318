// Opening the navigation page: the calibration choice from the settings.
#include "frontend/info/fe_setup_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_settings.h"

using namespace fe_setup;

// Reads the stored calibration word once, turns it into a list choice, and sets that choice and
// clears the row selection before the page is opened, so the window comes up showing the stored
// state.
KtxStatus fe_OpenSetupNavigationMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const int32_t choice = choiceOf(pc_GetInt(db->settings, PC_CALIBRATION));
    return fe_Chain([=] { return setChoice(&SetupNavigationMainWD, kCalibrationChoice, choice); },
                    [] { return selectRows(&SetupNavigationMainWD, false); },
                    [] { return openPage(&SetupNavigationMainWD, SetupNavigationMainInfo); });
}
