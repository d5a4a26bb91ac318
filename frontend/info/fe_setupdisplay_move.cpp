// The move key of the display setup with safety depth: up and down through
// the rows of its seven lists, left and right change the current row's
// setting.
#include "frontend/info/fe_displaysetup_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_settings.h"
#include "frontend/features/fe_goto_windows.h"

using namespace fe_display;

namespace {

// Treats the items of seven separate row lists as one ring of ten rows and changes the setting of
// the current one. No row number is kept: the focus flag gives the list, the list gives its item,
// and the row table turns the pair into a position. Up and down go to moveRow, left and right to
// change, which picks the handler by list. The value lists store the entry stepped to, the
// two-state settings are toggled, and the details row opens a window of its own.
WD* page() { return &SetupDisplayMainWD; }

// The rows in the order of the up and down keys: list and item.
struct Row {
    int32_t list;
    int32_t item;
};
// Items of one list must stay adjacent and in rising order, because moves inside a list are left
// to the list itself.
constexpr Row kRows[] = {{0, 0}, {1, 0}, {1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {5, 1}, {5, 2}, {6, 0}};
constexpr int32_t kRowCount = static_cast<int32_t>(std::size(kRows));
constexpr int32_t kListMode = 0, kListDepths = 1, kListPhotos = 2, kListRotation = 3, kListDetails = 4,
                  kListToggles = 5, kListIcon = 6;
constexpr int32_t kItemSafety = 0;

// A list that cannot be read counts as standing on its first item.
int32_t currentItem(int32_t list)
{
    int32_t item = 0;
    return WN_TXGetElem(page(), list, &item, &scrfull) == KTX_SUCCESS ? item : 0;
}

// Looks for the exact pair, then for the list's first row, then gives row 0: list 5 item 2 is row
// 8, list 5 with an unknown item is row 6.
int32_t rowIndex(int32_t list, int32_t item)
{
    for (int32_t i = 0; i < kRowCount; ++i) {
        if (kRows[i].list == list && kRows[i].item == item) {
            return i;
        }
    }
    for (int32_t i = 0; i < kRowCount; ++i) {
        if (kRows[i].list == list) {
            return i;
        }
    }
    return 0;
}

KtxStatus moveRow(int32_t direction)
{
    const int32_t list = currentFlag(SetupDisplayRowFlags, kSdLists);
    const int32_t from = rowIndex(list, currentItem(list));
    // Adding kRowCount - 1 steps back without going negative: up from row 0 gives 9 % 10 = 9, and
    // down from row 9 gives 10 % 10 = 0.
    const int32_t to = direction == kUp ? (from + kRowCount - 1) % kRowCount : (from + 1) % kRowCount;
    const Row next = kRows[to];
    // Within one list the widget moves its own highlight, so the flag stays as it is and the item
    // it reports is not needed.
    if (next.list == list) {
        int32_t item = 0;
        return direction == kUp ? WN_TXKbdUp(page(), list, &item, &scrfull)
                                : WN_TXKbdDown(page(), list, &item, &scrfull);
    }
    // Entered from above on its first item, from below on its last: the
    // row order gives that item.
    setFlag(SetupDisplayRowFlags, kSdLists, next.list);
    // The item is set before the new list is highlighted, so the highlight does not first appear
    // on the item the list last had. Up from row 3, list 2, lands on list 1 item 1.
    return fe_Chain([=] { return WN_TXSelect(page(), list, 0, &scrfull); },
                    [=] { return WN_TXSetElem(page(), next.list, next.item, &scrfull); },
                    [=] { return WN_TXSelect(page(), next.list, 1, &scrfull); });
}

KtxStatus changeMode(FrontEndDBase* db, int32_t direction)
{
    // fe_SetMode is handed the list entry, 0 for "Bright", not the settings word 3 that opening
    // converts.
    return stepAndStore(db, page(), kSdModeArea, &SetupDisplayMainModeScrollList, direction,
                        [db](int32_t entry) { return fe_SetMode(db, entry); });
}

KtxStatus changeDepthContour(FrontEndDBase* db, int32_t direction)
{
    return stepAndStore(db, page(), kSdContourArea, &SetupDisplayMainDepthContScrollList, direction,
                        [db](int32_t entry) {
                            // The position is written here as the byte showDepthLists reads back,
                            // apart from the call that applies the new contour.
                            db->settings[PC_DEPTH_CONTOUR_POSITION] = static_cast<uint8_t>(entry);
                            return fe_SetDepthContour(db, entry);
                        });
}

// Left or right on the current row.
KtxStatus change(FrontEndDBase* db, int32_t direction);

// List 5: easy view, over-zoom or the presentation, by the item.
KtxStatus changeToggle(FrontEndDBase* db)
{
    // Runs parallel to kChoices in the item order of list 5: item 1 takes fe_SetOverZoom and the
    // over-zoom choice. A new toggle needs an entry in both and a row in kRows.
    static KtxStatus (*const kApply[])(FrontEndDBase*, int32_t) = {fe_SetOldEyes, fe_SetOverZoom, fe_SetPresentation};
    static constexpr int32_t kChoices[] = {kSdEasyViewChoice, kSdOverZoomChoice, kSdPresentationChoice};
    const int32_t item = currentItem(kListToggles);
    if (item < 0 || item >= static_cast<int32_t>(std::size(kApply))) {
        return KTX_SUCCESS;
    }
    int32_t choice = 0;
    // The choice is captured by reference because the toggle fills it in before the setter reads
    // it; a copy would hand over the initial 0, "On". The setter gets the choice number, not a
    // settings word.
    return markChanged(db, fe_Chain([&] { return toggleChoice(page(), kChoices[item], &choice); },
                                    [&] { return kApply[item](db, choice); }));
}

} // namespace

KtxStatus fe_ProcessSafetyDepthOnSetupDisplayMainWin(FrontEndDBase* db, int32_t direction)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    return stepAndStore(db, page(), kSdSafetyArea, &SetupDisplayMainSafetyDepthScrollList, direction,
                        [db](int32_t entry) {
                            db->settings[PC_SAFETY_POSITION] = static_cast<uint8_t>(entry);
                            return fe_SetSafetyContour(db, entry);
                        });
}

KtxStatus fe_ProcessPhotoOverlayOnSetupDisplayMainWin(FrontEndDBase* db, int32_t direction)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    return stepAndStore(db, page(), kSdPhotosArea, &SetupDisplayMainPhotoOverlayScrollList, direction,
                        [db](int32_t entry) {
                            // The entry is stored unchanged as the settings word, the form in
                            // which opening reads it; no setter is called, so this step has no
                            // failure to report.
                            pc_SetInt(db->settings, PC_PHOTO_OVERLAY, entry);
                            return KTX_SUCCESS;
                        });
}

KtxStatus fe_ProcessChartRotOnSetupDisplayMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    int32_t choice = 0;
    return markChanged(db, fe_Chain([&] { return toggleChoice(page(), kSdRotationChoice, &choice); },
                                    [&] { return fe_SetChartRot(db, choice); }));
}

KtxStatus fe_MoveOptOnSetupDisplayMainWin(FrontEndDBase* db, FeOptEvent* option)
{
    return pageMove(db, option, moveRow, [db](int32_t direction) { return change(db, direction); });
}

namespace {

KtxStatus change(FrontEndDBase* db, int32_t direction)
{
    switch (currentFlag(SetupDisplayRowFlags, kSdLists)) {
    case kListMode: return changeMode(db, direction);
    case kListDepths:
        // An unreadable item reads as 0 and so steps the safety depth.
        return currentItem(kListDepths) == kItemSafety ? fe_ProcessSafetyDepthOnSetupDisplayMainWin(db, direction)
                                                       : changeDepthContour(db, direction);
    case kListPhotos: return fe_ProcessPhotoOverlayOnSetupDisplayMainWin(db, direction);
    // Rotation and the toggles have two states and the details row opens a window, so left and
    // right do the same on these three lists.
    case kListRotation: return fe_ProcessChartRotOnSetupDisplayMainWin(db);
    case kListDetails: return fe_OpenChartDetailsWin(db);
    case kListToggles: return changeToggle(db);
    case kListIcon: return stepIcon(db, page(), kSdIconArea, direction);
    default: return KTX_SUCCESS;
    }
}

} // namespace
