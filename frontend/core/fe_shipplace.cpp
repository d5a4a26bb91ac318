// The outdoor editions' ship cursor on the chart window: the mark placed
// and removed as the view follows the ship. The marine edition links its
// own (with the heading vector).
#include "frontend/core/fe_shipmark.h"

#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_redraw.h"

#include "ui/wgl_screen.h"

// Places and removes the ship mark on the chart window, with db->ship.state telling whether it is
// on the screen. Placing draws in exclusive or and records position and icon; removing draws that
// same record again, which restores the pixels, so the two have to alternate.
KtxStatus fe_DrawShipCursorOnChartArea(FrontEndDBase* db, double course, WD* window, int32_t areaKind,
                                       int32_t areaIndex, int32_t x, int32_t y, int32_t mode)
{
    return fe_SUB_DrawShipMark(db, course, window, areaKind, areaIndex, x, y, mode, FeShipIcon2::Skier);
}

KtxStatus fe_PlaceShipCursor(FrontEndDBase* db)
{
    bool placeable = false;
    const KtxStatus found = fe_SUB_ShipPlaceable(db, &placeable);
    if (ktx_IsFatal(found)) {
        return found;
    }
    // A second drawing over a shown mark would erase it.
    if (!placeable || db->ship.state != FE_MARK_HIDDEN) {
        return KTX_SUCCESS;
    }
    const KtxStatus result =
        fe_DrawShipCursorOnChartArea(db, fe_GetDirectionAngle(db->courseOverGround), &ChRotWin, WK_CHART_AREA, 0,
                                     db->ship.pixelX, db->ship.pixelY, FE_SHIP_DRAW);
    // After a fatal code the state stays hidden, so the next call tries again.
    if (!ktx_IsFatal(result)) {
        db->ship.state = FE_MARK_SHOWN;
    }
    return result;
}

KtxStatus fe_CancelShipCursor(FrontEndDBase* db)
{
    if (REDRAW_GetStatus() < REDRAW_PHASE_SHIP || db->ship.state != FE_MARK_SHOWN) {
        return KTX_SUCCESS;
    }
    // The course given here does not choose the icon: remove mode takes ShipIndex and ShipPos from
    // the record.
    const KtxStatus result = fe_DrawShipCursorOnChartArea(db, db->courseOverGround, &ChRotWin, WK_CHART_AREA, 0,
                                                          ShipPos.x, ShipPos.y, FE_SHIP_REMOVE);
    if (!ktx_IsFatal(result)) {
        db->ship.state = FE_MARK_HIDDEN;
    }
    return result;
}
