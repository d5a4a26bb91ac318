// Opening the marine navigation page: the calibration choice from the
// settings and the anchor-alarm radius list, in metres for metric distance
// units and in feet for the others, on the current radius.
#include "editions/marine/fe_setupmarine.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_setup_internal.h"

#include "frontend/core/fe_settings.h"

namespace {

using namespace fe_setup;

constexpr int32_t kMetric = 4;
constexpr int32_t kRadii[kAnchorEntries] = {0, 15, 30, 50};
constexpr int32_t kItemWidth = 47, kItemHeight = 17;

// The entry of the front end's radius; another radius is "Off".
int32_t radiusEntry(const FrontEndDBase* db)
{
    const int32_t radius = static_cast<uint8_t>(db->anchorRadius);
    for (int32_t entry = 0; entry < kAnchorEntries; ++entry) {
        if (kRadii[entry] == radius) {
            return entry;
        }
    }
    return 0;
}

} // namespace

const int32_t fe_setup::SetupNavigationMtLangArray[kAnchorEntries] = {47, 438, 439, 440};   // Off, 15m, 30m, 50m
const int32_t fe_setup::SetupNavigationFtLangArray[kAnchorEntries] = {47, 441, 442, 443};   // Off, 50ft, 100ft, 165ft

ScrollList fe_setup::SetupNavigationScrollList = {
    kAnchorEntries, 2, 0, 0, {kFont, 1, 1, {0, 0}, 0}, kWhite, kNavy, kNavy, kYellow, 0, kItemWidth, kItemHeight,
    SetupNavigationFtLangArray, 1};

KtxStatus fe_OpenSetupNavigationMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    WD* page = &SetupNavigationMainWD;
    ScrollList* radii = &SetupNavigationScrollList;
    db->optEvent.itemIndex = 0;
    const int32_t calibration = choiceOf(pc_GetInt(db->settings, PC_CALIBRATION));
    // The ship's distance unit, whatever the chart mode.
    radii->items = pc_GetInt(db->settings, PC_DISTANCE_UNIT_A) == kMetric ? SetupNavigationMtLangArray
                                                                           : SetupNavigationFtLangArray;
    radii->first = 0;
    radii->selected = 0;
    const int32_t entry = radiusEntry(db);
    // Opening the page draws its widgets afresh: the radius list is printed
    // into its draw area after it.
    const WnInit* place = SetupNavigationMainInfo.windowInit;
    return fe_Chain([=] { return setRow(page, 0); }, [=] { return setChoice(page, kCalibrationChoice, calibration); },
                    [=] { return selectRows(page, false); }, [=] { return openAt(page, place->x, place->y); },
                    [=] { return WN_SLPrintStrs(page, kAnchorArea, radii, &scrfull); },
                    [=] { return WN_SLSetElem(page, kAnchorArea, entry, radii, &scrfull); },
                    [=] { return WN_WinRefresh(page, 1, &scrfull); },
                    [=] { return fe_OpenSetupHelpMainWin(place->x, place->y - kSetupHelpHeight); });
}
