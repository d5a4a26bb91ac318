// The outdoor display setup (dialog 58): its state, opening with the
// settings, its focus, closing and leave; the rotation choice applied.
#include "frontend/info/fe_displaysetup_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_settings.h"
#include "frontend/features/fe_goto_windows.h"

namespace fe_display {

// Keeps the state of the outdoor display setup and runs its life from opening to leaving. Opening
// turns the stored settings into list entries and choices and draws them with no row selected;
// setting the focus then selects the contours row. The row flags say which row is current, and the
// array hands them to the helpers by row number. Contours are stored as words with a numbering of
// their own, so they pass through contourEntry and contourWord, while photos are stored as the
// entry itself.
int32_t bglLVXSetupDisplayTxFirst = 1, bglLVXSetupDisplayTxSecond = 0, bglLVXSetupDisplayTxThird = 0,
        bglLVXSetupDisplayTxFourth = 0, bglLVXSetupDisplayTxFifth = 0, bglLVXSetupDisplayTxSixth = 0;
int32_t* const LVXSetupDisplayRowFlags[kLvxRows] = {
    &bglLVXSetupDisplayTxFirst,  &bglLVXSetupDisplayTxSecond, &bglLVXSetupDisplayTxThird,
    &bglLVXSetupDisplayTxFourth, &bglLVXSetupDisplayTxFifth,  &bglLVXSetupDisplayTxSixth};
// Holds the direction of a photo step refused because the chart rotates; once the warning is
// confirmed, the same step is repeated with it.
int32_t iglLVXPhotoOverlayDirection = kRight;

namespace {

// The order fixes the entry numbers, so it must stay in step with the kContours constants; for
// photos the entry is also what gets stored.
constexpr int32_t kContourTexts[] = {755, 754, 47};   // "Stat", "Dyn", "Off"
constexpr int32_t kPhotoTexts[] = {517, 518, 47};     // "Land", "Full", "Off"
constexpr int32_t kValueWidth = 81;

} // namespace

ScrollList LVXSetupDisplayMainElevationContoursScrollList = valueList(kContourTexts, 3, kValueWidth);
ScrollList LVXSetupDisplayMainPhotoOverlayScrollList = valueList(kPhotoTexts, 3, kValueWidth);

} // namespace fe_display

using namespace fe_display;

namespace {

// The position matches the 0, 140 in the window's descriptor; the help window goes 32 above it, at
// 108.
constexpr int32_t kX = 0, kY = 140;
constexpr int32_t kHelpY = 108;
constexpr int32_t kContoursStaticWord = 1, kContoursDynamicWord = 2, kContoursOffWord = 0;

WD* page() { return &LVXSetupDisplayMainWD; }

// An unknown word counts as Off: a stored 7 shows Off, while 2 shows the dynamic entry.
int32_t contourEntry(int32_t word)
{
    switch (word) {
    case kContoursStaticWord: return kContoursStatic;
    case kContoursDynamicWord: return kContoursDynamic;
    default: return kContoursOff;
    }
}

KtxStatus selectRow(int32_t row, bool on) { return WN_TXSelect(page(), row, on ? 1 : 0, &scrfull); }

KtxStatus deselectAll() { return deselectLists(page(), kLvxRows); }

} // namespace

int32_t fe_display::contourWord(int32_t entry)
{
    switch (entry) {
    case kContoursStatic: return kContoursStaticWord;
    case kContoursDynamic: return kContoursDynamicWord;
    default: return kContoursOffWord;
    }
}

// The warnings' answers use this too, so the page's choice and the chart's rotation change
// together.
KtxStatus fe_display::applyLvxRotation(FrontEndDBase* db, int32_t choice)
{
    return fe_Chain([=] { return setChoice(page(), kLvxRotationChoice, choice); },
                    [=] { return fe_SetChartRot(db, choice); });
}

KtxStatus fe_OpenLVXSetupDisplayMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const uint8_t* pc = db->settings;
    const int32_t contours = contourEntry(pc_GetInt(pc, PC_ELEVATION_CONTOURS));
    const int32_t photos = pc_GetInt(pc, PC_PHOTO_OVERLAY);
    // Only PCONST_OFF shows as Off; another stored value shows as On, here and for over-zoom.
    const int32_t rotation = pc_GetInt(pc, PC_CHART_ROTATION) == PCONST_OFF ? kChoiceOff : kChoiceOn;
    const int32_t overZoom = pc_GetInt(pc, PC_OVER_ZOOM) == PCONST_OFF ? kChoiceOff : kChoiceOn;
    const int32_t icon = pc_GetInt(pc, PC_OWN_SHIP_ICON);
    setFlag(LVXSetupDisplayRowFlags, kLvxRows, kLvxRowContours);
    return fe_Chain(
        [] { return openAt(page(), kX, kY); }, [] { return WN_WinRefresh(page(), 0, &scrfull); },
        [] { return deselectAll(); },
        [=] { return showEntry(page(), kLvxContoursArea, &LVXSetupDisplayMainElevationContoursScrollList, contours); },
        [=] { return showEntry(page(), kLvxPhotosArea, &LVXSetupDisplayMainPhotoOverlayScrollList, photos); },
        [=] { return setChoice(page(), kLvxRotationChoice, rotation); },
        [=] { return setChoice(page(), kLvxOverZoomChoice, overZoom); }, [=] { return drawIcons(page(), kLvxIconArea, icon); },
        [] { return WN_WinRefresh(page(), 1, &scrfull); }, [] { return fe_OpenSetupHelpMainWin(kX, kHelpY); });
}

KtxStatus fe_SetFocusLVXSetupDisplayMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // Clearing the mark here makes chartSettingsChanged tell of changes made after the page took
    // the focus.
    db->chartSettingsChanged = 0;
    db->optEvent.dialogId = FE_DIALOG_SETUP_DISPLAY;
    setFlag(LVXSetupDisplayRowFlags, kLvxRows, kLvxRowContours);
    return selectRow(kLvxRowContours, true);
}

KtxStatus fe_CloseLVXSetupDisplayMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    return fe_Chain([] { return closeIfShown(&SetupHelpMainWD); }, [] { return closeIfShown(page()); },
                    [] { return deselectAll(); });
}

KtxStatus fe_LeaveOptOnLVXSetupDisplayMainWin(FrontEndDBase* db, FeOptEvent*)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // The dialog id is already the setup menu's when the windows close and the return runs.
    db->optEvent.dialogId = FE_DIALOG_SETUP_MAIN;
    return fe_Chain([db] { return fe_CloseLVXSetupDisplayMainWin(db); },
                    [db] { return fe_ReturnFromDisplaySetup(db); });
}

KtxStatus fe_SelectOptOnLVXSetupDisplayMainWin(FrontEndDBase* db, FeOptEvent* option)
{
    return fe_LeaveOptOnLVXSetupDisplayMainWin(db, option);
}
