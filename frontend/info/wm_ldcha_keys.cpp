// The keys of the load-chart list (dialogs 50 and 51): rows and pages with
// wrap, the horizontal scroll, the paging keys; select confirms, INFO opens
// the chart information, leave closes the list.
#include "frontend/info/wm_ldcha.h"
#include "frontend/info/wm_ldcha_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_status.h"

namespace {

using namespace wm_ldcha;

// Turns a key event of the load-chart list into a move of the bar, the page or the scroll, or
// hands it to the chart information page while that lies over the list. The handlers share
// SelectedRow, NrScroll, LoadContext and LoadChartInfoOpen, and the move, select and leave
// handlers look at LoadChartInfoOpen before they touch the list. Closing the list by select or
// leave also puts back the status that was in force before the dialog.
constexpr int32_t kUp = 1, kDown = 2, kLeft = 3, kRight = 4, kPageOn = 5, kPageBack = 6;
// The information page numbers its directions the other way round from the list: down is 1 and up
// is 2 here, while kUp is 1 and kDown is 2. A list direction has to be translated before it is
// passed on.
constexpr int32_t kInfoDown = 1, kInfoUp = 2;

int32_t lastRow() { return LoadContext.rows - 1; }
int32_t pages() { return LoadContext.pages; }
int32_t page() { return LoadContext.page; }

KtxStatus up()
{
    if (SelectedRow > 0) {
        return selectRow(SelectedRow - 1);
    }
    if (pages() <= 1) {
        return selectRow(lastRow());
    }
    // From row 0 of page 0 of 3 this asks for page 2 with the bar on row LDCHA_ROWS - 1; from page
    // 2 it asks for page 1.
    return wm_LDCHA_ChangePage(page() == 0 ? pages() - 1 : page() - 1, LDCHA_ROWS - 1);
}

KtxStatus down()
{
    if (SelectedRow < lastRow()) {
        return selectRow(SelectedRow + 1);
    }
    if (pages() <= 1) {
        return selectRow(0);
    }
    return wm_LDCHA_ChangePage(page() + 1 >= pages() ? 0 : page() + 1, 0);
}

KtxStatus scroll(int32_t steps)
{
    return fe_Chain([=] { return scrollTo(steps); }, [] { return wm_LDCHA_PrintPage(); });
}

KtxStatus turnPage(int32_t to)
{
    if (pages() <= 1) {
        return KTX_SUCCESS;
    }
    return fe_Chain([] { return scrollTo(0); }, [=] { return wm_LDCHA_ChangePage(to, 0); });
}

KtxStatus move(int32_t direction)
{
    switch (direction) {
    case kUp: return up();
    case kDown: return down();
    case kLeft: return NrScroll > 0 ? scroll(NrScroll - 1) : KTX_SUCCESS;
    // The last step right starts at LDCHA_SCROLL_STEPS - 1, so the positions run from 0 to
    // LDCHA_SCROLL_STEPS inclusive.
    case kRight: return NrScroll <= LDCHA_SCROLL_STEPS - 1 ? scroll(NrScroll + 1) : KTX_SUCCESS;
    case kPageOn: return turnPage(page() + 1 >= pages() ? 0 : page() + 1);
    case kPageBack: return turnPage(page() == 0 ? pages() - 1 : page() - 1);
    default: return KTX_SUCCESS;
    }
}

bool listDialog(const FrontEndDBase* db)
{
    return db->optEvent.dialogId == FE_DIALOG_LOAD_CHART || db->optEvent.dialogId == FE_DIALOG_LOAD_CONFIRM;
}

} // namespace

KtxStatus wm_LDCHA_MoveOptEvent(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const int32_t direction = db->optEvent.direction;
    if (LoadChartInfoOpen) {
        if (direction == kDown) {
            return fe_LoadChartInfoMoveOptEvent(db, kInfoDown);
        }
        return direction == kUp ? fe_LoadChartInfoMoveOptEvent(db, kInfoUp) : KTX_SUCCESS;
    }
    if (!wm_LDCHA_Window.open) {
        return KTX_SUCCESS;
    }
    const KtxStatus moved = move(direction);
    // The bar is drawn again even when the key moved nothing, and a non-fatal result of the move
    // gives way to the result of this drawing.
    return ktx_IsFatal(moved) ? moved : wm_DrawSelectBar(SelectedRow, focused());
}

KtxStatus wm_LDCHA_SelectOptEvent(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    if (LoadChartInfoOpen) {
        return fe_LoadChartInfoMoveOptEvent(db, kInfoDown);
    }
    wm_LDCHA_Window.autoConfirm = 0;
    const KtxStatus closed = wm_LDCHA_Close(db);
    // LDCHA_ALREADY_OPEN ends the selection without a confirmation and leaves the dialog status as
    // it is.
    if (ktx_IsFatal(closed) || closed == LDCHA_ALREADY_OPEN) {
        return closed;
    }
    if (db->status == FE_ST_DIALOG) {
        db->status = db->previousStatus;
        db->previousStatus = FE_ST_DIALOG;
    }
    return wm_LDCHA_Confirm(db);
}

KtxStatus wm_LDCHA_GotoOptEvent(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    if (!wm_LDCHA_Window.open || !listDialog(db)) {
        return KTX_SUCCESS;
    }
    // With five rows a page, page 2 and row 3 give chart 13, counted from 0 over the whole list.
    return fe_OpenLoadChartInfo(db, LoadContext.page * LDCHA_ROWS + SelectedRow);
}

KtxStatus wm_LDCHA_ProcessLeaveEvent(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    KtxStatus result = LoadChartInfoOpen ? fe_CloseLoadChartInfo(db) : KTX_SUCCESS;
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = wm_LDCHA_Close(db);
    // Plain success is needed here, while select also goes on after other non-fatal results.
    if (result == KTX_SUCCESS && db->status == FE_ST_DIALOG) {
        db->status = db->previousStatus;
        db->previousStatus = FE_ST_DIALOG;
    }
    return result;
}
