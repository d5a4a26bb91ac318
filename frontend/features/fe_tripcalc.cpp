// Times and distances of the navigation windows: the local time and date of
// the fix as text, the distance and time to go to a position, and the
// distance to the end of the route with the arrival time and date.
#include "frontend/features/fe_tripdata.h"

#include "frontend/core/fe_bedata.h"
#include "frontend/core/fe_settings.h"

#include "backend/rtm.h"
#include "platform/ktx_sync.h"
#include "platform/nv.h"
#include "platform/ut.h"

#include <cmath>

namespace {

// Works out the times and distances shown while navigating. Times travel as packed decimal
// numbers, hours, minutes and seconds in pairs of digits, and are added with the ut functions
// because plain addition would not carry at 60. The settings' local offset turns the fix's time
// into local time, both for the clock text and for the arrival. The arrival calculation locks and
// walks the route page for the legs beyond the target.
constexpr int kTextForm = 2;
// Closing velocities up to this give no time to the target.
constexpr double kNoSpeed = 0.0005;
constexpr int32_t kNoNavigation = 1;


// Packs the parts as decimal digits: 1 hour, 2 minutes and 3 seconds become 10203.
TimeOffset offsetOf(NvTimeToGo time)
{
    return static_cast<TimeOffset>(time.hours * 10000 + time.minutes * 100 + time.seconds);
}

// The settings' local-time offset, a packed time offset.
TimeOffset localOffset(const uint8_t* settings)
{
    // The limit is 9999 hours, 59 minutes and 59 seconds in packed form. A larger value, or one
    // that is not a number, gives 0, which also keeps the cast within range.
    const double offset = std::trunc(pc_GetDouble(settings, PC_TIME_OFFSET));
    return std::fabs(offset) <= 99995959.0 ? static_cast<TimeOffset>(offset) : 0;
}

// Sums the legs of the route page from the target to its last point.
KtxStatus routeFromTarget(uint32_t target, double* legs)
{
    // The page stays locked for the whole walk, so failures inside the loop use break, not return,
    // to reach the unlock below.
    KtxPage* page = &KTX_Pages_Table[KTX_PAGE_RTM_ROUTE];
    KtxStatus result = ktx_LockPage(page);
    if (ktx_IsFatal(result)) {
        return result;
    }
    NvMeterPos from = {};
    result = rtm_SHPH_GetPosition(page->data, target, &from);
    uint32_t point = target;
    while (!ktx_IsFatal(result)) {
        uint32_t next = RTM_NO_HANDLE;
        result = rtm_SHPH_GetNext(page->data, point, &next);
        // The last point has no successor, which ends the walk normally. A target that is itself
        // the last point adds nothing.
        if (ktx_IsFatal(result) || next == RTM_NO_HANDLE) {
            break;
        }
        NvMeterPos to = {};
        result = rtm_SHPH_GetPosition(page->data, next, &to);
        if (ktx_IsFatal(result)) {
            break;
        }
        NvRngBrg leg = {};
        result = nv_CalcRngBrg(&from, &to, 0.0, &leg);
        if (ktx_IsFatal(result)) {
            break;
        }
        *legs += leg.range;
        // Each leg starts where the one before ended: legs of 100 and 50 add up to 150. The way
        // from the present position to the target is not part of the sum.
        from = to;
        point = next;
    }
    const KtxStatus unlocked = ktx_UnlockPage(page);
    // A fatal error of the walk takes precedence over the status of the unlock.
    return ktx_IsFatal(result) ? result : unlocked;
}

} // namespace

KtxStatus fe_CalcLocalTimeAndDate(FrontEndDBase* db, char* timeText, char* dateText)
{
    // The dashes go in first, so the early returns below leave a readable "no time" text and still
    // report success. Both buffers need at least 9 characters.
    ut_strcpy(timeText, "--:--:--");
    ut_strcpy(dateText, "-- -- --");
    if (db->status == FE_ST_PLAN || db->gpsTimeValid == 0) {
        return KTX_SUCCESS;
    }
    PackedTime time = 0;
    PackedDate date = 0;
    if (ut_localtimeanddate(fe_PackedWord(db->gpsTime), fe_PackedWord(db->gpsDate), localOffset(db->settings), &time,
                            &date) != 1) {
        return KTX_SUCCESS;
    }
    // Whatever separators the conversion wrote are replaced by colons, and the text is cut after
    // the seconds, as in 12:34:56.
    if (ut_timeasc(time, timeText, kTextForm) == 1) {
        timeText[2] = ':';
        timeText[5] = ':';
        timeText[8] = '\0';
    }
    ut_dateasc(date, dateText, kTextForm);
    return KTX_SUCCESS;
}

// Gives the time to go as a packed number in a double, so an hour and a half is 13000. The three
// output pointers must be valid.
KtxStatus fe_CalcsDistAndTimeToGo(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, double speed,
                                  double* range, double* bearing, double* timeToGo)
{
    const NvMeterPos from = {fromX, fromY};
    const NvMeterPos to = {toX, toY};
    NvRngBrg rangeBearing = {};
    *timeToGo = 0.0;
    const KtxStatus result = nv_CalcRngBrg(&from, &to, 0.0, &rangeBearing);
    *range = rangeBearing.range;
    *bearing = rangeBearing.bearing;
    if (ktx_IsFatal(result)) {
        return result;
    }
    NvTimeToGo time = {};
    // When no time can be worked out, the time stays 0 and the call still succeeds with range and
    // bearing.
    if (nv_CalcTimeToGo(rangeBearing.range, speed, &time) == KTX_SUCCESS) {
        *timeToGo = time.hours * 10000.0 + time.minutes * 100.0 + time.seconds;
    }
    return KTX_SUCCESS;
}

// Adds the range to the target and the legs after it, and counts the arrival from the fix's time.
// Without navigation or a closing velocity the distance is 0 and the arrival is the present local
// time. A fatal error returns before the arrival date is written.
KtxStatus fe_CalcsEndTimeAndDistance(FrontEndDBase* db, double* distance, double* arrivalTime,
                                     uint32_t* arrivalDate)
{
    if (!db) {
        return KTX_ERR_NULL;
    }
    *distance = 0.0;
    *arrivalTime = 0.0;
    const FeNavData& nav = db->navData;
    double targetDistance = 0.0;
    TimeOffset targetTime = 0;
    double legs = 0.0;
    if (db->navigationMode != kNoNavigation && nav.closingVelocity.value > kNoSpeed) {
        targetDistance = nav.range.value;
        if (nav.timeToGo.value > 0.0) {
            targetTime = static_cast<TimeOffset>(fe_PackedWord(nav.timeToGo.value));
        }
        const KtxStatus walked = routeFromTarget(db->targetPoint, &legs);
        if (ktx_IsFatal(walked)) {
            return walked;
        }
    }
    NvTimeToGo legsTime = {};
    // The legs are timed with the speed over ground, while the part up to the target uses the time
    // to go already in the navigation data. If no time results, the legs count in the distance but
    // add no time.
    const KtxStatus timed = nv_CalcTimeToGo(legs, db->speedOverGround, &legsTime);
    if (ktx_IsFatal(timed)) {
        return timed;
    }
    if (timed != KTX_SUCCESS) {
        legsTime = {};
    }
    // For example an offset of 10000, legs of 3000 and a target time of 4500 make 21500, not
    // 17500.
    const TimeOffset ahead =
        ut_addtimeofs(ut_addtimeofs(localOffset(db->settings), offsetOf(legsTime)), targetTime);
    PackedTime time = 0;
    int32_t days = 0;
    ut_calctime(fe_PackedWord(db->gpsTime), ahead, &time, &days);
    PackedDate date = fe_PackedWord(db->gpsDate);
    // The day count goes into the leading digits of a packed date: an arrival past midnight gives
    // 1 day, passed as 10000.
    ut_calcdate(date, days * 10000, &date);
    ut_timetof(time, arrivalTime);
    *arrivalDate = date;
    *distance = targetDistance + legs;
    return KTX_SUCCESS;
}
