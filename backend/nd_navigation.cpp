// The navigation manager: activates the route's target, follows it and
// raises the proximity, overshoot and arrival alarms; the engine then waits
// for the front end to send the next target.
#include "backend/ne_engine.h"
#include "backend/ne_internal.h"
#include "backend/rtm.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

// Drives one navigation step per call, depending on the command state: a pending request is taken
// over, a navigating route is followed, an idle one is left alone. Both working paths copy the leg
// from page 6 under its lock, compute from that copy without a lock, and collect the results in
// the route status before publishing them to page 7 under that page's lock. An unusable position
// withdraws the published values but keeps the route active. A proximity, overshoot or arrival
// event sets the state to idle, so following resumes only with a new pending request.
constexpr int kAlarmProximity = NE_ALARM_PROXIMITY & 0xFF;
constexpr int kAlarmOvershoot = NE_ALARM_OVERSHOOT & 0xFF;
constexpr int kAlarmArrival = NE_ALARM_ARRIVAL & 0xFF;

// What the computation reads of page 6 for the target's leg.
struct Leg {
    NvMeterPos target{};
    NvMeterPos origin{};
    // Set here only when the line has a point before the target; Calcs_Navigational_Data may still
    // supply a stored start afterwards.
    bool hasOrigin = false;
    std::vector<NvMeterPos> ahead;  // the target and every point after it
    int16_t count = 0;
};

// Copies all that compute needs, so the page's lock can be released before the maths starts. The
// target and its predecessor are found through the handle, the points ahead through the index, so
// route->handle and route->target must denote the same point.
KtxStatus readLeg(RouteBackendPage& page, const NeRouteStatus* route, Leg* leg)
{
    KtxStatus result = rtm_GetCountOfLine(page.bytes, &leg->count);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // This also rejects an empty line, since with a count of 0 no index passes.
    if (route->target < 0 || route->target >= leg->count) {
        return NE_ERR_ROUTE_INDEX;
    }
    result = rtm_SHPH_GetPosition(page.bytes, route->handle, &leg->target);
    uint32_t previous = RTM_NO_HANDLE;
    if (!ktx_IsFatal(result)) {
        result = rtm_SHPH_GetPrev(page.bytes, route->handle, &previous);
    }
    if (!ktx_IsFatal(result) && previous != RTM_NO_HANDLE) {
        leg->hasOrigin = true;
        result = rtm_SHPH_GetPosition(page.bytes, previous, &leg->origin);
    }
    // Target 2 on a line of 5 points collects points 2, 3 and 4. A fatal read ends the loop, and
    // the incomplete list is discarded by the caller.
    for (int32_t i = route->target; i < leg->count && !ktx_IsFatal(result); ++i) {
        NvMeterPos point{};
        result = rtm_SHSI_GetPosition(page.bytes, i, &point);
        leg->ahead.push_back(point);
    }
    // Statuses that are not fatal become plain success, so callers only have to tell success from
    // failure.
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

// A time that could not be computed.
void timeOrNone(KtxStatus status, NvTimeToGo computed, UtHmsTime* time)
{
    *time = status == KTX_SUCCESS ? computed : ND_NO_TIME;
}

// Any refusal of the navigation maths on the way: the values of this cycle
// cannot be computed.
bool refused(KtxStatus status) { return ktx_IsFatal(status); }

// Writes its results straight into the route status, so an early return can leave a mix of new and
// old values there. Callers must not publish the navigation values after NE_POSITION_UNUSABLE;
// they go through withoutValues instead.
KtxStatus compute(const Leg& leg, const NvMeterPos& present, const NeFixStatus* fix, const NePositionTrim* trim,
                  NeRouteStatus* route)
{
    NvRngBrg toTarget{};
    if (refused(Calc_RngBrg(&present, &leg.target, fix, trim, 1, &toTarget))) {
        return NE_POSITION_UNUSABLE;
    }
    route->rngToDest = toTarget.range;
    route->brgToDest = toTarget.bearing;

    // Without a start, or with a start at the target, the leg carries no
    // steering data: it reads as the line from the ship to the target.
    bool steering = leg.hasOrigin && !(leg.origin.x == leg.target.x && leg.origin.y == leg.target.y);
    // These defaults hold when there is no leg to steer along: the leg bearing equals the bearing
    // to the target, so the speed is later split against one and the same direction.
    double legBearing = toTarget.bearing;
    route->cmg = 0.0;
    route->crossTrackError = 0.0;
    route->proximityDist = toTarget.range;
    route->overShootFlag = 0;
    // The course made good needs only a start, so it is computed even when start and target
    // coincide and the steering block below is skipped.
    if (leg.hasOrigin) {
        NvRngBrg course{};
        if (refused(Calc_RngBrg(&leg.origin, &present, fix, trim, 1, &course))) {
            return NE_POSITION_UNUSABLE;
        }
        route->cmg = course.bearing;
    }
    if (steering) {
        NvRngBrg legLine{};
        NvMeterPos middle{};
        NvGeoPos middleDegrees{};
        double factor = 1.0;
        // The order matters, because each call uses the output of an earlier one: the middle of
        // the leg is converted to degrees, and its latitude yields the distance correction for the
        // whole leg. The first refusal skips the remaining calls.
        if (refused(Calc_RngBrg(&leg.origin, &leg.target, fix, trim, 1, &legLine)) ||
            refused(nv_MiddleMMPosition(&leg.origin, &leg.target, &middle)) ||
            refused(nv_MeterToDegr(&middle, &middleDegrees)) ||
            refused(nv_DistCorrection(middleDegrees.lat, &factor))) {
            return NE_POSITION_UNUSABLE;
        }
        legBearing = legLine.bearing;
        KtxStatus steered = nv_CalcSteeringData(&leg.origin, &leg.target, &present, factor, &route->crossTrackError,
                                                &route->proximityDist, &route->overShootFlag);
        if (refused(steered)) {
            return NE_POSITION_UNUSABLE;
        }
    }
    if (refused(nv_GetComponentsOfSOG(legBearing, toTarget.bearing, fix->cog, fix->sog, &route->wcv, &route->smg))) {
        return NE_POSITION_UNUSABLE;
    }
    // Distance to the end of the route: the range from ship to target plus every leg after it.
    // With 3 miles to the target and further legs of 5 and 4 miles the result is 12. The loop
    // starts at 1 because entry 0 is the target itself, already covered by the range.
    double atArrival = toTarget.range;
    for (size_t i = 1; i < leg.ahead.size(); ++i) {
        NvRngBrg step{};
        if (refused(nv_CalcRngBrg(&leg.ahead[i - 1], &leg.ahead[i], 0.0, &step))) {
            return NE_POSITION_UNUSABLE;
        }
        atArrival += step.range;
    }
    route->estimateRangeArr = atArrival;

    NvTimeToGo time{};
    // Time to go uses the closing speed towards the target, whereas the arrival time below uses
    // the speed over ground for the whole remaining distance.
    KtxStatus status = nv_CalcTimeToGo(route->rngToDest, std::fabs(route->wcv), &time);
    if (refused(status)) {
        return NE_POSITION_UNUSABLE;
    }
    timeOrNone(status, time, &route->timeToGo);
    // A time that could not be computed never sets the flag; the limit itself is excluded, so
    // exactly NE_PROXIMITY_SECONDS still leaves it 0.
    route->proximityFlag = status == KTX_SUCCESS && Convert_Time_In_Seconds(time) < NE_PROXIMITY_SECONDS ? 1 : 0;
    status = nv_CalcTimeToGo(atArrival, fix->sog, &time);
    if (refused(status)) {
        return NE_POSITION_UNUSABLE;
    }
    timeOrNone(status, time, &route->estimateTimeArr);
    // The difference can be negative or wrap past north: bearing 10 with course 350 gives -340,
    // which rounds to 20 degrees.
    route->headToSteer = nv_RoundTo360(route->brgToDest - fix->cog);
    return KTX_SUCCESS;
}

} // namespace

// Computes one cycle into the route status and publishes nothing itself. NE_POSITION_UNUSABLE
// means this fix gives no values; another fatal status comes from reading the route page.
KtxStatus Calcs_Navigational_Data(KtxPage* routePage, const NeFixStatus* fix, const NePositionTrim* trim,
                                  NeRouteStatus* route)
{
    const NvGeoPos degrees = {fix->latitude, fix->longitude};
    NvMeterPos present{};
    // The conversion result is only remembered here and judged after the route has been read, so a
    // route error takes precedence over an unusable position.
    bool usable = nv_DegrToMeter(&degrees, &present) == KTX_SUCCESS;
    Leg leg;
    KtxStatus result =
        ne_UnderLock<RouteBackendPage>(routePage, [&](RouteBackendPage& page) { return readLeg(page, route, &leg); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (!usable) {
        return NE_POSITION_UNUSABLE;
    }
    // The first point has no predecessor on the line, so the ship's position stands in for the
    // start. It is stored once and kept, because a start that moved along with the ship would
    // leave no fixed leg to measure cross-track error against.
    if (!leg.hasOrigin && route->target == 0 && fix->lastReported != NE_FIX_NO_POSITION) {
        // Target 0's leg starts where the ship was when it was taken.
        if (!route->originKnown) {
            route->originKnown = 1;
            route->origin = present;
        }
    }
    // The stored start is used only if the line offers no previous point.
    if (!leg.hasOrigin && route->originKnown) {
        leg.hasOrigin = true;
        leg.origin = route->origin;
    }
    return compute(leg, present, fix, trim, route);
}

// Stores the whole cycle under a single lock, so a reader holding that lock cannot see values from
// two cycles mixed. The static leg data is left to Update_Route_Status.
KtxStatus Update_Route_NavData(KtxPage* navPage, const NeRouteStatus* route)
{
    return ne_UnderLock<NavDataPage>(navPage, [route](NavDataPage& nav) {
        nd_SetCourseMadeGood(&nav, route->cmg);
        nd_SetSpeedMadeGood(&nav, route->smg);
        nd_SetWptCloseVel(&nav, route->wcv);
        nd_SetTimeToGo(&nav, route->timeToGo.hours, nd_MinSec(route->timeToGo));
        nd_SetEstimateTimeArr(&nav, route->estimateTimeArr.hours, nd_MinSec(route->estimateTimeArr));
        nd_SetEstimateRangeArr(&nav, route->estimateRangeArr);
        nd_SetCrossTrackError(&nav, route->crossTrackError);
        nd_SetProximityDist(&nav, route->proximityDist);
        nd_SetHeadToSteer(&nav, route->headToSteer);
        nd_SetProximityFlag(&nav, route->proximityFlag);
        nd_SetOverShootFlag(&nav, route->overShootFlag);
        nd_SetBrgToDest(&nav, route->brgToDest);
        nd_SetRngToDest(&nav, route->rngToDest);
        // Belongs in the same locked section as the values it vouches for.
        nd_SetDynamicValidity(&nav, 1);
        return KTX_SUCCESS;
    });
}

namespace {

// No values this cycle: the front end sees dynamic validity 0.
KtxStatus withoutValues(KtxPage* navPage, NeRouteStatus* route)
{
    // The flags are cleared in the route status as well as in the page, so both agree. The other
    // page values keep their last contents and are disowned by the validity word alone.
    route->proximityFlag = 0;
    route->overShootFlag = 0;
    return ne_UnderLock<NavDataPage>(navPage, [](NavDataPage& nav) {
        nd_SetProximityFlag(&nav, 0);
        nd_SetOverShootFlag(&nav, 0);
        return nd_SetDynamicValidity(&nav, 0);
    });
}

// Handles one cycle of an active route. Without a usable position the command state stays as it
// was, so the next cycle simply tries again.
KtxStatus follow(KtxPage* navPage, KtxPage* routePage, NavEngineState* state, NeFixStatus* fix,
                 NeRouteStatus* route)
{
    if (!route->active) {
        return KTX_SUCCESS;
    }
    KtxStatus result = Calcs_Navigational_Data(routePage, fix, &state->trim, route);
    // Tested ahead of the general fatal check, since this status means missing values for one
    // cycle and must not end as an error.
    if (result == NE_POSITION_UNUSABLE) {
        return withoutValues(navPage, route);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (route->proximityFlag || route->overShootFlag) {
        int16_t count = 0;
        result = ne_UnderLock<RouteBackendPage>(routePage,
                                                [&](RouteBackendPage& page) { return rtm_GetCountOfLine(page.bytes, &count); });
        if (ktx_IsFatal(result)) {
            return result;
        }
        // On the last point arrival replaces both other alarms: with 5 points, target 4 raises
        // arrival, while target 3 can raise proximity, overshoot or both.
        if (route->target == count - 1) {
            result = Nav_Alarm_Manager(&state->navAlarms[kAlarmArrival]);
        } else {
            result = route->proximityFlag ? Nav_Alarm_Manager(&state->navAlarms[kAlarmProximity]) : KTX_SUCCESS;
            if (!ktx_IsFatal(result) && route->overShootFlag) {
                result = Nav_Alarm_Manager(&state->navAlarms[kAlarmOvershoot]);
            }
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
        // The target is finished, but the values that triggered the alarm are still published
        // below. Later cycles do nothing until a request is pending again.
        state->route.commandState = NE_ROUTE_IDLE;
    }
    return Update_Route_NavData(navPage, route);
}

// Turns a pending request into the route status: activation 0 drops the route, 1 selects a target,
// and other values are refused. Static data is published first, then the first set of computed
// values.
KtxStatus takeRequest(KtxPage* navPage, KtxPage* routePage, NavEngineState* state, NeFixStatus* fix,
                      NeRouteStatus* route)
{
    const NeRouteRequest& request = state->route;
    if (request.activation == 0) {
        if (route->active) {
            route->active = 0;
            route->handle = RTM_NO_HANDLE;
            route->direction = request.direction;
            route->target = -1;
        }
    } else if (request.activation == 1) {
        if (request.direction != 0 && request.direction != 1) {
            return NE_ERR_ROUTE_REQUEST;
        }
        route->active = 1;
        route->direction = request.direction;
        // A requested target of -1 means the point after the current one. After a deactivation the
        // current target is -1, so the same request then starts at point 0.
        int16_t target = request.target == -1 ? static_cast<int16_t>(route->target + 1) : request.target;
        KtxStatus result = ne_UnderLock<RouteBackendPage>(routePage, [&](RouteBackendPage& page) {
            // Reversal rewrites the stored line itself, so it has to come before the handle
            // lookup; the index counts in the new order.
            if (request.direction == 1) {
                KtxStatus reversed = rtm_SHPH_ReverseLine(page.bytes);
                if (ktx_IsFatal(reversed)) {
                    return reversed;
                }
            }
            return rtm_SHSI_GetPointHandle(page.bytes, target, &route->handle);
        });
        if (ktx_IsFatal(result)) {
            return result;
        }
        // The stored line now already runs in the direction of travel, so the route is published
        // as forward.
        route->direction = 0;
        route->target = target;
        // Forgets the previous start, so that the next calculation can take a new one if the new
        // target has no predecessor.
        route->originKnown = 0;
    } else {
        return NE_ERR_ROUTE_REQUEST;
    }
    // Rearms the alarms for the new target without sending an off message; a flag left raised
    // would make Nav_Alarm_Manager stay silent. The indices are the low bytes of the alarm codes.
    for (int alarm : {kAlarmProximity, kAlarmOvershoot, kAlarmArrival}) {
        state->navAlarms[alarm].raised = 0;
    }
    // Must come before the values are published, because it sets dynamic validity to 0 and would
    // otherwise cancel them.
    KtxStatus result = Update_Route_Status(routePage, navPage, route);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (route->active) {
        state->route.commandState = NE_ROUTE_NAVIGATING;
        // Computes at once, so the new target's values do not wait for the next cycle.
        result = Calcs_Navigational_Data(routePage, fix, &state->trim, route);
        if (result == NE_POSITION_UNUSABLE) {
            return withoutValues(navPage, route);
        }
        return ktx_IsFatal(result) ? result : Update_Route_NavData(navPage, route);
    }
    // Only the engine's own copy is zeroed here; in page 7 the update above has already marked the
    // dynamic values as not valid.
    route->smg = route->wcv = route->headToSteer = route->cmg = 0.0;
    route->crossTrackError = route->proximityDist = route->estimateRangeArr = 0.0;
    route->brgToDest = route->rngToDest = 0.0;
    route->proximityFlag = route->overShootFlag = 0;
    route->timeToGo = route->estimateTimeArr = UtHmsTime{};
    state->route.commandState = NE_ROUTE_IDLE;
    return KTX_SUCCESS;
}

} // namespace

// Entry point for one cycle; the command state alone decides which path runs, and an unknown state
// is an error.
KtxStatus Navigation_Manager(KtxPage* navPage, KtxPage* routePage, NavEngineState* state, NeFixStatus* fix,
                             NeRouteStatus* route)
{
    const NeRouteRequest& request = state->route;
    // An activation waits in the pending state until a first position exists. A deactivation needs
    // no position and goes through.
    if (fix->lastReported == NE_FIX_NO_POSITION && request.activation == 1 &&
        request.commandState == NE_ROUTE_PENDING) {
        return KTX_SUCCESS;
    }
    switch (request.commandState) {
    case NE_ROUTE_NAVIGATING:
        return follow(navPage, routePage, state, fix, route);
    case NE_ROUTE_IDLE:
        return KTX_SUCCESS;
    case NE_ROUTE_PENDING:
        return takeRequest(navPage, routePage, state, fix, route);
    default:
        return NE_ERR_STATE;
    }
}
