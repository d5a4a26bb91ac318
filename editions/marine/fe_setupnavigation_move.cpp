// The move key of the marine navigation page: up and down between the
// calibration and the anchor-alarm rows with wrap; left and right switch
// the calibration or step the anchor radius, which without a fix falls
// back to "Off".
#include "editions/marine/fe_setupmarine.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_setup_internal.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/features/fe_goto_windows.h"

namespace {

using namespace fe_setup;

constexpr int32_t kRadiusOff = 0;

KtxStatus stepRadius(FrontEndDBase* db, int32_t direction)
{
    WD* page = &SetupNavigationMainWD;
    ScrollList* radii = &SetupNavigationScrollList;
    const KtxStatus moved = direction == kLeft ? WN_SLKbdLeft(page, kAnchorArea, radii, &scrfull)
                                               : WN_SLKbdRight(page, kAnchorArea, radii, &scrfull);
    if (ktx_IsFatal(moved)) {
        return moved;
    }
    int32_t entry = kRadiusOff;
    WN_SLGetElem(radii, &entry);
    const KtxStatus set = fe_SetAnchorInfo(db, entry);
    if (set == FE_ANCHOR_NO_FIX) {
        // The front end shows warning 34 and leaves the alarm off.
        return WN_SLSetElem(page, kAnchorArea, kRadiusOff, radii, &scrfull);
    }
    if (!ktx_IsFatal(set)) {
        db->chartSettingsChanged = 1;
    }
    return set;
}

} // namespace

KtxStatus fe_MoveOptOnSetupNavigationMainWin(FrontEndDBase* db, FeOptEvent* option)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    switch (option->direction) {
    case kUp:
    case kDown:
        // Two rows: either key goes to the other one.
        option->itemIndex = option->itemIndex == 0 ? kNavigationRowAnchor : 0;
        return setRow(&SetupNavigationMainWD, option->itemIndex);
    case kLeft:
    case kRight:
        return option->itemIndex == 0 ? toggleCalibration(db) : stepRadius(db, option->direction);
    default:
        return KTX_SUCCESS;
    }
}
