// The range menu (dialog 115) beside the find menu's items 3-5: "In View",
// "In 10Km", "In 100Km". Select searches the chart objects of the item's
// kind within the range chosen and opens the place-name search over them.
#include "frontend/info/fe_findmenu.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_status_calls.h"

#include "chart/chart_status.h"

namespace {

using namespace fe_menuwin;

constexpr int32_t kList = 0;
constexpr int32_t kRows = 3;
constexpr int32_t kWarningTooBigScale = 96;
constexpr int32_t kWarningTooManyPoints = 97;
constexpr int32_t kNameAttribute = 109;  // OBJNAM

// The search of each list type: object code, filter attribute and value.
struct ObjectSearch {
    int32_t listId, objectCode, filterAttribute, filterValue;
};
// Looked up by the find menu's item in fe_SelectOptOnRangeMenuWin; an item without an entry here
// makes select do nothing.
constexpr ObjectSearch kSearches[] = {
    {FE_FIND_STARTING_POINT, 216, 257, 1},  // route markers (rutmrk) of category (catmrk) "Starting point"
    {FE_FIND_PEAKS, 75, 0, 0},              // land elevations (LNDELV), all
    {FE_FIND_TOWNS, 201, 0xFFFF, 18},       // annotations (annota) of a layer of class 18
};

int32_t iglRangeMenuRow = 0;
int32_t iglListId = 0;  // the find menu's item whose range menu has the focus

KtxStatus colours(uint16_t background, uint16_t text) { return highlight(&RangeMenuWD, kList, background, text); }

} // namespace

int32_t fe_RangeMenuRow() { return iglRangeMenuRow; }
int32_t fe_FindListId() { return iglListId; }

// Shows the menu beside the given find menu row without giving it the focus: dialogId is left
// alone and the list is drawn unselected in the plain row colours. fe_GetIntoRangeMenuWin takes
// the focus later.
KtxStatus fe_OpenRangeMenuWin(FrontEndDBase* db, int32_t row)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    iglRangeMenuRow = 0;
    return fe_Chain([] { return colours(FE_ROW_BACK, FE_ROW_TEXT); }, [] { return setRow(&RangeMenuWD, kList, 0); },
                    [] { return select(&RangeMenuWD, kList, false); }, [] { return closeIfShown(&RangeMenuWD); },
                    [row] {
                        // Each find menu row moves the window by one step, so row 2 puts it at
                        // FE_RANGE_MENU_TOP - 2 * FE_RANGE_MENU_STEP.
                        return fe_WD_OpenWin(&RangeMenuWD, FE_RANGE_MENU_X,
                                             FE_RANGE_MENU_TOP - FE_RANGE_MENU_STEP * row);
                    });
}

KtxStatus fe_CloseRangeMenuWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    iglRangeMenuRow = 0;
    return fe_Chain([] { return select(&RangeMenuWD, kList, false); }, [] { return closeIfShown(&RangeMenuWD); });
}

KtxStatus fe_GetIntoRangeMenuWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // Remembered on entry because the select key later needs it twice: to choose the object search
    // and as the list type of the place-name search.
    iglListId = fe_FindMenuItem();
    db->optEvent.dialogId = FE_DIALOG_RANGE_MENU;
    iglRangeMenuRow = 0;
    return fe_Chain([] { return colours(FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); },
                    [] { return setRow(&RangeMenuWD, kList, 0); }, [] { return select(&RangeMenuWD, kList, true); });
}

KtxStatus fe_MoveOptOnRangeMenuWin(FrontEndDBase* db, FeOptEvent* option)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    int32_t row = iglRangeMenuRow;
    if (option->direction == kUp && row > 0) {
        --row;
    } else if (option->direction == kDown && row < kRows - 1) {
        ++row;
    } else {
        // The rows do not wrap: up on the first, down on the last and other directions leave the
        // row and the drawing as they are.
        return KTX_SUCCESS;
    }
    iglRangeMenuRow = row;
    return setRow(&RangeMenuWD, kList, row);
}

// Hands the focus back to the find menu and its highlight with it. The range menu stays open,
// drawn unfocused with its first row set again.
KtxStatus fe_LeaveOptOnRangeMenuWin(FrontEndDBase* db, FeOptEvent*)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    db->optEvent.dialogId = FE_DIALOG_FIND_MENU;
    iglRangeMenuRow = 0;
    return fe_Chain([] { return fe_ChangeHilightOnFindMenuWin(FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); },
                    [] { return colours(FE_ROW_BACK, FE_ROW_TEXT); }, [] { return setRow(&RangeMenuWD, kList, 0); },
                    [] { return select(&RangeMenuWD, kList, false); });
}

KtxStatus fe_SelectOptOnRangeMenuWin(FrontEndDBase* db, FeOptEvent*)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // The row number itself is passed on as the range, so the order of the menu rows must match
    // the range values; a row outside the menu counts as in view.
    const int32_t range = iglRangeMenuRow >= 0 && iglRangeMenuRow < kRows ? iglRangeMenuRow : FE_RANGE_IN_VIEW;
    const ObjectSearch* search = nullptr;
    for (const ObjectSearch& s : kSearches) {
        if (s.listId == iglListId) {
            search = &s;
        }
    }
    if (!search) {
        return KTX_SUCCESS;
    }
    // The limit applies to the in-view search alone, since only there does the area searched grow
    // with the chart range. It is tested before the search, so the place list is not refilled.
    if (range == FE_RANGE_IN_VIEW && db->chartRange > FE_RANGE_IN_VIEW_LIMIT) {
        return fe_SetAlarmToShow(kWarningTooBigScale);
    }
    const KtxStatus found = gp_SearchObjFillPortInfoList(db, search->objectCode, kNameAttribute,
                                                         search->filterAttribute, search->filterValue, range);
    // Tested ahead of the fatal check so that a full list or pool ends in the warning and not in a
    // returned error; the name search is not opened in that case.
    if (found == CH2_ORDERED_ITEMS_FULL || found == CH2_ORDERED_POOL_FULL) {
        return fe_SetAlarmToShow(kWarningTooManyPoints);
    }
    if (ktx_IsFatal(found)) {
        return found;
    }
    // A search that found nothing also gets here; fe_OpenCompletePortsWin then shows its own
    // warning for an empty list.
    return fe_OpenCompletePortsWin(db, iglListId);
}
