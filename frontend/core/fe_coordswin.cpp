// The cursor's coordinate windows: its latitude and longitude next to the
// plan cursor while it stands still.
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_redraw.h"

#include "chart/popup/obj_info.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

// Places, fills, opens and closes the two small windows that show the plan cursor's latitude and
// longitude. The flag below is shared by the whole module: activation sets it once both windows
// are open, removal clears it, and a refresh does nothing without it. Places are worked out from
// the cursor's pixel, its direction and the windows' present places. The enable and disable calls
// add a test of status, redraw phase and cursor movement before they act.
int32_t glCoordsWinStatus = 0;

namespace {

constexpr int32_t kWindowSatellites = 16;
constexpr int32_t kWindowGeneralInfo = 17;
constexpr int32_t kTop = 304;           // a window's place at the top of the screen
constexpr int32_t kRight = 160;         // and at its right edge
constexpr int32_t kCornerX = 45;        // the status bar's corner: x up to here,
constexpr int32_t kCornerTop = 307;     // windows above this y
constexpr int32_t kBelowCorner = 291;
constexpr int32_t kWindowHeight = 16;
constexpr int32_t kField = 0;

// A window at the status bar's corner moves below it.
void clearOfCorner(WinPosition* place)
{
    if (place->x <= kCornerX && place->y + kWindowHeight > kCornerTop) {
        place->y = kBelowCorner;
    }
}

// The present places are read first because the placement keeps parts of them when the cursor has
// no direction on an axis.
KtxStatus windowPlaces(const FePointingDevice* cursor, WinPosition* latitude, WinPosition* longitude)
{
    KtxStatus result = WN_WinGetPos(&LatitudeWD, &latitude->x, &latitude->y, &scrfull);
    if (!ktx_IsFatal(result)) {
        result = WN_WinGetPos(&LongitudeWD, &longitude->x, &longitude->y, &scrfull);
    }
    if (!ktx_IsFatal(result)) {
        result = fe_SetCoordsWindowsPosition(cursor, latitude, longitude);
    }
    return result;
}

KtxStatus showValue(WD* window, double value)
{
    WinValue shown{.number = value};
    return WN_UFUpdate(window, kField, &shown, &scrfull);
}

// The redraw must have reached at least the ship phase, and the cursor must be standing still.
bool mayShow(const FrontEndDBase* db)
{
    return (db->status == FE_ST_PLAN || db->status == FE_ST_CALIB) && REDRAW_GetStatus() >= REDRAW_PHASE_SHIP &&
           REDRAW_GetCursorMoving() == 0;
}

} // namespace

KtxStatus fe_SetCoordsWindowsPosition(const FePointingDevice* cursor, WinPosition* latitude, WinPosition* longitude)
{
    const int32_t px = WN_CHGetChartAreaPosX(&ChRotWin), py = WN_CHGetChartAreaPosY(&ChRotWin);
    // Turns a chart-area pixel into a screen position: with pixelX 500, shuttle origin 400 and
    // area position 0, cx is 100.
    const int32_t cx = cursor->pixelX + px - WN_CHGetShuttleOrigX(&ChRotWin);
    const int32_t cy = cursor->pixelY + py - WN_CHGetShuttleOrigY(&ChRotWin);
    // The window keeps behind the cursor, and the two limits differ to stop it flipping around one
    // point. At cx 100 a move left puts it at 160, a move right at px. With neither direction the
    // present x stays.
    if (cursor->directionX == FE_MOVE_LEFT) {
        latitude->x = cx < 159 ? kRight : px;
    } else if (cursor->directionX == FE_MOVE_RIGHT) {
        latitude->x = cx < 82 ? kRight : px;
    }
    // Centred on the cursor by half the window height: cy 200 gives 192. Near the edges it is held
    // between py and 304, the latter from cy 312 on.
    if (py + 8 >= cy) {
        latitude->y = py;
    } else {
        latitude->y = cy < 312 ? cy - 8 : kTop;
    }
    // Also trails the cursor: at the bottom while moving up, at the top while moving down, and on
    // the other side when the cursor is too near that edge. Without a vertical move a window at
    // the top stays there.
    if (cursor->directionY == FE_MOVE_UP) {
        longitude->y = py + 24 < cy ? py : kTop;
    } else if (cursor->directionY == FE_MOVE_DOWN) {
        longitude->y = cy < 296 ? kTop : py;
    } else {
        longitude->y = longitude->y == kTop ? kTop : py;
    }
    // Centred 40 pixels left of the cursor, so cx 100 gives 60. Below 41 it rests at px, from 200
    // on at 160.
    if (cx < 41) {
        longitude->x = px;
    } else {
        longitude->x = cx < 200 ? cx - 40 : kRight;
    }
    clearOfCorner(latitude);
    clearOfCorner(longitude);
    return KTX_SUCCESS;
}

// Places and values are set before the windows open, so they appear with the right contents.
KtxStatus fe_ActivateCoordsWindows(FrontEndDBase* db)
{
    if (db->currentWindowId == kWindowSatellites || db->currentWindowId == kWindowGeneralInfo ||
        glCoordsWinStatus == 1) {
        return KTX_SUCCESS;
    }
    WinPosition latitude{}, longitude{};
    KtxStatus result = windowPlaces(&db->cursor, &latitude, &longitude);
    if (!ktx_IsFatal(result)) {
        result = showValue(&LatitudeWD, db->cursor.latitude);
    }
    if (!ktx_IsFatal(result)) {
        result = showValue(&LongitudeWD, db->cursor.longitude);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_WinOpen(&LatitudeWD, latitude.x, latitude.y, &scrfull);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_WinOpen(&LongitudeWD, longitude.x, longitude.y, &scrfull);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Set before the text boxes are closed, so a failure there still leaves the windows recorded
    // as open.
    glCoordsWinStatus = 1;
    if (WhichTBox != TBOX_NONE) {
        result = Details_Close();
        if (!ktx_IsFatal(result)) {
            result = ObjInfo_Close();
        }
    }
    return result;
}

KtxStatus fe_RemoveCoordsWindows()
{
    if (glCoordsWinStatus != 1) {
        return KTX_SUCCESS;
    }
    KtxStatus result = WN_WinClose(&LatitudeWD, -1, -1, &scrfull);
    if (!ktx_IsFatal(result)) {
        result = WN_WinClose(&LongitudeWD, -1, -1, &scrfull);
    }
    // A fatal close keeps the flag at 1.
    if (!ktx_IsFatal(result)) {
        glCoordsWinStatus = 0;
    }
    return result;
}

KtxStatus fe_RefreshCoordsWindows(FePointingDevice* cursor)
{
    if (glCoordsWinStatus != 1) {
        return KTX_SUCCESS;
    }
    // A cursor that jumped (a goto) has a position of its own to show.
    WinPosition latitude{}, longitude{};
    KtxStatus result = windowPlaces(cursor, &latitude, &longitude);
    if (!ktx_IsFatal(result)) {
        result = showValue(&LatitudeWD, cursor->latitude);
    }
    if (!ktx_IsFatal(result)) {
        result = showValue(&LongitudeWD, cursor->longitude);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_WinSetPos(&LatitudeWD, latitude.x, latitude.y, &scrfull);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_WinSetPos(&LongitudeWD, longitude.x, longitude.y, &scrfull);
    }
    return result;
}

KtxStatus fe_EnableCoordsWindows(FrontEndDBase* db) { return mayShow(db) ? fe_ActivateCoordsWindows(db) : KTX_SUCCESS; }

// Uses the same test as enabling, so it does nothing once the cursor counts as moving;
// fe_RemoveCoordsWindows closes without that test.
KtxStatus fe_DisableCoordsWindows(FrontEndDBase* db) { return mayShow(db) ? fe_RemoveCoordsWindows() : KTX_SUCCESS; }
