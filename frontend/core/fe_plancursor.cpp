// The plan cursor: a cross-hair across the chart area, moved by the cursor
// keys in PLAN and CALIB, kept inside the projection near the poles.
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_status_calls.h"

#include "chart/ch2_view.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cstdlib>

// Moves the cross-hair for a cursor event and keeps its pixel, metre and degree positions in step.
// A direction event takes away the coordinate windows, erases the old cross, steps the pixel,
// converts it back to a position, applies the pole limits and draws the cross again; a release
// brings the windows back and looks for items under the cursor. The cross is drawn in XOR mode, so
// a second drawing at the same pixel erases it. The stored pixel and the shown or hidden state
// must therefore match what is on the screen.
int32_t Abbrv_CursorCounter = 0;
int32_t fe_chartarea_width = 512;

namespace {

constexpr int32_t kPopupMoves = 11;      // moves after which the chart's pop-ups close
constexpr double kNorthLimit = 75.0;
constexpr double kSouthLimit = -60.0;
constexpr int32_t kPanMode = 4;
constexpr int32_t kRoutePhaseInserting = 3;
constexpr int32_t kRoutePhaseMoving = 4;
constexpr KtxStatus kFullRedraw = FE_VIEW_FULL_REDRAW;

KtxStatus drawCursor(FrontEndDBase* db, const WinPosition* pixel)
{
    return fe_SUB_DrawManualCursor(&db->cursor, pixel, &ChRotWin, fe_PCONST_GetManCursColor(db->settings),
                                   fe_PCONST_GetSeaColor(db->settings));
}

// The cursor drawn again where it is, when its state is `from`: shown on a
// hidden one, removed from a shown one.
KtxStatus redrawCursor(FrontEndDBase* db, int32_t from, int32_t to)
{
    if (db->cursor.state != from) {
        return KTX_SUCCESS;
    }
    const KtxStatus result = drawCursor(db, nullptr);
    if (!ktx_IsFatal(result)) {
        db->cursor.state = to;
    }
    return result;
}

// The cursor's position from its pixel; a pixel beyond the chart's limits
// keeps what the conversion gives.
KtxStatus positionFromPixel(FePointingDevice* cursor, const WinPosition& pixel)
{
    // The results start from the cursor's present values, so whatever the conversion does not
    // write stays as it was. A fatal status other than the chart limits leaves the cursor
    // untouched.
    NvMeterPos metres{cursor->x, cursor->y};
    NvGeoPos degrees{cursor->latitude, cursor->longitude};
    const KtxStatus result = fe_SUB_ViewPixelToGeoCoord(pixel.x, pixel.y, &metres, &degrees);
    if (ktx_IsFatal(result) && !fe_IsBeyondChartLimits(result)) {
        return result;
    }
    cursor->x = metres.x;
    cursor->y = metres.y;
    cursor->latitude = degrees.lat;
    cursor->longitude = degrees.lon;
    return KTX_SUCCESS;
}

// The pixel of a position, and the pole limits applied to it: the position
// follows a pixel that they moved.
KtxStatus keepInProjection(FePointingDevice* cursor, WinPosition* pixel)
{
    if (fe_SUB_BackToValidCursPos(cursor->latitude, cursor->longitude, pixel)) {
        return positionFromPixel(cursor, *pixel);
    }
    return KTX_SUCCESS;
}

// Direction words of a cursor direction (event parameter 2-9).
void setDirectionWords(FePointingDevice* cursor, int32_t direction)
{
    switch (direction) {
    case 4:
    case 6:
    case 7:
        cursor->directionX = FE_MOVE_LEFT;
        break;
    case 5:
    case 8:
    case 9:
        cursor->directionX = FE_MOVE_RIGHT;
        break;
    default:
        cursor->directionX = FE_MOVE_NONE;
        break;
    }
    switch (direction) {
    case 2:
    case 6:
    case 8:
        cursor->directionY = FE_MOVE_UP;
        break;
    case 3:
    case 7:
    case 9:
        cursor->directionY = FE_MOVE_DOWN;
        break;
    default:
        cursor->directionY = FE_MOVE_NONE;
        break;
    }
}

KtxStatus keyReleased(FrontEndDBase* db)
{
    REDRAW_SetCursorMoving(0);
    KtxStatus result = fe_EnableCoordsWindows(db);
    if (!ktx_IsFatal(result) && db->status == FE_ST_PLAN) {
        result = fe_SearchingForItems(db);
        // The status is tested again because the search works on the same record and may have left
        // PLAN.
        if (!ktx_IsFatal(result) && db->status == FE_ST_PLAN) {
            result = fe_UpdatePlanWindows(db, 0);
        }
    } else if (!ktx_IsFatal(result) && db->status == FE_ST_CALIB) {
        result = fe_UpdateCalibWindow(db);
    }
    return result;
}

// Expects the cross to be on the screen, since the first drawing is there to erase it. The stored
// pixel may change only after that, or the old cross would be left behind.
KtxStatus moveShownCursor(FrontEndDBase* db)
{
    FePointingDevice* cursor = &db->cursor;
    KtxStatus result = drawCursor(db, nullptr);
    if (!ktx_IsFatal(result)) {
        result = fe_RemoveRouteEditGraphic(db);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // With no redraw pending, a phase at or past the ship is set back to the route phase; a redraw
    // still under way keeps its phase.
    if (!REDRAW_IsPending() && REDRAW_GetStatus() >= REDRAW_PHASE_SHIP) {
        REDRAW_SetStatus(REDRAW_PHASE_ROUTE);
    }
    const int32_t step = db->cursorStep;
    WinPosition pixel{cursor->pixelX, cursor->pixelY};
    if (cursor->directionX == FE_MOVE_LEFT) {
        pixel.x -= step;
    } else if (cursor->directionX == FE_MOVE_RIGHT) {
        pixel.x += step;
    }
    // Pixel y grows upwards, so up adds the step: from (200, 100) with a step of 8, direction 6
    // leads to (192, 108).
    if (cursor->directionY == FE_MOVE_UP) {
        pixel.y += step;
    } else if (cursor->directionY == FE_MOVE_DOWN) {
        pixel.y -= step;
    }
    result = positionFromPixel(cursor, pixel);
    if (!ktx_IsFatal(result)) {
        result = keepInProjection(cursor, &pixel);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    cursor->pixelX = pixel.x;
    cursor->pixelY = pixel.y;
    // While a waypoint is being inserted or moved it takes the cursor's new metres, and this has
    // to come before the route graphic is drawn again below.
    if (db->routeEditPhase == kRoutePhaseInserting || db->routeEditPhase == kRoutePhaseMoving) {
        result = fe_SetMiddleWaypointPosition(db, cursor->x, cursor->y);
    }
    if (!ktx_IsFatal(result)) {
        result = drawCursor(db, &pixel);
    }
    if (!ktx_IsFatal(result)) {
        result = fe_DrawRouteEditGraphic(db);
    }
    if (!ktx_IsFatal(result)) {
        result = fe_UpdateOverZoomWin(db);
    }
    if (!ktx_IsFatal(result) && db->status == FE_ST_PLAN && step > 1) {
        result = fe_DisableItemSelection(db);
    }
    // The arrow is removed before the shuttle moves, because its place is worked out from the
    // shuttle's origin; it is placed anew at the end.
    if (!ktx_IsFatal(result)) {
        result = fe_CancelNorthArrow(db);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The shuttle follows the cursor; a cursor that left the chart drawn
    // last asks for a new one.
    result = fe_ShuttleCentering(db, cursor->pixelX, cursor->pixelY);
    // Tested before the fatal check, so the full-redraw status becomes a pan request whatever its
    // severity.
    if (result == kFullRedraw) {
        result = fe_PanScrollRequest(db, kPanMode, 0);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    return fe_PlaceNorthArrow(db);
}

} // namespace

// Draws the cross at the given pixel and stores it, or at the stored pixel when none is given,
// which is how callers erase it or show it again.
KtxStatus fe_SUB_DrawManualCursor(FePointingDevice* cursor, const WinPosition* pixel, WD* window,
                                  uint32_t cursorColor, uint32_t seaColor)
{
    if (pixel) {
        cursor->pixelX = pixel->x;
        cursor->pixelY = pixel->y;
    }
    uint8_t solid[3] = {0, 1, 1};
    KtxStatus result = WN_CHSetLineType(window, solid);
    // The colour is mixed with the sea colour because XOR drawing over sea cancels it again: sea
    // 0x001F and cursor 0xF800 give 0xF81F, which over sea comes out as 0xF800.
    WinColorInput colour{FE_COLOR_FOREGROUND, static_cast<uint16_t>(cursorColor ^ seaColor)};
    if (!ktx_IsFatal(result)) {
        result = WN_CHSetColor(window, &colour, &scrfull);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_CHSetGMode(window, FE_MODE_XOR, &scrfull);
    }
    const int32_t x = cursor->pixelX, y = cursor->pixelY, w = fe_chartarea_width;
    // Each segment is a start and an extent. The arms to the right and upwards take the whole
    // width as extent, so from x = 100 with a width of 512 the right arm runs past the edge.
    DaLine segments[] = {{1, y, x, 0}, {x, y, w, 0}, {x, 1, 0, y}, {x, y, 0, w}};
    for (DaLine& segment : segments) {
        if (!ktx_IsFatal(result)) {
            result = WN_CHDrawLine(window, &segment, &scrfull);
        }
    }
    return result;
}

// Goes from the shown pixel to the unrotated chart area, then to absolute pixels, metres and
// degrees. The degrees may be null when only metres are wanted. A fatal status from an earlier
// step returns before the degrees are written, and without a map context neither result is
// written.
KtxStatus fe_SUB_ViewPixelToGeoCoord(int32_t x, int32_t y, NvMeterPos* metres, NvGeoPos* degrees)
{
    const WinPosition shown{x, y};
    WinPosition area = shown;
    KtxStatus result = fe_ManagePointOnChartArea(&shown, 0, &area);
    if (ktx_IsFatal(result)) {
        return result;
    }
    MapContext* context = nullptr;
    result = fe_GetMapContext(&context, 0);
    if (ktx_IsFatal(result) || !context) {
        return result;
    }
    const ChPixel view{area.x, area.y};
    ChPixel absolute{};
    ch2_AbsolutePixels(context, &view, &absolute);
    result = ch2_PixelToMeter(context, &absolute, metres);
    if (ktx_IsFatal(result) || !degrees) {
        return result;
    }
    const KtxStatus converted = nv_MeterToDegr(metres, degrees);
    // A non-fatal status from the metre conversion is kept unless the degree conversion has one of
    // its own to report.
    return converted == KTX_SUCCESS ? result : converted;
}

// Returns 1 when it moved the pixel, and the caller must then convert the position again. At
// latitude 80 with highY 400, a pixel y of 410 becomes 400; at latitude 70 it is left alone.
int32_t fe_SUB_BackToValidCursPos(double latitude, double, WinPosition* pixel)
{
    if (latitude > kNorthLimit && pixel->y > RotInfo.highY) {
        pixel->y = RotInfo.highY;
        return 1;
    }
    if (latitude < kSouthLimit && pixel->y < 0) {
        pixel->y = 0;
        return 1;
    }
    return 0;
}

KtxStatus fe_CreateManualCursor(FrontEndDBase* db)
{
    FePointingDevice* cursor = &db->cursor;
    if (cursor->state == FE_MARK_HIDDEN) {
        // A position beyond the chart's limits is taken at the limit, where
        // the pole limits bring it back into the projection.
        const bool beyond = std::abs(int64_t{cursor->y}) > CH2_MAX_Y || std::abs(int64_t{cursor->x}) > CH2_MAX_X;
        const int32_t x = std::clamp(cursor->x, -CH2_MAX_X, CH2_MAX_X);
        const int32_t y = std::clamp(cursor->y, -CH2_MAX_Y, CH2_MAX_Y);
        WinPosition pixel{cursor->pixelX, cursor->pixelY};
        KtxStatus result = fe_MercMeterToViewPixel(x, y, &pixel);
        if (ktx_IsFatal(result) && !fe_IsBeyondChartLimits(result)) {
            return result;
        }
        // A temporary latitude past the pole limits, so that keepInProjection tests the pixel
        // against the chart's edge; the position is then converted from the resulting pixel.
        if (beyond) {
            cursor->latitude = y > 0 ? 90.0 : -90.0;
        }
        result = keepInProjection(cursor, &pixel);
        if (!ktx_IsFatal(result) && beyond) {
            result = positionFromPixel(cursor, pixel);
        }
        if (!ktx_IsFatal(result)) {
            result = drawCursor(db, &pixel);
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
        cursor->state = FE_MARK_SHOWN;
    }
    return fe_EnableCoordsWindows(db);
}

// Draws nothing itself: it reports 1 when the cursor should be on the chart and 0 when not. A
// dialog opened from PLAN gives 1, one opened from NAV gives 0.
KtxStatus fe_SUB_DrawCursor(FrontEndDBase* db, int32_t* drawn)
{
    // The cursor belongs to the chart in every status but NAV and the
    // dialogs opened from it, and the nearest-search dialog reopened from a
    // dialog while its results are shown.
    const bool dialog = db->status == FE_ST_DIALOG;
    const bool navigating = db->status == FE_ST_NAV || (dialog && db->previousStatus == FE_ST_NAV) ||
                            (dialog && db->previousStatus == FE_ST_DIALOG && db->gnSearch.mode == FE_ST_NAV);
    *drawn = navigating ? 0 : 1;
    return KTX_SUCCESS;
}

// A cursor already shown is left alone, as a second XOR drawing would erase it.
KtxStatus fe_PlaceManualCursor(FrontEndDBase* db) { return redrawCursor(db, FE_MARK_HIDDEN, FE_MARK_SHOWN); }

KtxStatus fe_DisableManualCursor(FrontEndDBase* db) { return redrawCursor(db, FE_MARK_SHOWN, FE_MARK_HIDDEN); }

KtxStatus fe_ProcessCursorMovEvent(FrontEndDBase* db)
{
    db->planTimeoutArmed = 0;
    KtxStatus result = KTX_SUCCESS;
    // Key releases count as well as moves. The eleventh event closes the pop-ups and starts the
    // count again.
    if (++Abbrv_CursorCounter >= kPopupMoves) {
        Abbrv_CursorCounter = 0;
        result = fe_CloseAbbrvAndPortPopups(db);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    db->event = EV_NONE;
    if (db->cursorDirection == FE_MOVE_NONE) {
        return keyReleased(db);
    }
    REDRAW_SetCursorMoving(1);
    setDirectionWords(&db->cursor, db->cursorDirection);
    result = fe_RemoveCoordsWindows();
    // With a hidden cursor the direction words are still set and the coordinate windows removed,
    // but the position stays.
    if (ktx_IsFatal(result) || db->cursor.state != FE_MARK_SHOWN) {
        return result;
    }
    return moveShownCursor(db);
}
