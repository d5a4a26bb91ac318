// The load-chart list: opening it on the chart in use, closing it, hiding it
// under a dialog, and the confirmation that rebuilds the chart tables.
#include "frontend/info/wm_ldcha.h"
#include "frontend/info/wm_ldcha_internal.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_setup_internal.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_status_calls.h"

#include "chart/cfa.h"
#include "chart/cha_load.h"
#include "platform/ktx_task.h"

#include <cstring>

// Carries the chart list through opening, hiding, showing again, confirming and closing. The
// selection is a page and a row on it, which together give the index into CartInfoArray.entries.
// The `open` field says that the list is in use, not that it is visible: hiding leaves it at 1
// along with page, row and scroll, so showList can bring back the same view. wm_LDCHA_CloseTemp
// and wm_LDCHA_ReOpenTemp add the exchange of db->status and db->previousStatus to hiding and
// showing.
LoadChartWindow wm_LDCHA_Window = {0, 0, 0, 0, LDCHA_CHECK_PERIOD};
int32_t wm_ldcha::NewChartFlag = 0;

namespace {

using namespace fe_setup;
using namespace wm_ldcha;

constexpr int32_t kX = 0, kY = 93;
constexpr int32_t kLoadChartOpen = 1, kLoadChartClosed = 0;
// Rectangles 1-4 and 5-8 of the window: the bars' boxes, track and thumb;
// bitmaps 0-1 and 2-3 their arrows.
constexpr int32_t kVerticalBar = 1, kHorizontalBar = 5;
constexpr int32_t kVerticalArrows = 0, kHorizontalArrows = 2;
// The loader refuses a further chart: no more can be loaded.
constexpr KtxStatus kNoMoreCharts = 0x1400009Du;

WD* window() { return &LoDiChartWD; }

Widget* widgetOf(int32_t kind, int32_t index)
{
    Widget* widgets = window()->widgetArrays[win_PositionOf(kind)];
    return widgets ? &widgets[index] : nullptr;
}

// The row of the chart in use (the name the settings keep), the first row
// when no chart of the list is in use.
int32_t rowInUse(const FrontEndDBase* db)
{
    // Zero-filled and one byte longer than the copy, so the name ends in a null even when the
    // settings fill every copied byte.
    char name[CFA_CHART_NAME_CHARS + 2] = "";
    std::memcpy(name, db->settings + PC_CARD_IDENTITY, CFA_CHART_NAME_CHARS + 1);
    for (int32_t i = 0; i < chartCount(); ++i) {
        const CartInfo& chart = CartInfoArray.entries[i];
        // The compare stops at the field's size, since a card name may fill it without a null. An
        // empty settings name matches no chart, not even a nameless one.
        if (name[0] != '\0' && strncmp(chart.name, name, sizeof chart.name) == 0) {
            return i;
        }
    }
    return 0;
}

// Must run before showList, whose page change initialises the vertical bar on the widgets attached
// here. The horizontal range does not depend on the page, so it is set once.
KtxStatus attachBars()
{
    wex_SBAttachWidgets(&ChartListVertSB, widgetOf(WK_RECTANGLE, kVerticalBar), widgetOf(WK_GBITMAP, kVerticalArrows));
    wex_SBAttachWidgets(&ChartListHorzSB, widgetOf(WK_RECTANGLE, kHorizontalBar),
                        widgetOf(WK_GBITMAP, kHorizontalArrows));
    ChartListHorzInfo = {LDCHA_HORZ_RANGE, LDCHA_HORZ_STEP, 0, 0, LDCHA_HORZ_STEP, 1};
    return ScrollBar_Init(&ChartListHorzSB, WEX_SB_HORIZONTAL | WEX_SB_FROM_UPPER_LEFT, &ChartListHorzInfo);
}

// The window and its help strip at their place, the page with its bar.
KtxStatus showList()
{
    // Windows already shown are not opened again, so this also serves as a plain redraw. Both must
    // be up before the page is drawn into them.
    return fe_Chain([] { return shown(*window()) ? KTX_SUCCESS : openAt(window(), kX, kY); },
                    [] { return shown(LoadChartHelpWD) ? KTX_SUCCESS : fe_OpenLoadChartHelpWin(); },
                    [] { return wm_LDCHA_ChangePage(LoadContext.page, SelectedRow); },
                    [] { return scrollTo(NrScroll); });
}

KtxStatus hideList()
{
    return fe_Chain([] { return closeIfShown(window()); }, [] { return fe_CloseLoadChartHelpWin(); });
}

} // namespace

int32_t wm_LDCHA_GetStatus() { return wm_LDCHA_Window.status; }
void wm_LDCHA_SetStatus(int32_t value) { wm_LDCHA_Window.status = value; }
void wm_LDCHA_SetAutoConfirm(int32_t value) { wm_LDCHA_Window.autoConfirm = value; }
int32_t wm_LDCHA_GetSelectedRow() { return SelectedRow; }

KtxStatus wm_LDCHA_Open(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    if (wm_LDCHA_Window.open) {
        return LDCHA_ALREADY_OPEN;
    }
    if (!cfa_IsPresent()) {
        return LDCHA_NO_CARD;
    }
    const int32_t count = chartCount();
    if (count == 0) {
        return LDCHA_NO_CHARTS;
    }
    // Kept because the row drawing takes no database argument, yet needs the settings to mark the
    // chart in use; it must be set before showList.
    Database = db;
    wm_LDCHA_Window.open = 1;
    wm_LDCHA_Window.autoConfirm = 0;
    // Sets the page count and goes to page 0, so it has to come before the page is chosen. Chart 7
    // in use then gives page 1, row 2.
    wm_LDCHA_InitContext(count);
    const int32_t inUse = rowInUse(db);
    LoadContext.page = inUse / LDCHA_ROWS;
    SelectedRow = inUse % LDCHA_ROWS;
    NrScroll = 0;
    const KtxStatus result = fe_Chain([] { return attachBars(); }, [] { return showList(); });
    if (ktx_IsFatal(result)) {
        wm_LDCHA_Window.open = 0;
        return result;
    }
    wm_LDCHA_Window.lastCheck = KTX_Retrieve_Clock();
    wm_LDCHA_Window.period = LDCHA_CHECK_PERIOD;
    pc_SetInt(db->settings, PC_BATTERY_ICON_WORD, kLoadChartOpen);
    return result;
}

KtxStatus wm_LDCHA_OpenNoSetup(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const KtxStatus refreshed = fe_RefreshAlarmWindow();
    if (ktx_IsFatal(refreshed)) {
        return refreshed;
    }
    const KtxStatus result = wm_LDCHA_Open(db);
    if (result == KTX_SUCCESS) {
        db->optEvent.dialogId = FE_DIALOG_LOAD_CHART;
        db->optEvent.itemKind = FE_ITEMS_LIST;
    } else if (result != kNoMoreCharts && db->status == FE_ST_DIALOG) {
        // The list did not open, so the status returns to the one before the dialog. kNoMoreCharts
        // is excepted and leaves both status values alone.
        db->status = db->previousStatus;
        db->previousStatus = FE_ST_DIALOG;
    }
    return result;
}

KtxStatus wm_LDCHA_Close(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    if (!wm_LDCHA_Window.open) {
        return LDCHA_ALREADY_OPEN;
    }
    KtxStatus result = LoadChartInfoOpen ? fe_CloseLoadChartInfo(db) : KTX_SUCCESS;
    if (ktx_IsFatal(result)) {
        return result;
    }
    NrScroll = 0;
    // Cleared before the windows go, so the list no longer counts as open even if hiding them
    // fails.
    wm_LDCHA_Window.open = 0;
    result = fe_Chain([] { return wm_DrawSelectBar(SelectedRow, 0); }, [] { return hideList(); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (db->optEvent.previousId == FE_DIALOG_LOAD_CHART || db->optEvent.previousId == FE_DIALOG_LOAD_CONFIRM) {
        db->optEvent.previousId = FE_DIALOG_NONE;
    }
    db->optEvent.dialogId = FE_DIALOG_NONE;
    pc_SetInt(db->settings, PC_BATTERY_ICON_WORD, kLoadChartClosed);
    return result;
}

KtxStatus wm_LDCHA_ExitOnConfirm(FrontEndDBase* db)
{
    NewChartFlag = 1;
    const KtxStatus result = cha_InitMapTable();
    // In the entry and startup states the work ends with the rebuilt tables; otherwise the
    // new-chart event follows, and only after a rebuild that did not fail fatally.
    if (ktx_IsFatal(result) || db->status == FE_ST_ENTRY || db->status == FE_ST_STARTUP) {
        return result;
    }
    return fe_ProcessNewChartEvent(db);
}

KtxStatus wm_LDCHA_Confirm(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // Page 2, row 3 gives chart 13. An index outside the list or a chart without a name is no
    // error: nothing is rebuilt and success is returned.
    const int32_t index = LoadContext.page * LDCHA_ROWS + SelectedRow;
    if (index < 0 || index >= chartCount()) {
        return KTX_SUCCESS;
    }
    return CartInfoArray.entries[index].name[0] != '\0' ? wm_LDCHA_ExitOnConfirm(db) : KTX_SUCCESS;
}

KtxStatus wm_LDCHA_Hide(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    return wm_LDCHA_Window.open ? hideList() : KTX_SUCCESS;
}

KtxStatus wm_LDCHA_Show(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    return wm_LDCHA_Window.open ? fe_Chain([] { return showList(); }, [] { return fe_RefreshAlarmWindow(); })
                                : KTX_SUCCESS;
}

KtxStatus wm_LDCHA_CloseTemp(FrontEndDBase* db)
{
    const KtxStatus result = wm_LDCHA_Hide(db);
    if (!ktx_IsFatal(result)) {
        // Expects the dialog status to be current. From dialog with entry as previous, the result
        // is entry with dialog as previous; a second call without wm_LDCHA_ReOpenTemp between
        // would make both dialog and lose the entry status.
        db->status = db->previousStatus;
        db->previousStatus = FE_ST_DIALOG;
    }
    return result;
}

KtxStatus wm_LDCHA_ReOpenTemp(FrontEndDBase* db)
{
    const KtxStatus result = wm_LDCHA_Show(db);
    if (!ktx_IsFatal(result)) {
        db->previousStatus = db->status;
        db->status = FE_ST_DIALOG;
    }
    return result;
}
