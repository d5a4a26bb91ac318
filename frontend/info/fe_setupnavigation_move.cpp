// The move key of the navigation page: its one row stays; left and right
// switch the calibration while the event's row word is 0.
#include "frontend/info/fe_setup_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/features/fe_goto_windows.h"

namespace {

using namespace fe_setup;

constexpr int32_t kCalibration = 0;

} // namespace

KtxStatus fe_MoveOptOnSetupNavigationMainWin(FrontEndDBase* db, FeOptEvent* option)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    switch (option->direction) {
    case kUp:
    case kDown:
        return setRow(&SetupNavigationMainWD, 0);
    case kLeft:
    case kRight: {
        if (option->itemIndex != 0) {
            return KTX_SUCCESS;
        }
        int32_t choice = choiceAt(&SetupNavigationMainWD, kCalibration) == kChoiceOn ? kChoiceOff : kChoiceOn;
        const KtxStatus shown = setChoice(&SetupNavigationMainWD, kCalibration, choice);
        if (ktx_IsFatal(shown)) {
            return shown;
        }
        db->chartSettingsChanged = 1;
        return fe_SetCalibration(db, &choice);
    }
    default:
        return KTX_SUCCESS;
    }
}
