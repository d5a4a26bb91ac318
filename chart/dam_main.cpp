// What the draw of the chart view does between and around its stages: the
// suspend check, removing and placing ship and cursor, the map outlines.
#include "chart/cdt.h"
#include "chart/cdt_neighbours.h"

#include "chart/ch2_choose.h"
#include "chart/cha.h"
#include "chart/chart_status.h"
#include "platform/ktx_queue.h"

namespace {

// Serves the redraw of the chart view between its stages. fe_SUB_DrawSuspend polls the front end's
// queue and reports in code whether an event should interrupt the drawing, EV_NONE meaning go on.
// The REDRAW functions take the manual cursor and the ship off the picture before a stage and put
// them back after it. cdt_DrawMapContours fetches map outlines in batches and draws them on the
// rotated chart area.
constexpr int32_t kGoOn = EV_NONE;
constexpr int32_t kRouteEditAppending = 7;
constexpr int32_t kRouteEditMoving = 8;
constexpr uint16_t kOutlineColour = 0x8010;
constexpr int32_t kOutlineTool = 0;
constexpr int32_t kOutlinePen = 1;
constexpr int32_t kClipped = 1;
constexpr int32_t kToChartArea = 1;
constexpr uint32_t kEventBits = 0xFFFFu;

} // namespace

KtxStatus fe_SUB_DrawSuspend(int32_t* code, FrontEndDBase* db)
{
    if (db->status == FE_ST_DEMO) {
        return fe_DemoSuspend(code, db);
    }
    *code = kGoOn;
    // Static, so the buffer is shared between calls, and two calls must not overlap.
    static KtxFeqBuffer message;
    int queue = 0;
    const KtxStatus received = Frontend_Queues_Receive(&queue, &message, 0);
    if (ktx_IsFatal(received)) {
        return received;
    }
    if (received != KTX_SUCCESS) {
        return KTX_SUCCESS;   // nothing waiting
    }
    // The event sits in the low 16 bits of the status: 0x00010005 would give event 5.
    const KtxStatus coded = fe_EventCoding(queue, &message, db, 0);
    *code = static_cast<int32_t>(coded & kEventBits);
    switch (*code) {
    case EV_ZOOM:
        // A zoom event interrupts the drawing only while the key is still held.
        if (KQ_IsZoomKeyReleased()) {
            *code = kGoOn;
        }
        break;
    // The message is taken off the queue here, but the drawing goes on.
    case EV_BACKEND_DATA:
        *code = kGoOn;
        break;
    case EV_ROUTE_EDIT:
        // In these two phases the edit is aborted here and the drawing goes on; the plan window is
        // activated only if no jump took place. In any other phase the event is left to the
        // caller.
        if (db->routeEditPhase == kRouteEditAppending || db->routeEditPhase == kRouteEditMoving) {
            KtxStatus result = fe_ProcessRouteEditAbort(db);
            int32_t jumped = 0;
            if (!ktx_IsFatal(result)) {
                result = fe_JumpToNavStatus(db, &jumped);
            }
            if (!ktx_IsFatal(result) && !jumped) {
                result = fe_ActivatePlanGenericWindow(db);
            }
            if (ktx_IsFatal(result)) {
                return result;
            }
            *code = kGoOn;
        }
        break;
    // Other events stay in code for the caller to act on.
    default:
        break;
    }
    return KTX_SUCCESS;
}

KtxStatus REDRAW_CancelShipAndCursor(FrontEndDBase* db)
{
    // A fatal status here returns before the ship is touched.
    const KtxStatus result = fe_DisableManualCursor(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return fe_CancelShipCursor(db);
}

KtxStatus REDRAW_PlaceShipAndCursor(FrontEndDBase* db)
{
    int32_t shown = 0;
    KtxStatus result = fe_SUB_DrawCursor(db, &shown);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (shown == 1) {
        // With no status set yet, the cursor has to be created, and the status is set first;
        // otherwise the existing one is placed.
        if (REDRAW_GetStatus() == CDT_STATUS_NONE) {
            REDRAW_SetStatus(CDT_STATUS_CURSOR);
            result = fe_CreateManualCursor(db);
        } else {
            result = fe_PlaceManualCursor(db);
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    // The demo shows no ship, so only the cursor is put back.
    if (db->status == FE_ST_DEMO) {
        return result;
    }
    int32_t inside = 0;
    result = fe_CalcsShipPosition(&db->ship, &inside);
    // A ship outside the chart area is not drawn, and that is no error.
    if (ktx_IsFatal(result) || inside != 1) {
        return result;
    }
    return fe_PlaceShipCursor(db);
}

KtxStatus cdt_DrawMapContours()
{
    MapContext* context = nullptr;
    MapDirectory* directory = nullptr;
    fe_GetMapContext(&context, CHA_FAMILY_CHART);
    fe_GetMapDirectory(&directory, CHA_FAMILY_CHART);
    KtxStatus result = gr_SetGMode(&ChRotAreaGC, GR_MODE_REPLACE);
    if (ktx_IsFatal(result)) {
        return result;
    }
    int32_t words[CH2_OUTLINE_WORDS];
    int32_t first = 1;
    do {
        result = ctk2r_GetMapCorners(context, directory, first, words);
        // Tested ahead of the fatal check, so these two end the draw with success whatever their
        // severity.
        if (first && (result == CH2_EMPTY_DIRECTORY || result == CH2_NO_MAP)) {
            // A chart without maps, or no map chosen: nothing to outline.
            return KTX_SUCCESS;
        }
        // Must be cleared before the next call: with first still set, the list would start again
        // at map 0.
        first = 0;
        if (ktx_IsFatal(result)) {
            return result;
        }
        const int32_t count = words[0] < CH2_OUTLINE_WORDS - 1 ? words[0] : CH2_OUTLINE_WORDS - 1;
        // Takes whole groups of four words only: a count of 8 gives w = 1 and 5, a count of 6 only
        // w = 1.
        for (int32_t w = 1; w + 3 <= count; w += 4) {
            // The corners are view pixels already: the outline is closed
            // and turned onto the chart area as it is.
            const int32_t x1 = words[w], y1 = words[w + 1], x2 = words[w + 2], y2 = words[w + 3];
            // The first corner is repeated at the end, so five points give the four edges drawn
            // below.
            WinPosition outline[5] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
            KtxStatus step = fe_ManageVectorialData(outline, 5, kToChartArea);
            if (ktx_IsFatal(step)) {
                return step;
            }
            gr_SetDrawingTool(&ChRotAreaGC, kOutlineTool);
            gr_SetColor(&ChRotAreaGC, kOutlineColour);
            gr_SetPixelSize(&ChRotAreaGC, kOutlinePen);
            for (int edge = 0; edge < 4; ++edge) {
                step = gr_SmartDrawLine(&ChRotAreaGC, kClipped, outline[edge].x, outline[edge].y,
                                        outline[edge + 1].x, outline[edge + 1].y);
                if (ktx_IsFatal(step)) {
                    return step;
                }
            }
        }
    } while (result == CH2_MORE);
    return result;
}
