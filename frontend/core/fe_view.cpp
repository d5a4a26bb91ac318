// How the chart view follows the ship, the cursor or a set of points: the
// navigation view mode with the screen amplifier, the centre mode of a view
// request, the point lists of a fit, and the placing of the shuttle on the
// chart drawn last.
#include "frontend/core/fe_view.h"

#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status_calls.h"
#include "frontend/core/fe_task.h"

#include "backend/rtm.h"
#include "chart/ch2_choose.h"
#include "chart/ch2_layer.h"
#include "chart/ch2_view.h"
#include "chart/cha.h"
#include "chart/chart_status.h"
#include "platform/ktx_task.h"
#include "ui/ui_status.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

// Chooses what the chart view follows and moves the shuttle to it. fe_GetCurrentNavMode derives
// the mode from the search, the fix, the target and the speed; fe_SUB_GetCenterMode combines a
// mode with the status; fe_CenterViewPoints then places the matching points and passes their
// centre to fe_ShuttleCentering. FE_VIEW_FULL_REDRAW tells the caller that moving the shuttle over
// the drawn chart is not enough. The file's globals carry the last fit and the cut-down point
// counts from one call to the next.
double OldRange = 0.0;
// Together with OldRange this describes the last fit, and placeFit compares both. Other placings
// set OldRange to 0 so that the next fit does not match a stale one.
int32_t OldMinScrSize = 0;
// While this is 1, fe_SUB_LoadAutoZoomArgs adds no more than NrViewPoints points.
int32_t BadAutoZoomView = 0;
// Raised by fe_SUB_LoadScrAmpArgs when the point ahead of the ship cannot be used; from then on
// the count starts from NrViewPoints instead of 2.
int32_t BadScreenAmpView = 0;
int32_t NrViewPoints = 0;
int32_t PanScrollFlg = 0;

namespace {

constexpr double kDegreesPerRadian = 57.29577951308;
// Switching on at 3.5 and off at 2.5 leaves a gap in which the state holds, so a speed wavering
// around 3 does not make the view jump back and forth.
constexpr double kAmplifierOn = 3.5;
constexpr double kAmplifierOff = 2.5;
constexpr double kAmplifierStep = 15.0;
constexpr int32_t kSideMargin = 50;
constexpr int32_t kMagnifiedSideMargin = 62;
constexpr int32_t kSectorMargin = 2;
constexpr int32_t kScreenHeight = 320;
// A view range from 0.75 to 1.75 times the wanted one is accepted: for a wanted range of 4 that is
// 3 to 7.
constexpr double kFitLow = 0.75;
constexpr double kFitHigh = 1.75;
constexpr int32_t kNoSearchShown = 1;

bool hasFix(int32_t fixStatus) { return fixStatus == FE_FIX_OK || fixStatus == FE_FIX_OK_NO_TIME; }

bool magnified(const FrontEndDBase* db) { return pc_GetInt(db->settings, PC_OLD_EYES) == FE_OLD_EYES_MAGNIFIED; }

MapContext* currentView()
{
    MapContext* context = nullptr;
    fe_GetMapContext(&context, CHA_FAMILY_CHART);
    return context;
}

// A position the chart cannot convert: beyond the Mercator limits, or a
// route angle the navigation maths refuse. For the ship, the cursor or a
// found item it means "outside the chart".
bool positionRefused(KtxStatus result)
{
    return result == CH2_LATITUDE_RANGE || result == CH2_LONGITUDE_RANGE || result == NV_ERR_LATITUDE ||
           result == NV_ERR_LONGITUDE || result == NV_ERR_ROUTE_POINT;
}

void* routePage() { return KTX_Pages_Table[KTX_PAGE_RTM_ROUTE].data; }

// The route target's next point, 0 when it is the last one.
uint32_t targetNext(const FrontEndDBase* db)
{
    // A failed read gives 0 as well, so callers treat it like the end of the route.
    uint32_t next = 0;
    if (db->targetPoint == 0 || ktx_IsFatal(rtm_SHPH_GetNext(routePage(), db->targetPoint, &next))) {
        return 0;
    }
    return next;
}

// Time to go in packed hours, minutes and seconds: from 1 minute up to
// 1 hour 0 minutes.
bool withinTheHour(double timeToGo)
{
    // 100 (one minute) and 10059 (1:00:59) pass; 59 and 10100 do not.
    const int64_t packed = static_cast<int64_t>(timeToGo);
    const int64_t hours = packed / 10000;
    const int64_t minutes = packed / 100 % 100;
    return (hours == 0 && minutes > 0) || (hours == 1 && minutes == 0);
}

KtxStatus appendRoutePoint(uint32_t handle, NvMeterPos* points, int32_t* count)
{
    NvMeterPos position{};
    const KtxStatus result = rtm_SHPH_GetPosition(routePage(), handle, &position);
    // The count grows only after a good read, so a failure leaves the list as it was. The caller
    // provides the room.
    if (!ktx_IsFatal(result)) {
        points[(*count)++] = position;
    }
    return result;
}

void courseCheck(FrontEndDBase* db, double course)
{
    // The difference is taken the short way round: 350 against 10 is 340, which becomes 20.
    double d = std::fabs(course - db->screenAmplifierCourse);
    if (d > 180.0) {
        d = 360.0 - d;
    }
    // Changes below 15 degrees leave the stored course alone, so the view does not follow small
    // swings. A larger one stores the course rounded down to a step: 47 against 30 differs by 17
    // and stores 45.
    if (d >= kAmplifierStep) {
        db->screenAmplifierCourse = std::floor(course / kAmplifierStep) * kAmplifierStep;
    }
}

// Both corners of a fit inside the current view.
KtxStatus cornersInside(const NvMeterPos& low, const NvMeterPos& high, int32_t* inside)
{
    KtxStatus result = fe_IsInsideCurrentView(&low, inside);
    // The second corner is tested only if the first is inside; otherwise the flag is already 0.
    if (!ktx_IsFatal(result) && *inside) {
        result = fe_IsInsideCurrentView(&high, inside);
    }
    return result;
}

// Every point's view pixel given to the rotation origin; *moved when any
// moved it.
KtxStatus followRotation(FrontEndDBase* db, const NvMeterPos* points, int32_t count, int32_t* moved)
{
    for (int32_t i = 0; i < count; ++i) {
        WinPosition pixel{};
        KtxStatus result = fe_MeterToViewPixel(db, points[i].x, points[i].y, &pixel.x, &pixel.y);
        if (ktx_IsFatal(result)) {
            return result;
        }
        int32_t changed = 0;
        result = fe_ChangeChartRotateOrig(&pixel, &changed);
        if (ktx_IsFatal(result)) {
            return result;
        }
        *moved |= changed;
    }
    return KTX_SUCCESS;
}

// Result of a placing: the centre in view pixels, whether the points lie in the current view, and
// whether the rotation origin moved. The defaults ask for no redraw, which is what the cursor and
// the nearest item rely on, as they do not set inside.
struct Placing {
    WinPosition centre{};
    int32_t inside = 1;
    int32_t moved = 0;
};

KtxStatus placeAmplifier(FrontEndDBase* db, Placing* placing)
{
    OldRange = 0.0;
    NvMeterPos points[2] = {};
    int32_t count = 0;
    KtxStatus result = fe_SUB_LoadScrAmpArgs(db, points, &count);
    if (ktx_IsFatal(result)) {
        return result;
    }
    int32_t inside = 1;
    // Stops at the first point outside, which is enough to reject the view.
    for (int32_t i = 0; i < count && inside; ++i) {
        result = fe_IsInsideCurrentView(&points[i], &inside);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    // With all points inside, the view centres on the last one, the point projected ahead of the
    // ship; otherwise on the ship itself. The loader leaves a count of 1 or 2 here, so the index
    // is valid.
    const NvMeterPos& centre = inside ? points[count - 1] : points[0];
    if (!inside) {
        wkCdtViewCtx.points[0] = points[0];
    }
    placing->inside = inside;
    result = fe_MeterToViewPixel(db, centre.x, centre.y, &placing->centre.x, &placing->centre.y);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return followRotation(db, points, count, &placing->moved);
}

KtxStatus placeShip(FrontEndDBase* db, Placing* placing)
{
    OldRange = 0.0;
    // Without a fix this reports the ship as outside and leaves its pixels alone, which is why the
    // centre is worked out separately below.
    KtxStatus result = fe_CalcsShipPosition(&db->ship, &placing->inside);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = fe_MeterToViewPixel(db, db->ship.x, db->ship.y, &placing->centre.x, &placing->centre.y);
    if (ktx_IsFatal(result)) {
        return result;
    }
    const NvMeterPos ship = {db->ship.x, db->ship.y};
    return followRotation(db, &ship, 1, &placing->moved);
}

KtxStatus placeFit(FrontEndDBase* db, int32_t mode, Placing* placing)
{
    NvMeterPos points[CDT_VIEW_POINTS] = {};
    int32_t count = 0;
    KtxStatus result = fe_SUB_LoadAutoZoomArgs(db, mode, points, &count);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The corner calculation needs a point, so an empty list falls back on the ship.
    if (count == 0) {
        points[count++] = {db->ship.x, db->ship.y};
    }
    NvMeterPos low{}, high{}, middle{};
    result = ch2_CalcCorners(points, count, &low, &high, &middle);
    if (ktx_IsFatal(result)) {
        return result;
    }
    const int32_t side = fe_SUB_ComputeFreeScreenSide(db, mode);
    float wanted = static_cast<float>(FE_SMALLEST_RANGE);
    result = ch2_AutoRange(low.x, low.y, high.x, high.y, static_cast<float>(FE_SMALLEST_RANGE), side, &wanted);
    // A refused position does not end the placing; it only means that the view cannot fit, and the
    // centre then falls on the first point.
    if (ktx_IsFatal(result) && !positionRefused(result)) {
        return result;
    }
    const bool refused = ktx_IsFatal(result);
    // Without a chosen map nothing fits.
    float viewRange = 0.0f;
    result = ctk2r_GetViewRange(currentView(), &viewRange);
    if (ktx_IsFatal(result) && result != CH2_NO_MAP) {
        return result;
    }
    const double w = wanted;
    const double v = fe_RoundActualRange(viewRange);
    bool fits = !refused && kFitLow * w <= v && v <= kFitHigh * w;
    // The same wanted range and side as last time count as fitting even outside the band. Without
    // this, a view whose range stays outside the band would ask for a full redraw on each call.
    if (!refused && std::fabs(w - OldRange) <= FE_RANGE_TOLERANCE && side == OldMinScrSize) {
        fits = true;
    }
    // Stored even when the view does not fit, so that the next call can recognise the same
    // request.
    OldRange = w;
    OldMinScrSize = side;
    int32_t inside = 0;
    if (fits) {
        result = cornersInside(low, high, &inside);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    // A fitting view centres on the middle of all points. Otherwise the first point is used and
    // inside becomes 0, which leads to a full redraw.
    const NvMeterPos& centre = fits && inside ? middle : points[0];
    placing->inside = fits && inside ? 1 : 0;
    result = fe_MeterToViewPixel(db, centre.x, centre.y, &placing->centre.x, &placing->centre.y);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return followRotation(db, points, count, &placing->moved);
}

} // namespace

int32_t fe_SUB_GetCenterMode(const FrontEndDBase* db, int32_t mode)
{
    const int32_t s = db->status;
    const int32_t p = db->previousStatus;
    const int32_t g = db->gotoNearestOrigin;
    // A nearest search started from the plan or navigation status is decided first, and a selected
    // item wins over the mode.
    if (g == FE_ST_PLAN || g == FE_ST_NAV) {
        if (db->gotoNearestItemSelected == 1) {
            return FE_CENTRE_NEAREST_ITEM;
        }
        return mode == FE_NAVMODE_NEAREST ? FE_CENTRE_FIT : FE_CENTRE_KEEP;
    }
    if (mode == FE_NAVMODE_AUTO_ZOOM || mode == FE_NAVMODE_GOTO) {
        return FE_CENTRE_FIT;
    }
    if (mode != FE_NAVMODE_AMPLIFIER && mode != FE_NAVMODE_SHIP) {
        return FE_CENTRE_NONE;
    }
    // The ship and amplifier modes give way to the cursor in these statuses; only navigation
    // centres on the ship or ahead of it.
    if (s == FE_ST_DEMO || s == FE_ST_PLAN || s == FE_ST_CALIB) {
        return FE_CENTRE_CURSOR;
    }
    // A dialog takes the rule of the status it was opened over, so opening one does not shift the
    // view to another subject.
    if (s == FE_ST_DIALOG && (p == FE_ST_PLAN || p == FE_ST_CALIB)) {
        return FE_CENTRE_CURSOR;
    }
    if (s == FE_ST_NAV || (s == FE_ST_DIALOG && p == FE_ST_NAV)) {
        return mode == FE_NAVMODE_AMPLIFIER ? FE_CENTRE_AMPLIFIER : FE_CENTRE_SHIP;
    }
    return FE_CENTRE_NONE;
}

KtxStatus fe_GetCurrentNavMode(FrontEndDBase* db, int32_t* mode)
{
    *mode = FE_NAVMODE_SHIP;
    // A search on show outranks everything else, even a missing fix.
    if (db->gotoNearestOrigin != kNoSearchShown) {
        *mode = FE_NAVMODE_NEAREST;
        return KTX_SUCCESS;
    }
    // Without a fix the mode stays at the ship and the amplifier's state is not touched.
    if (!hasFix(db->fixStatus)) {
        return KTX_SUCCESS;
    }
    if (db->ship.autoZoom == 1 && db->targetPoint != 0) {
        *mode = FE_NAVMODE_AUTO_ZOOM;
        return KTX_SUCCESS;
    }
    const double v = db->speedOverGround;
    const double c = db->courseOverGround;
    KtxStatus result = KTX_SUCCESS;
    switch (db->screenAmplifierState) {
    // The first pass stores the course as it is, not rounded to a step, and decides by the upper
    // speed limit alone.
    case FE_AMPLIFIER_START:
        db->screenAmplifierCourse = c;
        db->screenAmplifierState = v >= kAmplifierOn ? FE_AMPLIFIER_ON : FE_AMPLIFIER_OFF;
        result = fe_SUB_SetScrAmpProjections(db);
        break;
    case FE_AMPLIFIER_ON:
    case FE_AMPLIFIER_OFF:
        // Switching on checks the stored course before the projections are computed, because those
        // are derived from it.
        if (v >= kAmplifierOn && db->screenAmplifierState == FE_AMPLIFIER_OFF) {
            db->screenAmplifierState = FE_AMPLIFIER_ON;
            courseCheck(db, c);
            result = fe_SUB_SetScrAmpProjections(db);
        } else if (v <= kAmplifierOff && db->screenAmplifierState == FE_AMPLIFIER_ON) {
            db->screenAmplifierState = FE_AMPLIFIER_OFF;
        } else if (v > kAmplifierOff && db->screenAmplifierState == FE_AMPLIFIER_ON) {
            courseCheck(db, c);
            result = fe_SUB_SetScrAmpProjections(db);
        }
        break;
    case FE_AMPLIFIER_DISABLED:
        break;
    default:
        return FE_ERR_VIEW_STATE;
    }
    if (db->screenAmplifierState == FE_AMPLIFIER_ON) {
        *mode = FE_NAVMODE_AMPLIFIER;
    }
    return result;
}

KtxStatus fe_SUB_SetScrAmpProjections(FrontEndDBase* db)
{
    // The point ahead lies a third of the free side from the ship, along the stored course. With a
    // side of 240 and a course of 90 the projections are 80 in x and 0 in y.
    const int32_t k = fe_SUB_ComputeFreeScreenSide(db, FE_NAVMODE_AMPLIFIER) / 3;
    const double angle = db->screenAmplifierCourse / kDegreesPerRadian;
    db->screenAmplifierX = static_cast<int32_t>(k * std::sin(angle));
    db->screenAmplifierY = static_cast<int32_t>(k * std::cos(angle));
    return KTX_SUCCESS;
}

int32_t fe_SUB_ComputeFreeScreenSide(const FrontEndDBase* db, int32_t mode)
{
    const int32_t w = WN_CHGetShuttleDimX(&ChRotWin);
    const int32_t h = WN_CHGetShuttleDimY(&ChRotWin);
    const bool large = magnified(db);
    if (mode == FE_NAVMODE_AMPLIFIER) {
        // The course may point any way, so the smaller dimension is the limit. Magnified, a view
        // pixel takes two screen pixels, hence the half.
        const int32_t side = std::min(w, h);
        return large ? side / 2 : side;
    }
    // Integer division: a portrait shuttle gives 0 and always fits the width.
    const double a = h > 0 ? std::atan(static_cast<double>(w / h)) * kDegreesPerRadian : 0.0;
    // The bearing is taken relative to the turned chart. fmod keeps the sign of its argument, so a
    // negative result is brought into 0 to 360.
    double t = std::fmod(db->courseToTarget - fe_GetChartRotAngle(), 360.0);
    if (t < 0.0) {
        t += 360.0;
    }
    // Both tests hold when the target lies mostly up or down the screen, and then the height
    // limits the fit. For a square shuttle the angle is 45, and they hold together below 43, from
    // 137 to below 223 and from 317 on; elsewhere the width counts.
    const bool first = t < a - kSectorMargin || t >= 180.0 - a + kSectorMargin;
    const bool second = t < 180.0 + a - kSectorMargin || t >= 360.0 - a + kSectorMargin;
    const int32_t side = first && second ? h : w;
    // A side of 240 leaves 190, or (240 - 62) / 2 = 89 when magnified.
    return large ? (side - kMagnifiedSideMargin) / 2 : side - kSideMargin;
}

void fe_EnableAutoZoom(FePointingDevice* ship)
{
    int16_t count = 0;
    const KtxStatus result = rtm_GetCountOfLine(routePage(), &count);
    // An empty route or a failed count turns the auto zoom off.
    ship->autoZoom = !ktx_IsFatal(result) && count >= 1 ? 1 : 0;
}

void fe_DisableAutoZoom(FePointingDevice* ship) { ship->autoZoom = 0; }

KtxStatus fe_SUB_LoadAutoZoomArgs(FrontEndDBase* db, int32_t mode, NvMeterPos* points, int32_t* count)
{
    // Points are appended after those already in the list, so the caller sets the count beforehand
    // and provides the room.
    const int32_t first = *count;
    KtxStatus result = KTX_SUCCESS;
    if (mode == FE_NAVMODE_NEAREST) {
        // Three positions are kept, so the count is held to 0 to 3; the origin of the search is
        // appended last.
        const int32_t found = std::clamp(db->gotoNearestCount, 0, 3);
        for (int32_t i = 0; i < found; ++i) {
            points[(*count)++] = {db->gotoNearestPositions[i][0], db->gotoNearestPositions[i][1]};
        }
        points[(*count)++] = {db->gotoNearestOriginX, db->gotoNearestOriginY};
    } else if (mode == FE_NAVMODE_GOTO && db->targetPoint != 0) {
        result = appendRoutePoint(db->targetPoint, points, count);
        uint32_t previous = 0;
        if (!ktx_IsFatal(result)) {
            result = rtm_SHPH_GetPrev(routePage(), db->targetPoint, &previous);
        }
        // The first point of a route has no predecessor, and then the target stands alone.
        if (!ktx_IsFatal(result) && previous != 0) {
            result = appendRoutePoint(previous, points, count);
        }
    } else if (mode == FE_NAVMODE_AUTO_ZOOM) {
        points[(*count)++] = {db->ship.x, db->ship.y};
        if (db->targetPoint != 0) {
            result = appendRoutePoint(db->targetPoint, points, count);
            const uint32_t next = targetNext(db);
            if (!ktx_IsFatal(result) && next != 0) {
                double range = 0.0, bearing = 0.0, timeToGo = 0.0;
                const NvMeterPos& target = points[*count - 1];
                const KtxStatus timed = fe_CalcsDistAndTimeToGo(db->ship.x, db->ship.y, target.x, target.y,
                                                                db->speedOverGround, &range, &bearing, &timeToGo);
                // With one minute to one hour left to the target, the point after it is shown
                // instead, so the view already takes in the next leg.
                if (timed == KTX_SUCCESS && withinTheHour(timeToGo)) {
                    // Taking the target off first lets the next point use its place: the list is
                    // still the ship and one other point.
                    --*count;
                    result = appendRoutePoint(next, points, count);
                }
            }
        }
    }
    // The limit counts only the points added by this call, not those that were there before.
    if (BadAutoZoomView == 1) {
        *count = std::min(*count, first + NrViewPoints);
    }
    return result;
}

KtxStatus fe_SUB_LoadScrAmpArgs(FrontEndDBase* db, NvMeterPos* points, int32_t* count)
{
    *count = BadScreenAmpView == 1 ? NrViewPoints : 2;
    // The ship is stored first whatever follows, because it is the one point left when the
    // projection fails.
    points[0] = {db->ship.x, db->ship.y};
    MapContext* context = currentView();
    ChPixel pixel{};
    KtxStatus result = ch2_MeterToPixel(context, &points[0], &pixel);
    if (!positionRefused(result) && !ktx_IsFatal(result)) {
        // Projections are view pixels: 2^z absolute pixels each.
        const int64_t scale = int64_t{1} << std::clamp(context->zoom.zoom, 0, 32);
        // At zoom 3 a projection of 80 view pixels is 80 * 8 = 640 absolute pixels. The sum is
        // made in 64 bits so that leaving the 32-bit range can be seen instead of wrapping.
        const int64_t x = pixel.x + db->screenAmplifierX * scale;
        const int64_t y = pixel.y + db->screenAmplifierY * scale;
        if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) {
            result = CH2_PIXEL_CLAMPED;
        } else {
            pixel = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
            result = ch2_PixelToMeter(context, &pixel, &points[1]);
        }
    }
    // A point ahead that falls off the map is not an error: the list shrinks to the ship, and the
    // flag keeps it short on later calls.
    if (positionRefused(result) || result == CH2_OUTSIDE_MAP || result == CH2_PIXEL_CLAMPED) {
        BadScreenAmpView = 1;
        NrViewPoints = 1;
        *count = 1;
        return KTX_SUCCESS;
    }
    *count = std::clamp(*count, 1, 2);
    // Statuses that are not fatal are turned into success, so callers need only look for failures.
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

KtxStatus fe_MeterToViewPixel(FrontEndDBase* db, int32_t x, int32_t y, int32_t* px, int32_t* py)
{
    const MapContext* context = currentView();
    const NvMeterPos metres = {x, y};
    ChPixel absolute{};
    KtxStatus result = ch2_MeterToPixel(context, &metres, &absolute);
    if (positionRefused(result)) {
        // Beyond the Mercator limits: a pixel outside any chart area.
        *px = *py = -1;
        return KTX_SUCCESS;
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    ChPixel view{};
    result = ch2_RelativePixels(context, &absolute, &view);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Magnified, each view pixel covers two screen pixels, so a pixel at 100 is drawn at 200.
    const int32_t factor = magnified(db) ? 2 : 1;
    *px = view.x * factor;
    *py = view.y * factor;
    return KTX_SUCCESS;
}

KtxStatus fe_IsInsideCurrentView(const NvMeterPos* position, int32_t* inside)
{
    *inside = 0;
    const MapContext* context = currentView();
    ChPixel pixel{};
    const KtxStatus result = ch2_MeterToPixel(context, position, &pixel);
    // A position that cannot be converted counts as outside, with the flag left at 0 and success
    // returned, so callers need no case of their own for it.
    if (positionRefused(result) || result == CH2_OUTSIDE_MAP || result == CH2_PIXEL_CLAMPED) {
        return KTX_SUCCESS;
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    return ch2_IsPointInsideView(context, &pixel, 0, inside);
}

KtxStatus fe_CalcsShipPosition(FePointingDevice* ship, int32_t* inside)
{
    FrontEndDBase* db = fe_GetFrontendDB();
    *inside = 0;
    // The fix is read from the front-end record, but the pixels go to the device passed in.
    // Without a fix they keep their former values.
    if (!hasFix(db->fixStatus)) {
        return KTX_SUCCESS;
    }
    const NvMeterPos position = {ship->x, ship->y};
    KtxStatus result = fe_IsInsideCurrentView(&position, inside);
    if (!ktx_IsFatal(result)) {
        result = fe_MeterToViewPixel(db, ship->x, ship->y, &ship->pixelX, &ship->pixelY);
    }
    return result;
}

KtxStatus fe_CenterViewPoints(FrontEndDBase* db, int32_t mode)
{
    const int32_t centreMode = fe_SUB_GetCenterMode(db, mode);
    Placing placing;
    KtxStatus result = KTX_SUCCESS;
    switch (centreMode) {
    case FE_CENTRE_KEEP:
        break;
    case FE_CENTRE_CURSOR:
    case FE_CENTRE_NEAREST_ITEM: {
        if (centreMode == FE_CENTRE_CURSOR) {
            // A cursor not on the chart (none drawn yet, or taken off for a
            // new view) stands at its position in this view.
            if (db->cursor.state == FE_MARK_HIDDEN) {
                result = fe_MeterToViewPixel(db, db->cursor.x, db->cursor.y, &db->cursor.pixelX, &db->cursor.pixelY);
            }
            placing.centre = {db->cursor.pixelX, db->cursor.pixelY};
        } else {
            // The selection indexes three stored positions, so it is held to 0 to 2.
            const int32_t i = std::clamp(db->gotoNearestSelected, 0, 2);
            result = fe_MeterToViewPixel(db, db->gotoNearestPositions[i][0], db->gotoNearestPositions[i][1],
                                         &placing.centre.x, &placing.centre.y);
        }
        if (!ktx_IsFatal(result)) {
            WinPosition pixel = placing.centre;
            result = fe_ChangeChartRotateOrig(&pixel, &placing.moved);
        }
        break;
    }
    case FE_CENTRE_SHIP:
    case FE_CENTRE_FIT:
    case FE_CENTRE_AMPLIFIER:
        // The mode picks the placing here; the fit serves the auto zoom, goto and nearest modes
        // alike.
        if (mode == FE_NAVMODE_AMPLIFIER) {
            result = placeAmplifier(db, &placing);
        } else if (mode == FE_NAVMODE_SHIP) {
            result = placeShip(db, &placing);
        } else {
            result = placeFit(db, mode, &placing);
        }
        break;
    default:
        // No centre for this status (a dialog over a dialog or over the
        // start-up): the view stays where it is rather than halting.
        break;
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The ship's pixels are renewed even when the centre is kept, since the view under them may
    // have changed.
    result = fe_MeterToViewPixel(db, db->ship.x, db->ship.y, &db->ship.pixelX, &db->ship.pixelY);
    if (ktx_IsFatal(result)) {
        return result;
    }
    KtxStatus centred = KTX_SUCCESS;
    if (centreMode != FE_CENTRE_KEEP && centreMode != FE_CENTRE_NONE) {
        WinPosition ship = {db->ship.pixelX, db->ship.pixelY};
        WinPosition cursor = {db->cursor.pixelX, db->cursor.pixelY};
        // All three points take the same translation, so the ship and the cursor stay in place
        // relative to the new centre.
        for (WinPosition* point : {&placing.centre, &ship, &cursor}) {
            result = fe_TranslatePointOnChartArea(point, placing.moved);
            if (ktx_IsFatal(result)) {
                return result;
            }
        }
        db->ship.pixelX = ship.x;
        db->ship.pixelY = ship.y;
        db->cursor.pixelX = cursor.x;
        db->cursor.pixelY = cursor.y;
        centred = fe_ShuttleCentering(db, placing.centre.x, placing.centre.y);
        if (ktx_IsFatal(centred)) {
            return centred;
        }
    }
    // Points outside the view or a moved rotation origin override the result of the centring,
    // because the drawn chart no longer serves.
    if (!placing.inside || placing.moved) {
        return FE_VIEW_FULL_REDRAW;
    }
    return centred;
}

KtxStatus fe_ShuttleCentering(FrontEndDBase* db, int32_t x, int32_t y)
{
    // Tested before anything is changed, so a refused centre leaves the shuttle and its offsets as
    // they were.
    if (x < 0 || y < 0 || x >= WN_CHGetChartAreaDimX(&ChRotWin) || y >= WN_CHGetChartAreaDimY(&ChRotWin)) {
        return FE_VIEW_FULL_REDRAW;
    }
    KtxStatus result = WN_CHSetShowInvFlag(&ChRotWin, 1);
    if (ktx_IsFatal(result)) {
        return result;
    }
    db->shuttleOffsetX = db->shuttleOffsetY = 0;
    // The origin is a corner, half the shuttle's size from the centre: for a 320 by 240 shuttle a
    // centre of 400, 300 gives 240, 180.
    WinPosition origin = {x - WN_CHGetShuttleDimX(&ChRotWin) / 2, y - WN_CHGetShuttleDimY(&ChRotWin) / 2};
    WinPosition placed{};
    result = WN_CHSetShuttleOrigin(&ChRotWin, &origin, &placed, &scrfull);
    // The flag is taken back before the result is tested, so a failed placing does not leave it
    // set.
    const KtxStatus cleared = WN_CHSetShowInvFlag(&ChRotWin, 0);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (ktx_IsFatal(cleared)) {
        return cleared;
    }
    return result == WIN_OUTSIDE ? FE_VIEW_CLIPPED : result;
}

KtxStatus fe_ShuttleRescaling(FrontEndDBase* db, int32_t lowerBand, int32_t upperBand)
{
    OldRange = 0.0;
    const int32_t h = std::min(ChRotWin.windowControl.height, kScreenHeight);
    // The bands are the strips taken from the height below and above the chart: 320 with bands of
    // 20 and 40 leaves 260.
    const int32_t n = h - lowerBand - upperBand;
    const int32_t oldHeight = WN_CHGetShuttleDimY(&ChRotWin);
    if (oldHeight == n) {
        return KTX_SUCCESS;
    }
    // Read before the resize, because the new origin is worked out from the old one.
    const int32_t oldX = WN_CHGetShuttleOrigX(&ChRotWin);
    const int32_t oldY = WN_CHGetShuttleOrigY(&ChRotWin);
    KtxStatus result = WN_CHSetShuttleDim(&ChRotWin, WN_CHGetShuttleDimX(&ChRotWin), n, &scrfull);
    if (!ktx_IsFatal(result)) {
        result = WN_CHSetPosition(&ChRotWin, 0, lowerBand, &scrfull);
    }
    if (!ktx_IsFatal(result)) {
        WinPosition origin = {oldX, oldY + lowerBand + oldHeight - h};
        WinPosition placed{};
        result = WN_CHSetShuttleOrigin(&ChRotWin, &origin, &placed, &scrfull);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Half the change in height is added to the offset: going from 320 to 260 adds 30, and growing
    // back takes 30 off.
    db->shuttleOffsetY += (oldHeight - n) / 2;
    const KtxStatus moved = fe_RefreshCoordsWindows(&db->cursor);
    // Requested even if the coordinate windows reported a failure, as the shuttle has changed by
    // now.
    fe_SetMergeRequired(1);
    return ktx_IsFatal(moved) ? moved : result;
}

int32_t fe_CursorOnGotoTarget(const FrontEndDBase* db, int32_t mode)
{
    if (mode == FE_NAVMODE_GOTO) {
        return 1;
    }
    return mode == FE_NAVMODE_NEAREST && db->previousStatus == FE_ST_PLAN ? 1 : 0;
}

KtxStatus fe_MoveCursorOnPoint(FrontEndDBase* db, int32_t mode, int32_t flag)
{
    // Goto acts when the flag is 0 or the status is the plan; nearest acts only when the plan was
    // the previous status. In other cases the cursor is left alone.
    const bool acts = (mode == FE_NAVMODE_GOTO && (flag == 0 || db->status == FE_ST_PLAN)) ||
                      (mode == FE_NAVMODE_NEAREST && db->previousStatus == FE_ST_PLAN);
    if (!acts) {
        return KTX_SUCCESS;
    }
    // When this holds, the manual cursor is taken off before its position changes and created
    // again afterwards; otherwise only its coordinates are updated.
    const bool removed = mode == FE_NAVMODE_NEAREST || flag == 1;
    KtxStatus result = removed ? fe_DisableManualCursor(db) : KTX_SUCCESS;
    if (ktx_IsFatal(result)) {
        return result;
    }
    NvMeterPos point = {db->cursor.x, db->cursor.y};
    if (db->targetPoint != 0) {
        const KtxStatus read = rtm_SHPH_GetPosition(routePage(), db->targetPoint, &point);
        if (ktx_IsFatal(read)) {
            // The failed read may have touched the point, so the cursor's own position is put back
            // and the cursor stays where it was.
            point = {db->cursor.x, db->cursor.y};
        }
    }
    db->cursor.x = point.x;
    db->cursor.y = point.y;
    NvGeoPos degrees{};
    result = nv_MeterToDegr(&point, &degrees);
    if (!ktx_IsFatal(result)) {
        // Metres, degrees and pixels describe the same place, so a move has to renew all three
        // before the coordinate windows are refreshed.
        db->cursor.latitude = degrees.lat;
        db->cursor.longitude = degrees.lon;
    }
    result = fe_MeterToViewPixel(db, point.x, point.y, &db->cursor.pixelX, &db->cursor.pixelY);
    if (!ktx_IsFatal(result)) {
        result = fe_RefreshCoordsWindows(&db->cursor);
    }
    if (ktx_IsFatal(result) || !removed) {
        return result;
    }
    result = fe_CreateManualCursor(db);
    // The search for items follows the creation of the cursor, so that it runs with the new
    // position.
    if (!ktx_IsFatal(result) && mode == FE_NAVMODE_GOTO) {
        result = fe_SearchingForItems(db);
    }
    return result;
}
