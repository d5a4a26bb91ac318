// The keys of the outdoor chart details window: the preset moves on the
// preset list; under "User" the table takes the focus and its ticks
// toggle; the leave stores the chart-boundary mode and, after a change,
// the settings, and redraws the chart.
#include "frontend/info/fe_displaysetup_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_settings.h"
#include "frontend/features/fe_goto_windows.h"

using namespace fe_display;

namespace {

// Handles the move, select and leave keys of the chart details window. FocusObj decides where a
// move goes: to the table while it is kFocusTable, otherwise to the preset list. Down hands the
// focus to the table when the stored preset is the user's, and up from row 0 hands it back.
// Presets and ticks are written to the settings as they change, so leaving reads its values from
// there.
constexpr int32_t kPresetList = 0;
constexpr int32_t kPresetUser = 1;

WD* window() { return &LVXChartDetailsWD; }

KtxStatus unhighlight(int32_t row)
{
    return fe_RemoveHilightOnLVXChartDetailsWin(kLvxUserColumn, lvxCellY(row), bandOf(row), LvxChartDetails[row].user);
}

KtxStatus movePreset(FrontEndDBase* db, int32_t direction)
{
    switch (direction) {
    case kLeft:
    case kRight: {
        const int32_t preset = nextPreset(storedPreset(db), direction);
        // The preset is stored before the list is redrawn, so a failed draw still leaves the new
        // choice in the settings.
        pc_SetInt(db->settings, PC_CHART_DETAILS_SELECTION, preset);
        return fe_Chain([=] { return WN_TXSetElem(window(), kPresetList, preset, &scrfull); },
                        [] { return WN_TXSelect(window(), kPresetList, 1, &scrfull); });
    }
    case kDown:
        if (storedPreset(db) != kPresetUser) {
            return KTX_SUCCESS;
        }
        // The focus moves before the drawing, so the next key goes to the table even if the
        // drawing fails.
        FocusObj = kFocusTable;
        return fe_Chain([] { return WN_TXSelect(window(), kPresetList, 0, &scrfull); },
                        [] { return fe_LVXChartDetailsHilightRow(0); });
    default:
        return KTX_SUCCESS;
    }
}

// The nearest selectable row from row in steps of step, -1 for none.
int32_t nearestRow(int32_t row, int32_t step)
{
    // step must not be 0, or an unselectable row would be tested forever. From row 4 with step 1,
    // an unselectable row 5 is passed over and a selectable row 6 is returned.
    for (int32_t next = row + step; next >= 0 && next < kLvxDetailRows; next += step) {
        if (LvxChartDetails[next].selectable) {
            return next;
        }
    }
    return -1;
}

KtxStatus moveHighlight(int32_t row, int32_t next)
{
    // A miss from nearestRow keeps the highlight where it is and counts as success.
    if (next < 0) {
        return KTX_SUCCESS;
    }
    return fe_Chain([=] { return unhighlight(row); }, [=] { return fe_LVXChartDetailsHilightRow(next); });
}

KtxStatus moveInTable(FrontEndDBase* db, int32_t direction)
{
    const int32_t row = CurrRowIndex;
    switch (direction) {
    case kLeft:
    case kRight: {
        LvxChartDetail& detail = LvxChartDetails[row];
        detail.user = detail.user ? 0 : 1;
        setUserTick(db, detail.index, detail.user);
        const KtxStatus drawn = fe_Chain([] { return WN_WinRefresh(window(), 0, &scrfull); },
                                         [=] { return fe_LVXChartDetailsHilightRow(row); });
        // This call runs even when the chain failed, so the refresh call with 0 is matched by one
        // with 1; a fatal drawing status still wins over this one's.
        const KtxStatus refreshed = WN_WinRefresh(window(), 1, &scrfull);
        return ktx_IsFatal(drawn) ? drawn : refreshed;
    }
    case kUp:
        if (row == 0) {
            FocusObj = kFocusPresets;
            return fe_Chain([] { return unhighlight(0); },
                            [] { return WN_TXSelect(window(), kPresetList, 1, &scrfull); });
        }
        return moveHighlight(row, nearestRow(row, -1));
    case kDown:
        return moveHighlight(row, nearestRow(row, 1));
    default:
        return KTX_SUCCESS;
    }
}

} // namespace

KtxStatus fe_MoveOptOnLVXChartDetailsWin(FrontEndDBase* db, FeOptEvent* option)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const KtxStatus result = FocusObj == kFocusTable ? moveInTable(db, option->direction)
                                                     : movePreset(db, option->direction);
    db->chartSettingsChanged = 1;
    return result;
}

KtxStatus fe_LeaveOptOnLVXChartDetailsWin(FrontEndDBase* db, FeOptEvent*)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // The row's index field, not its position in the table, is the key to its tick in the
    // settings.
    const int32_t boundaries = userTick(db, LvxChartDetails[kLvxBoundariesRow].index);
    return leaveChartDetails(db, boundaryMode(storedPreset(db), boundaries), window());
}

KtxStatus fe_SelectOptOnLVXChartDetailsWin(FrontEndDBase* db, FeOptEvent* option)
{
    return fe_LeaveOptOnLVXChartDetailsWin(db, option);
}
