// The column's scroll bar: four of the listed services visible.
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"

#include "ui/wex_sbar.h"
#include "ui/win_dispatch.h"

namespace {

// Ties a scroll bar to the first rectangle and first bitmap widget of the column window and moves
// it along with GN_ServicesList. The bar has to be attached before it can scroll: without a list
// it ignores the call.
constexpr uint32_t kFromTop = WEX_SB_FROM_UPPER_LEFT | WEX_SB_VERTICAL;
constexpr uint32_t kRowDown = 0x20;

ScrollBar ColumnBar;
SbListState ColumnBarState;

Widget* firstOf(int32_t kind) { return &GotoNearMenuObjWD.widgetArrays[win_PositionOf(kind)][0]; }

} // namespace

KtxStatus fe_gn::attachColumnBar(int32_t listed)
{
    ColumnBar = ScrollBar{};
    ColumnBarState = SbListState{listed, GN_VISIBLE_ROWS, 0, 0, 1, 1};
    const KtxStatus result = wex_SBAttachWidgets(&ColumnBar, firstOf(WK_RECTANGLE), firstOf(WK_GBITMAP));
    return ktx_IsFatal(result) ? result : wex_SBarInit(&ColumnBar, kFromTop, &ColumnBarState);
}

KtxStatus fe_gn::scrollColumnBar()
{
    if (GN_ServicesList.listed <= GN_VISIBLE_ROWS || !ColumnBar.list) {
        return KTX_SUCCESS;
    }
    // The scroll call is given no row, so the new first row has to be in the state beforehand.
    ColumnBarState.first = GN_ServicesList.firstVisible;
    return wex_SBVScroll(&ColumnBar, kRowDown);
}
