// Rotation of the chart: the rotation context, the 20-degree angle steps,
// the moves of the rotated picture and the decision to rotate.
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_settings.h"

#include "platform/nv.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <cmath>

// Decides whether the chart is drawn turned and turns points to match. fe_GetChartRotStatus makes
// the decision from status, speed and settings, and fe_SetChartRotStatus carries it into
// RotInfo.on, the angle and the origin. RotInfo holds the current values and ChRotContext is what
// the graphics calls use, so the setters write both and report whether anything changed.
// fe_UpdateRotCharVar must load the limits for the display size before the origin is moved or
// checked.
RotInfoRecord RotInfo;
GrRotContext ChRotContext;

namespace {

// Serves both as the smallest turn that is followed and as the grid on which angles are placed.
constexpr double kStep = 20.0;
constexpr double kRadToDeg = 57.29577951308;
constexpr double kSlowSpeed = 1.0;

// Step and limit are equal on each axis, so starting from 0 the origin takes just three values,
// for example -214, 0 and 214. low and high are the edges beyond which a point makes the origin
// move.
struct RotTable {
    int32_t centre, stepX, limitX, stepY, limitY, low, high;
};
constexpr RotTable kMagnified{512, 214, 214, 214, 214, 1, 1023};
constexpr RotTable kNormal{256, 108, 108, 107, 107, 1, 511};

// The cast drops the fraction, so anything under one degree counts as unrotated; the 20-degree
// steps are unaffected.
bool angleIsZero() { return static_cast<int32_t>(fe_GetChartRotAngle()) == 0; }

// The final test of the decision: range limit, rotation setting and no photo overlay.
int32_t finalTest(const FrontEndDBase* db)
{
    const uint8_t* page = db->settings;
    // A range equal to the limit still allows rotation.
    return db->chartRange <= pc_GetDouble(page, PC_ROTATION_LIMIT) && pc_GetInt(page, PC_CHART_ROTATION) != 1 &&
                   pc_GetInt(page, PC_PHOTO_OVERLAY) == PC_PHOTO_OFF
               ? 1
               : 0;
}

} // namespace

KtxStatus fe_InitRotContext()
{
    gr_ResetRotationContext(&ChRotContext);
    gr_SetRotationAngle(&ChRotContext, 0.0);
    gr_SetRotationAreaDestOrg(&ChRotContext, 0, 0);
    gr_SetCenterOfRotation(&ChRotContext, FE_CHART_AREA_MAGNIFIED / 2, FE_CHART_AREA_MAGNIFIED / 2);
    gr_SetRotationAreaDim(&ChRotContext, FE_CHART_AREA_MAGNIFIED, FE_CHART_AREA_MAGNIFIED);
    gr_SetRotationAreaSrcOrg(&ChRotContext, 0, 0);
    // The attach call names no widget, so the chart area is given the focus first; if that fails,
    // nothing is attached.
    const KtxStatus focused = WN_SetFocus(&ChRotWin, WFR_FOCUS_WIDGET, WK_CHART_AREA, 0);
    if (ktx_IsFatal(focused)) {
        return focused;
    }
    return WN_CHAttachRotContext(&ChRotWin, &ChRotContext);
}

KtxStatus fe_UpdateRotCharVar(int32_t size)
{
    // Any size other than the magnified one selects the normal table. The current origin is not
    // converted here.
    const RotTable& t = size == FE_OLD_EYES_MAGNIFIED ? kMagnified : kNormal;
    RotInfo.centreX = RotInfo.centreY = t.centre;
    RotInfo.stepX = t.stepX;
    RotInfo.maxX = t.limitX;
    RotInfo.minX = -t.limitX;
    RotInfo.stepY = t.stepY;
    RotInfo.maxY = t.limitY;
    RotInfo.minY = -t.limitY;
    RotInfo.lowX = RotInfo.lowY = t.low;
    RotInfo.highX = RotInfo.highY = t.high;
    return KTX_SUCCESS;
}

KtxStatus fe_setChartAreaDim(int32_t size)
{
    int32_t dimension;
    if (size == FE_OLD_EYES_MAGNIFIED) {
        // The origin is scaled relative to its present value, so calls must alternate between the
        // sizes: two magnified calls in a row would multiply it by 4. Going down and up again
        // turns 214 into 107 and back into 214, but an odd value loses a unit in the halving.
        ChRotContext.destOrgX *= 2;
        ChRotContext.destOrgY *= 2;
        dimension = FE_CHART_AREA_MAGNIFIED;
    } else {
        ChRotContext.destOrgX /= 2;
        ChRotContext.destOrgY /= 2;
        dimension = FE_CHART_AREA_NORMAL;
    }
    const KtxStatus result = WN_CHSetDimension(&ChRotWin, dimension, dimension, &scrfull);
    if (ktx_IsFatal(result)) {
        return result;
    }
    gr_SetCenterOfRotation(&ChRotContext, dimension / 2, dimension / 2);
    gr_SetRotationAreaDim(&ChRotContext, dimension, dimension);
    return result;
}

namespace {

// Stores a point of RotInfo and gives it to the context when it differs.
int32_t setPoint(int32_t& storedX, int32_t& storedY, int32_t x, int32_t y,
                 KtxStatus (*apply)(GrRotContext*, int32_t, int32_t))
{
    if (storedX == x && storedY == y) {
        return 0;
    }
    storedX = x;
    storedY = y;
    apply(&ChRotContext, x, y);
    return 1;
}

} // namespace

int32_t fe_SetChartRotateCenter(int32_t x, int32_t y)
{
    return setPoint(RotInfo.centreX, RotInfo.centreY, x, y, gr_SetCenterOfRotation);
}

int32_t fe_SetChartRotateOrig(int32_t x, int32_t y)
{
    return setPoint(RotInfo.originX, RotInfo.originY, x, y, gr_SetRotationAreaDestOrg);
}

int32_t fe_SetChartRotateAngle(double degrees)
{
    // Exact comparison works because the angles set in this code are 0 or whole multiples of 20,
    // which a double holds exactly.
    if (RotInfo.angle == degrees) {
        return 0;
    }
    RotInfo.angle = degrees;
    gr_SetRotationAngle(&ChRotContext, degrees);
    return 1;
}

KtxStatus fe_ChangeChartRotateAngle(double heading, int32_t* changed)
{
    *changed = 0;
    // Measures the shorter way round the circle, for angles within 0 to 360. With the chart at 340
    // and a heading of 10 the difference of 330 becomes 30, so the chart turns to floor(10 / 20) *
    // 20 = 0. With the chart at 20 a heading of 39 changes nothing, which stops small swings from
    // redrawing the chart.
    double d = std::fabs(RotInfo.angle - heading);
    if (d > 180.0) {
        d = 360.0 - d;
    }
    if (!RotInfo.on || d < kStep) {
        return KTX_SUCCESS;
    }
    *changed = fe_SetChartRotateAngle(std::floor(heading / kStep) * kStep);
    return KTX_SUCCESS;
}

KtxStatus fe_ChangeChartRotateOrig(WinPosition* point, int32_t* changed)
{
    *changed = 0;
    if (!RotInfo.on) {
        return KTX_SUCCESS;
    }
    int32_t x = RotInfo.originX;
    int32_t y = RotInfo.originY;
    // Each call moves an axis by one step at most. On the normal display a point at x = 0 takes
    // the origin from 0 to 108; a second such call finds it at maxX and leaves it there.
    if (point->x < RotInfo.lowX && x < RotInfo.maxX) {
        x += RotInfo.stepX;
    } else if (point->x > RotInfo.highX && x > RotInfo.minX) {
        x -= RotInfo.stepX;
    }
    if (point->y < RotInfo.lowY && y < RotInfo.maxY) {
        y += RotInfo.stepY;
    } else if (point->y >= RotInfo.highY && y > RotInfo.minY) {
        y -= RotInfo.stepY;
    }
    if (x != RotInfo.originX || y != RotInfo.originY) {
        *changed = 1;
        fe_SetChartRotateOrig(x, y);
    }
    return KTX_SUCCESS;
}

KtxStatus fe_TranslatePointOnChartArea(WinPosition* point, int32_t apply)
{
    if (!apply) {
        return KTX_SUCCESS;
    }
    // Checked before the point is touched, so on FE_ERR_ROT_ORIGIN the caller still has its old
    // coordinates.
    if (RotInfo.originX > RotInfo.maxX || RotInfo.originX < RotInfo.minX || RotInfo.originY > RotInfo.maxY ||
        RotInfo.originY < RotInfo.minY) {
        return FE_ERR_ROT_ORIGIN;
    }
    point->x += RotInfo.originX;
    point->y += RotInfo.originY;
    return KTX_SUCCESS;
}

KtxStatus fe_RotatePointOnChartArea(const WinPosition* source, int32_t direction, WinPosition* destination)
{
    if (angleIsZero()) {
        *destination = *source;
        return KTX_SUCCESS;
    }
    // The source is copied before the destination is written, so both may be the same point, as
    // fe_RotateVectorialData relies on. A fatal result leaves the destination unchanged.
    DaRotatePoint in{direction == 1 ? 1 : 0, source->x, source->y};
    DaRotatedPoint out{};
    const KtxStatus result = WN_CHRotatePoint(&ChRotWin, &in, &out, &scrfull);
    if (!ktx_IsFatal(result)) {
        destination->x = out.x;
        destination->y = out.y;
    }
    return result;
}

KtxStatus fe_RotateVectorialData(WinPosition* points, int32_t count, int32_t direction)
{
    if (angleIsZero()) {
        return KTX_SUCCESS;
    }
    KtxStatus result = KTX_SUCCESS;
    for (int32_t i = 0; i < count; ++i) {
        result = fe_RotatePointOnChartArea(&points[i], direction, &points[i]);
        // Points before the failing one are already turned and the later ones are not.
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    return result;
}

namespace {

bool magnified() { return pc_GetInt(fe_GetFrontendDB()->settings, PC_OLD_EYES) == FE_OLD_EYES_MAGNIFIED; }

} // namespace

KtxStatus fe_ManagePointOnChartArea(const WinPosition* source, int32_t direction, WinPosition* destination)
{
    if (!magnified()) {
        return fe_RotatePointOnChartArea(source, direction, destination);
    }
    KtxStatus result = fe_setChartAreaDim(1);
    if (ktx_IsFatal(result)) {
        return result;
    }
    WinPosition point = *source;
    // The turning is done at normal size. Direction 0 takes magnified pixels, so (600, 400) goes
    // in as (300, 200) and the result stays in normal pixels; direction 1 takes normal pixels and
    // doubles the result.
    if (direction == 0) {
        point.x /= 2;
        point.y /= 2;
    }
    WinPosition rotated = *destination;
    const KtxStatus turned = fe_RotatePointOnChartArea(&point, direction, &rotated);
    // The magnified size is put back before the rotation result is examined, so a failed rotation
    // does not leave the area at normal size.
    result = fe_setChartAreaDim(FE_OLD_EYES_MAGNIFIED);
    if (ktx_IsFatal(turned)) {
        return turned;
    }
    if (direction == 1) {
        rotated.x *= 2;
        rotated.y *= 2;
    }
    *destination = rotated;
    return ktx_IsFatal(result) ? result : turned;
}

KtxStatus fe_ManageVectorialData(WinPosition* points, int32_t count, int32_t direction)
{
    if (!magnified()) {
        return fe_RotateVectorialData(points, count, direction);
    }
    KtxStatus result = fe_setChartAreaDim(1);
    if (ktx_IsFatal(result)) {
        return result;
    }
    const KtxStatus turned = fe_RotateVectorialData(points, count, direction);
    result = fe_setChartAreaDim(FE_OLD_EYES_MAGNIFIED);
    // The points are taken to be in normal pixels: with an angle of 0, (100, 50) comes out as
    // (200, 100).
    for (int32_t i = 0; i < count; ++i) {
        points[i].x *= 2;
        points[i].y *= 2;
    }
    if (ktx_IsFatal(turned)) {
        return turned;
    }
    return ktx_IsFatal(result) ? result : turned;
}

// Reads the context, which holds radians, and not RotInfo.angle, which is in degrees.
double fe_GetChartRotAngle() { return ChRotContext.angle * kRadToDeg; }

double fe_GetDirectionAngle(double heading)
{
    // The direction as it appears on the turned chart: heading 50 at angle 40 gives 10. The
    // difference can be negative, as with 10 less 340, hence the rounding call.
    return RotInfo.on ? nv_RoundTo360(heading - RotInfo.angle) : heading;
}

void fe_SetChartRotRedraw(int32_t flag) { RotInfo.redraw = flag; }

int32_t fe_GetChartRotRedraw() { return RotInfo.redraw; }

int32_t fe_GetChartRotStatus(FrontEndDBase* db)
{
    const int32_t s = db->status;
    const int32_t p = db->previousStatus;
    const double v = db->speedOverGround;
    const bool on = RotInfo.on != 0;
    const int32_t t = finalTest(db);
    // Above 1 knot the settings decide. From fe_RotationLowSpeed up to 1 knot the present state is
    // kept if they allow it, so at 0.5 knots a turned chart stays turned but an unturned one is
    // not started. Below that rotation ends, unless the fix is lost while it is on.
    if (s == FE_ST_NAV) {
        if (db->fixStatus == FE_FIX_NONE && on) {
            return t;
        }
        if (v > kSlowSpeed) {
            return t;
        }
        if (v >= fe_RotationLowSpeed) {
            return on ? t : 0;
        }
        return 0;
    }
    if (s != FE_ST_PLAN && s != FE_ST_DIALOG) {
        return 0;
    }
    if (db->fixStatus == FE_FIX_NONE) {
        return on ? t : 0;
    }
    if (db->gotoNearestOrigin != FE_ST_NAV && p != FE_ST_PLAN && p != FE_ST_NAV && p != FE_ST_DIALOG) {
        return 0;
    }
    // In plan status speed makes no difference: rotation can continue but not begin. In dialog
    // status a speed above 1 knot can also begin it.
    if (v > kSlowSpeed) {
        return s == FE_ST_DIALOG ? t : (on ? t : 0);
    }
    if (v >= fe_RotationLowSpeed) {
        return on ? t : 0;
    }
    return s == FE_ST_DIALOG ? 0 : (on ? t : 0);
}

KtxStatus fe_SetChartRotStatus(FrontEndDBase* db, int32_t* changed)
{
    if (!fe_GetChartRotStatus(db)) {
        if (RotInfo.on) {
            RotInfo.on = 0;
            const int32_t angle = fe_SetChartRotateAngle(0.0);
            const int32_t origin = fe_SetChartRotateOrig(0, 0);
            // changed is written only if the angle or origin really moved, so callers set it to 0
            // beforehand.
            if (angle || origin) {
                *changed = 1;
            }
        } else {
            *changed = 0;
        }
        return KTX_SUCCESS;
    }
    // Must be set before the next call, which does nothing while rotation is off.
    RotInfo.on = 1;
    return fe_ChangeChartRotateAngle(db->courseOverGround, changed);
}

KtxStatus fe_StartChartRotation(FrontEndDBase* db)
{
    if (!RotInfo.on) {
        int32_t changed = 0;
        // Asks for the decision instead of forcing rotation on, so the chart may stay unturned.
        const KtxStatus result = fe_SetChartRotStatus(db, &changed);
        if (ktx_IsFatal(result)) {
            return result;
        }
        if (changed) {
            fe_SetChartRotRedraw(1);
        }
    }
    return fe_PlaceNorthArrow(db);
}

KtxStatus fe_StopChartRotation(FrontEndDBase* db)
{
    if (RotInfo.on) {
        int32_t changed = 0;
        const KtxStatus result = fe_SetChartRotStatus(db, &changed);
        if (ktx_IsFatal(result)) {
            return result;
        }
        // Unlike the start, this overwrites the redraw flag, so an unchanged chart clears it.
        fe_SetChartRotRedraw(changed);
    }
    const KtxStatus cancelled = fe_CancelNorthArrow(db);
    // Rotation may still be on, because the decision was only made again; the arrow just cancelled
    // is then placed anew.
    if (ktx_IsFatal(cancelled) || !RotInfo.on) {
        return cancelled;
    }
    return fe_PlaceNorthArrow(db);
}
