// Front-end services: focus, held cursor keys, names in point-store lines,
// the view's jump to the cursor, the over-zoom state and the LCD popup.
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_utils.h"
#include "frontend/core/fe_view.h"

#include "backend/rtm.h"
#include "chart/ch2_map.h"
#include "platform/ktx_task.h"
#include "ui/wn_api.h"

#include <cstring>

// Gathers small services that other front-end code calls, most of them working on the front-end
// record passed in. The point-name functions walk a store page line by line, and the cursor jump
// chains several view calls that each run only if the one before was not fatal. The over-zoom
// functions share OvzStatus: one compares the map's zoom with its limit and stores the outcome,
// another forces the remembered old state to differ from it.
OvzStatusRecord OvzStatus;

namespace {

constexpr int32_t kKeyReleased = 2;
constexpr int32_t kPanToCursor = 4;
constexpr int32_t kDialogLcdSettings = 13;

// A page number outside the table gives null, which is then handed on to the store reader as its
// page.
void* pageData(int page) { return page >= 0 && page < KTX_PAGES ? KTX_Pages_Table[page].data : nullptr; }

} // namespace

KtxStatus fe_SetFocus(WD* window, int32_t level, int32_t widgetClass, int32_t widgetIndex)
{
    return WN_SetFocus(window, level, widgetClass, widgetIndex);
}

// Besides answering, this clears the count of held events once the keys are released with no
// change outstanding.
int32_t fe_AreCursorKeyPressed(FeKeyInfo* keys)
{
    if (keys->cursorKeyChanged || keys->cursorKeyState != kKeyReleased) {
        return 1;
    }
    keys->heldEvents = 0;
    return 0;
}

KtxStatus fe_CheckNamePresence(int page, const char* name, int32_t count, int32_t* found)
{
    *found = 0;
    KtxStatus result = KTX_SUCCESS;
    for (int32_t i = 0; i < count; ++i) {
        // Cleared anew for each line, so nothing of a longer previous name can remain behind a
        // shorter one.
        char point[RTM_POINT_NAME_CHARS + 1] = {};
        result = rtm_SHSI_GetComment(pageData(page), i, point);
        if (result != KTX_SUCCESS) {
            return result;
        }
        if (std::strcmp(point, name) == 0) {
            *found = 1;
            return result;
        }
    }
    return result;
}

// Finds where a name belongs in lines that are already sorted: the first index in [start, end)
// with a greater name, or end if there is none. Equal names are passed over, so for A, C, C, D and
// the name C the answer is 3, behind both.
KtxStatus fe_GetSortNameIndex(int page, const char* name, int32_t start, int32_t end, int32_t* position)
{
    *position = end;
    for (int32_t i = start; i < end; ++i) {
        char point[RTM_POINT_NAME_CHARS + 1] = {};
        const KtxStatus result = rtm_SHSI_GetComment(pageData(page), i, point);
        if (result != KTX_SUCCESS) {
            return result;
        }
        // Byte order: "Z1" sorts before "a1".
        if (std::strcmp(point, name) > 0) {
            *position = i;
            return result;
        }
    }
    return KTX_SUCCESS;
}

KtxStatus fe_JumpToCursorWithSameRange(FrontEndDBase* db)
{
    const NvMeterPos position = {db->cursor.x, db->cursor.y};
    int32_t inside = 0;
    KtxStatus result = fe_IsInsideCurrentView(&position, &inside);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // A cursor outside the view is left to a pan request, and none of the steps below run.
    if (!inside) {
        return fe_PanScrollRequest(db, kPanToCursor, 0);
    }
    // The cursor and the route-edit graphic come off before the view moves and are drawn again
    // afterwards, at their new pixels.
    result = fe_DisableManualCursor(db);
    if (!ktx_IsFatal(result)) {
        result = fe_RemoveRouteEditGraphic(db);
    }
    int32_t px = 0, py = 0;
    if (!ktx_IsFatal(result)) {
        // The pixel position is taken in the old view, because the centering that uses it changes
        // the view.
        result = fe_MeterToViewPixel(db, db->cursor.x, db->cursor.y, &px, &py);
    }
    if (!ktx_IsFatal(result)) {
        result = fe_ShuttleCentering(db, px, py);
    }
    if (!ktx_IsFatal(result)) {
        result = fe_CreateManualCursor(db);
    }
    if (!ktx_IsFatal(result)) {
        result = fe_DrawRouteEditGraphic(db);
    }
    // Windows left open by the status the jump came from show the new place.
    if (!ktx_IsFatal(result)) {
        result = fe_RefreshCoordsWindows(&db->cursor);
    }
    if (!ktx_IsFatal(result) && db->status == FE_ST_PLAN) {
        result = fe_SearchingForItems(db);
    }
    return result;
}

int32_t fe_GetOverZoomReq(FrontEndDBase* db)
{
    // The setting is compared with PCONST_ON, which is 2. A plain truth test would also accept
    // "off", stored as 1.
    return db->gotoNearestOrigin == 1 && pc_GetInt(db->settings, PC_OVER_ZOOM) == PCONST_ON &&
                   (db->chartMode == 1 || db->chartMode == 2)
               ? 1
               : 0;
}

KtxStatus fd_SetOverZoomStatus()
{
    MapContext* context = nullptr;
    const KtxStatus result = fe_GetMapContext(&context, 0);
    if (ktx_IsFatal(result) || !context) {
        return result;
    }
    // The limit itself still counts as normal: with a header zoom of 10 and an allowance of 2,
    // zoom 12 is not over-zoomed and 13 is.
    if (context->zoom.zoom > context->header.zoom + context->header.zoomAllowance) {
        if (OvzStatus.overZoomed == 0) {
            OvzStatus.overZoomed = 1;
        }
    } else {
        OvzStatus.overZoomed = 0;
    }
    return result;
}

KtxStatus fe_ReverseOvzOldStatus(FrontEndDBase*, int32_t)
{
    // Acts only when both states are equal and hold 0 or 1. With both at 1 the old state becomes
    // 0, so a later comparison sees a change.
    if (OvzStatus.oldEyes == OvzStatus.overZoomed && (OvzStatus.overZoomed == 0 || OvzStatus.overZoomed == 1)) {
        OvzStatus.oldEyes = 1 - OvzStatus.overZoomed;
    }
    return KTX_SUCCESS;
}

KtxStatus fd_CloseContrastNotSubMenu(FrontEndDBase* db, int32_t* closed)
{
    *closed = 0;
    if (db->optEvent.dialogId != kDialogLcdSettings) {
        return KTX_SUCCESS;
    }
    const KtxStatus result = fe_LCDSET_Close(db);
    // Only an exact success reports the dialog as closed; a non-fatal warning leaves the flag at 0
    // and is returned.
    if (result == KTX_SUCCESS) {
        *closed = 1;
    }
    return result;
}

KtxStatus fe_CF_UpdateSW() { return KTX_SUCCESS; }

KtxStatus fe_UpdSW() { return KTX_SUCCESS; }
