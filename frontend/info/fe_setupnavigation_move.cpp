// The move key of the navigation page: its one row stays; left and right
// switch the calibration while the event's row word is 0.
#include "frontend/info/fe_setup_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/features/fe_goto_windows.h"

using namespace fe_setup;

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
    case kRight:
        return option->itemIndex == 0 ? toggleCalibration(db) : KTX_SUCCESS;
    default:
        return KTX_SUCCESS;
    }
}
