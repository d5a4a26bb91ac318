// The full redraw of the chart view.
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_task.h"

#include "chart/popup/chart_popups.h"
#include "ui/wgl_screen.h"

namespace {

// Rebuilds the chart view in a fixed order: overlays are taken off, rotation and chart area are
// brought up to date, the background is cleared, the view is placed and the chart is drawn. The
// battery and key-lock windows are then closed and opened again. State passes through the
// front-end record, and a fatal status from a checked step ends the redraw there, leaving the
// earlier steps done.
constexpr int32_t kOldEyesChanged = 2;
constexpr int32_t kOldEyesSettled = 1;

} // namespace

KtxStatus fe_Redraw(FrontEndDBase* db, int32_t mode, char command, int32_t newView)
{
    KtxStatus (*const removals[])(FrontEndDBase*) = {fe_CancelNorthArrow, fe_CancelShipCursor,
                                                      fe_DisableManualCursor, fe_DisableTrackRubberBand,
                                                      fe_DisableItemSelection};
    // The removals run in array order, and only a fatal status stops them. Other non-success codes
    // are passed over.
    for (auto remove : removals) {
        const KtxStatus removed = remove(db);
        if (ktx_IsFatal(removed)) {
            return removed;
        }
    }
    REDRAW_SetRubberBand(0);
    fe_SetSpotNavaidCount(0);
    Ports_PopUpWinInitializeArray();

    int32_t changed = 0;
    KtxStatus result = fe_SetChartRotStatus(db, &changed);
    if (ktx_IsFatal(result)) {
        return result;
    }
    fe_SetChartRotateOrig(0, 0);
    // A change of symbol size is applied once. The mark moves from 2 to 1 only after the new chart
    // area is accepted, so a fatal failure leaves it at 2 and the next redraw tries again.
    if (db->oldEyesChange == kOldEyesChanged) {
        const int32_t size = pc_GetInt(db->settings, PC_OLD_EYES);
        result = fe_setChartAreaDim(size);
        if (ktx_IsFatal(result)) {
            return result;
        }
        fe_UpdateRotCharVar(size);
        db->oldEyesChange = kOldEyesSettled;
    }
    result = fe_ClearChartRotateWin(&scrfull, fe_PCONST_GetSeaColor(db->settings));
    if (ktx_IsFatal(result)) {
        return result;
    }
    db->shuttleOffsetX = 0;
    db->shuttleOffsetY = 0;

    // Kept apart from result because later calls overwrite that one, while this answer is still
    // needed to choose the draw command.
    const KtxStatus placed = fe_CenterViewPoints(db, mode);
    if (ktx_IsFatal(placed)) {
        return placed;
    }
    if (fe_CursorOnGotoTarget(db, mode)) {
        result = fe_MoveCursorOnPoint(db, mode, 0);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    db->chartOutlineShown = 0;
    // A view that does not fit the last drawn chart overrides the caller: even a request for 'N'
    // or 'Z' becomes a complete draw of a new view.
    if (placed == FE_VIEW_FULL_REDRAW) {
        newView = 1;
        command = 'A';
    }
    result = cdt_DrawAll(db, &db->event, newView, command);
    if (db->batteryIconShown) {
        const KtxStatus closed = Battery_Icons_WinClose(db);
        if (ktx_IsFatal(closed)) {
            return closed;
        }
        result = Battery_Icons_Refresh(db, db->batteryValue);
    }
    if (db->keyLockShown) {
        const KtxStatus closed = fe_KeylockWinClose(db);
        if (ktx_IsFatal(closed)) {
            return closed;
        }
        result = fe_KeylockWinOpen(db);
    }
    return result;
}
