// View requests to the chart manager: choosing and taking a view, the zoom
// keys on the range ladder with their warnings, and the pan that re-centres
// the view at the current range.
#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_view.h"

#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_init.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_status_calls.h"
#include "frontend/core/fe_utils.h"

#include "backend/rtm.h"
#include "chart/ch2_choose.h"
#include "chart/cha.h"
#include "chart/chart_neighbours.h"
#include "chart/chart_status.h"
#include "chart/drch.h"
#include "platform/ktx_task.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"

#include <cmath>

namespace {

// Turns requests for a new range or position into a chart view. fe_ChooseNewView fills the shared
// request wkCdtViewCtx under a semaphore and lets the chart manager select a map; fe_FindNewView
// accepts or refuses the outcome and sets the redraw command to 'A' or 'N'. Zooming and panning
// both go through these two, then take over the rounded range and redraw. The zoom key event sits
// on top of the zoom request and raises a warning when no new view came.
constexpr double kFitMinimumBeforeLast = 1.0;
// Halving can pass the end of the ladder: 0.0625 becomes 0.03125, below this limit, and the
// request then uses FE_SMALLEST_RANGE. Doubling 2048 gives 4096, above the limit on the next line,
// and leads to FE_LARGEST_RANGE.
constexpr double kZoomInLimit = 0.03175;
constexpr double kZoomOutLimit = 4095.9995;
constexpr int32_t kZoomWordOut = 2;
constexpr int32_t kZoomWordIn = 3;

MapContext* currentView()
{
    MapContext* context = nullptr;
    fe_GetMapContext(&context, CHA_FAMILY_CHART);
    return context;
}

void* routePage() { return KTX_Pages_Table[KTX_PAGE_RTM_ROUTE].data; }

bool viewTaken(KtxStatus result)
{
    return result == KTX_SUCCESS || result == CH2_PARTIAL_MAP || result == CH2_MAGNIFIED_MAP;
}

// A position of the request beyond the Mercator limits, or a route angle
// the navigation maths refuse: no map holds it.
bool positionRefused(KtxStatus result)
{
    return result == CH2_LATITUDE_RANGE || result == CH2_LONGITUDE_RANGE || result == NV_ERR_LATITUDE ||
           result == NV_ERR_LONGITUDE || result == NV_ERR_ROUTE_POINT;
}

// The current view's range, rounded to the ladder; the current range while
// no map is chosen.
KtxStatus roundedViewRange(const FrontEndDBase* db, double* range)
{
    float viewRange = 0.0f;
    const KtxStatus result = ctk2r_GetViewRange(currentView(), &viewRange);
    // Asked before the fatal test, so that a missing map is not treated as a failure.
    if (result == CH2_NO_MAP) {
        *range = db->chartRange;
        return KTX_SUCCESS;
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    *range = fe_RoundActualRange(viewRange);
    return KTX_SUCCESS;
}

// A new range from the chart manager: kept when it differs from the
// current one, with the range window refreshed.
KtxStatus takeRange(FrontEndDBase* db, double rounded)
{
    // The view range arrives as a float, so an exact comparison could see a change where there is
    // none. The window is refreshed even when the range stays.
    if (std::fabs(rounded - db->chartRange) > FE_RANGE_TOLERANCE) {
        db->chartRange = rounded;
        db->rangeChanged = 1;
    }
    return fe_RefreshRangeOvzEasyViewWin(db);
}

void storeZoom(FrontEndDBase* db, double rounded)
{
    db->zoomLevel = drch_ConvertZoomRangeToZoomLevel(rounded);
    wkCdtViewCtx.range = rounded;
}

int16_t routePoints()
{
    int16_t count = 0;
    if (ktx_IsFatal(rtm_GetCountOfLine(routePage(), &count))) {
        // An unreadable route counts as empty, which keeps the auto-zoom question away.
        return 0;
    }
    return count;
}

} // namespace

KtxStatus fe_ChooseNewView(FrontEndDBase* db, int32_t mode, double range, int32_t zoomDirection)
{
    // The semaphore guards the shared request from its filling to the selection. There is no
    // return between here and the release, and one added there would have to release it first.
    KtxStatus result = Obtain_Semaphore(KTX_SEM_CF_SEM, -1);
    if (ktx_IsFatal(result)) {
        return result;
    }
    CdtViewRequest& request = wkCdtViewCtx;
    request.overZoom = fe_GetOverZoomReq(db);
    request.viewType = fe_SUB_GetCenterMode(db, mode);
    BadAutoZoomView = BadScreenAmpView = NrViewPoints = 0;
    // Only the points are cleared here: freeSide, minimumRange and course are written just by the
    // branches that set them.
    request.pointCount = 0;
    switch (request.viewType) {
    case FE_CENTRE_CURSOR:
        request.points[0] = {db->cursor.x, db->cursor.y};
        request.pointCount = 1;
        break;
    case FE_CENTRE_FIT: {
        result = fe_SUB_LoadAutoZoomArgs(db, mode, request.points, &request.pointCount);
        request.freeSide = fe_SUB_ComputeFreeScreenSide(db, mode);
        uint32_t next = 0;
        // While the target has a follower in the route, auto zoom asks for a minimum of 1.0; for
        // the last point the smallest range is allowed.
        const bool beforeLast = mode == FE_NAVMODE_AUTO_ZOOM && db->targetPoint != 0 &&
                                !ktx_IsFatal(rtm_SHPH_GetNext(routePage(), db->targetPoint, &next)) && next != 0;
        request.minimumRange = beforeLast ? kFitMinimumBeforeLast : FE_SMALLEST_RANGE;
        break;
    }
    case FE_CENTRE_NEAREST_ITEM: {
        // An index outside 0 to 2 falls back to the first position, which keeps the read inside
        // the three positions.
        const int32_t i = db->gotoNearestSelected >= 0 && db->gotoNearestSelected < 3 ? db->gotoNearestSelected : 0;
        request.points[0] = {db->gotoNearestPositions[i][0], db->gotoNearestPositions[i][1]};
        request.pointCount = 1;
        break;
    }
    case FE_CENTRE_SHIP:
    case FE_CENTRE_AMPLIFIER:
        request.points[0] = {db->ship.x, db->ship.y};
        request.pointCount = 1;
        request.course = db->courseOverGround;
        break;
    default:
        break;
    }
    // A failed loading of the auto-zoom points skips the selection but still reaches the release.
    if (!ktx_IsFatal(result)) {
        request.range = range;
        request.selector = zoomDirection;
        result = cdt_SelectMap(&request, &BadScreenAmpView, &BadAutoZoomView, &NrViewPoints);
        if (positionRefused(result)) {
            result = CH2_NO_MAP_HOLDS;
        }
    }
    Release_Semaphore(KTX_SEM_CF_SEM);
    return result;
}

// Force 1 or a start-up takes the outcome even when no suitable map was found. A view gone on with
// answers KTX_SUCCESS, so the callers no longer tell a partial or magnified map apart; a refused
// one passes the chart manager's result on.
KtxStatus fe_FindNewView(FrontEndDBase* db, int32_t mode, double range, int32_t zoomDirection, int32_t force,
                         char* command)
{
    const KtxStatus chosen = fe_ChooseNewView(db, mode, range, zoomDirection);
    if (ktx_IsFatal(chosen)) {
        return chosen;
    }
    if (!viewTaken(chosen) && force != 1 && db->previousStatus != FE_ST_STARTUP) {
        *command = 'N';
        return chosen;
    }
    int32_t changed = 0;
    KtxStatus result = fe_SetChartRotStatus(db, &changed);
    double rounded = 0.0;
    if (!ktx_IsFatal(result)) {
        result = roundedViewRange(db, &rounded);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    db->zoomLevel = drch_ConvertZoomRangeToZoomLevel(rounded);
    *command = 'A';
    const int32_t slot = currentView()->header.slot;
    if (slot >= 0) {
        result = fe_initDrawBPContext(db, slot);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    return KTX_SUCCESS;
}

KtxStatus fe_ZoomUpDownRequest(FrontEndDBase* db, int32_t mode, double range)
{
    db->gotoNearestItemSelected = db->gotoNearestOrigin == 1 ? 0 : 1;
    if (range == db->chartRange) {
        return KTX_SUCCESS;
    }
    const int32_t direction = db->chartRange > range ? FE_ZOOM_IN : FE_ZOOM_OUT;
    if (range < kZoomInLimit) {
        range = FE_SMALLEST_RANGE;
    } else if (range > kZoomOutLimit) {
        range = FE_LARGEST_RANGE;
    }
    // Read once, since previousStatus is overwritten below when the start-up's first view has been
    // taken.
    const bool fromStartup = db->previousStatus == FE_ST_STARTUP;
    char command = 'N';
    const KtxStatus found = fe_FindNewView(db, mode, range, direction, fromStartup ? 1 : 0, &command);
    if (ktx_IsFatal(found)) {
        return found;
    }
    double rounded = 0.0;
    KtxStatus result = roundedViewRange(db, &rounded);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // fe_ChooseNewView wrote the wanted range into the request. This puts in the range of the view
    // that is really current, also when no new one was found.
    storeZoom(db, rounded);
    KtxStatus answer = FE_VIEW_NONE;
    if (viewTaken(found) || fromStartup) {
        answer = FE_VIEW_NEW;
        if (fromStartup) {
            db->previousStatus = db->status;
        }
    } else if (found == CH2_VIEW_UNCHANGED) {
        // An unchanged view refreshes the range window but is not redrawn.
        answer = FE_VIEW_UNCHANGED;
    } else {
        return FE_VIEW_NONE;
    }
    result = takeRange(db, rounded);
    if (ktx_IsFatal(result) || answer != FE_VIEW_NEW) {
        return ktx_IsFatal(result) ? result : answer;
    }
    REDRAW_SetLockRefreshFlag(0);
    result = fd_SetOverZoomStatus();
    if (!ktx_IsFatal(result)) {
        result = fe_Redraw(db, mode, command, 1);
    }
    return ktx_IsFatal(result) ? result : FE_VIEW_NEW;
}

KtxStatus fe_ProcessZoomRangeEvent(FrontEndDBase* db)
{
    db->event = EV_NONE;
    KtxStatus result = fe_CloseAbbrvAndPortPopups(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    double range = db->chartRange;
    // One step is a factor of two: 8 becomes 16 or 4.
    if (db->zoomRequest == kZoomWordOut) {
        range *= 2.0;
    } else if (db->zoomRequest == kZoomWordIn) {
        range /= 2.0;
    }
    fe_DisableAutoZoom(&db->ship);
    int32_t mode = FE_NAVMODE_SHIP;
    if (db->status == FE_ST_NAV || db->status == FE_ST_DIALOG) {
        result = fe_GetCurrentNavMode(db, &mode);
        if (ktx_IsFatal(result)) {
            return result;
        }
        // In a dialog only the nearest-item mode keeps its centre; the other modes zoom around the
        // ship.
        if (db->status == FE_ST_DIALOG && mode != FE_NAVMODE_NEAREST) {
            mode = FE_NAVMODE_SHIP;
        }
    }
    const KtxStatus zoomed = fe_ZoomUpDownRequest(db, mode, range);
    if (ktx_IsFatal(zoomed) || zoomed == FE_VIEW_NEW) {
        return zoomed;
    }
    // No new view came. The ladder warning is the rule, but zooming in while navigating to a
    // target on a route of at least two points brings the auto-zoom warning instead.
    int warning = FE_WARNING_ZOOM_LEVELS;
    if (db->status == FE_ST_NAV && db->targetPoint != 0 && routePoints() > 1 && db->zoomRequest == kZoomWordIn) {
        warning = FE_WARNING_AUTOZOOM;
        db->keyInfo.autozoomQuestion = 1;
    }
    result = fe_SetAlarmToShow(warning);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The outline is asked for only after the warning was accepted, and not again while it is
    // shown.
    if (result == KTX_SUCCESS && !db->chartOutlineShown) {
        db->chartOutlineRequest = 1;
    }
    return zoomed;
}

KtxStatus fe_PanScrollRequest(FrontEndDBase* db, int32_t mode, int32_t noCentring)
{
    PanScrollFlg = 1;
    char command = 'N';
    const KtxStatus found = fe_FindNewView(db, mode, db->chartRange, FE_ZOOM_PAN, 0, &command);
    if (ktx_IsFatal(found)) {
        return found;
    }
    PanScrollFlg = 0;
    KtxStatus result = KTX_SUCCESS;
    // The map stays, so moving the view is enough. Unless centring needs a full redraw, the cursor
    // is put on the point and nothing is redrawn. With noCentring set the centring is left out and
    // the redraw follows directly.
    if (found == CH2_VIEW_UNCHANGED) {
        const KtxStatus placed = noCentring ? KTX_SUCCESS : fe_CenterViewPoints(db, mode);
        if (ktx_IsFatal(placed)) {
            return placed;
        }
        if (!noCentring && placed != FE_VIEW_FULL_REDRAW) {
            result = fe_MoveCursorOnPoint(db, mode, 1);
            REDRAW_SetLockRefreshFlag(0);
            return ktx_IsFatal(result) ? result : FE_VIEW_UNCHANGED;
        }
        command = 'A';
    } else if (!viewTaken(found)) {
        REDRAW_SetLockRefreshFlag(0);
        return FE_VIEW_NONE;
    }
    double rounded = 0.0;
    result = roundedViewRange(db, &rounded);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // A pan asks for the current range. Only when the map found brings another one are the range
    // window, the level and the request updated.
    if (std::fabs(rounded - db->chartRange) > FE_RANGE_TOLERANCE) {
        result = takeRange(db, rounded);
        if (ktx_IsFatal(result)) {
            return result;
        }
        storeZoom(db, rounded);
    }
    if ((db->status == FE_ST_PLAN || db->status == FE_ST_CALIB) && fe_AreCursorKeyPressed(&db->keyInfo)) {
        REDRAW_SetCursorMoving(1);
    }
    result = fe_Redraw(db, mode, command, 1);
    if (!ktx_IsFatal(result)) {
        result = fe_UpdateOverZoomWin(db);
    }
    if (!ktx_IsFatal(result)) {
        result = fd_SetOverZoomStatus();
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    return result == KTX_SUCCESS ? FE_VIEW_NEW : result;
}
