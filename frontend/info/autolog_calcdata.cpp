// One step of the activity log, once per new fix second: the time since the
// last addition goes to the row of what the user was doing, with the
// edition's pause, stop and matching constants and fix-quality steps.
#include "frontend/features/fe_tripdata.h"
#include "frontend/info/autolog_internal.h"

#include "frontend/core/fe_bedata.h"
#include "frontend/core/fe_settings.h"

#include "chart/ch2_choose.h"
#include "chart/cha.h"
#include "chart/chart_status.h"
#include "mapmatch/intmapmatcherlib.h"
#include "platform/nv.h"
#include "platform/ut_date.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Added to a negative time difference in secondsSince and used as the modulus in advanced, so both
// stay within one day.
constexpr int32_t kSecondsPerDay = 86400;
constexpr double kSlowSpeed = 0.1;       // knots
constexpr double kLowDilution = 1.01;    // at or below: a dilution no receiver reports for a real fix
constexpr double kVdopLimit = 3.8;
constexpr double kSlopeFactor = 1.3, kSlopeMinimum = 15.0, kSlopeStep = 0.1;
// Set on a stop in place of 0. Counting from -6 up to 8 takes 14 unmatched fixes and the 15th
// leaves the trail, while from 0 it is the 9th.
constexpr int32_t kWaitingNoMatches = -6;
// Both limits are tested with <= before the counter grows. From 0, two matched fixes raise
// matchCounter to 2 and the third sets AL_STATE_MATCHED; from the ski edition's stoppedMatches of
// -2 it is the fifth.
constexpr int32_t kMatchesToConfirm = 1, kNoMatchesToLeave = 7;
constexpr double kHighestElevation = 65535.0;

// Times carry no date, so a negative difference is read as a passage over midnight: from 23:59:50
// to 00:00:10 gives -86380, which becomes 20. A step of a day or more cannot be told from a
// shorter one.
int32_t secondsSince(int32_t now, int32_t then)
{
    const int32_t d = ut_difftime(static_cast<PackedTime>(now), static_cast<PackedTime>(then));
    return d < 0 ? d + kSecondsPerDay : d;
}

// The segment start moved on by a gap, within the day.
int32_t advanced(int32_t start, int32_t seconds)
{
    // The sum is reduced in seconds, not in packed digits, because only seconds wrap correctly:
    // 23:59:50 plus 20 is 86410, which leaves 10, or 00:00:10.
    const int32_t moved = ut_timeofstosecs(ut_addtimeofs(start, ut_secstotimeofs(seconds)));
    return ut_secstotimeofs(moved % kSecondsPerDay);
}

// fixMode is a character, so it is compared with '3' and not with the number 3. Altitude is used
// for slope and elevation only when this holds.
bool goodVertical(const FrontEndDBase* db) { return db->fixMode == '3' && db->vdop > kLowDilution && db->vdop <= kVdopLimit; }

bool goodQuality(const FrontEndDBase* db)
{
    // Without a 3D fix the horizontal dilution decides; a 3D fix is judged by its position
    // dilution instead. Both use the second step of their limits.
    if (db->fixMode <= '2') {
        return db->hdop > kLowDilution && db->hdop <= fe_FixSteps.hdopLimits[1];
    }
    return db->fixMode == '3' && db->pdop > kLowDilution && db->pdop <= fe_FixSteps.pdopLimits[1];
}

// The movement band: the speed over ground needed at each HDOP.
bool moving(const FrontEndDBase* db)
{
    const double s = db->speedOverGround;
    const double h = db->hdop;
    // Written as a negated comparison so that a NaN dilution is refused as well.
    if (!(h > kLowDilution)) {
        return false;
    }
    // Speed and HDOP limit are paired by index, and one fitting pair is enough. With the ski
    // speeds, a fix at 3.0 knots may meet any of the first three HDOP limits, one at 0.7 only the
    // first.
    for (int i = 0; i < AL_MOVING_STEPS; ++i) {
        if (s >= gAutoLogEdition.movingSpeeds[i] && h <= fe_FixSteps.hdopLimits[i]) {
            return true;
        }
    }
    return false;
}

// Step 11: the distance from the last position, in ground metres.
double stepDistance(const FrontEndDBase* db, const AutoLogFix* fix)
{
    AutoLogObject& o = gAutoLogObject;
    // Widened to 64 bits before subtracting, as the difference and its square can exceed 32 bits.
    const int64_t dx = int64_t{fix->x} - o.lastX;
    const int64_t dy = int64_t{fix->y} - o.lastY;
    double d = std::sqrt(static_cast<double>(dx * dx + dy * dy)) * o.distCorrection;
    if (goodVertical(db)) {
        const int32_t altitude = static_cast<int32_t>(std::clamp(fix->altitude, -1e9, 1e9));
        // The first good altitude only sets the reference; there is no height difference to
        // measure yet.
        if (o.lastAltitude == AL_NO_ALTITUDE) {
            o.lastAltitude = altitude;
        } else if (d > 0) {
            // The height change is capped at the horizontal distance, so an altitude jump can make
            // the slope at most about 1.41 times d.
            const double dz = std::min(std::fabs(static_cast<double>(o.lastAltitude) - fix->altitude), d);
            if (dz > kSlopeStep) {
                const double slope = std::sqrt(d * d + dz * dz);
                // The slope only counts when it is longer than 15 m and than 1.3 times d, and then
                // d grows by exactly 1.3. For d = 20 and dz = 18 the slope is 26.9, above 26, so d
                // becomes 26; with dz = 10 it is 22.4 and d stays 20.
                if (slope > kSlopeMinimum && slope > kSlopeFactor * d) {
                    d *= kSlopeFactor;
                }
                // The reference moves only after a height change above 0.1, so smaller changes add
                // up until they count.
                o.lastAltitude = altitude;
            }
        }
    }
    return d;
}

// Step 12.
void elevationRange(FrontEndDBase* db, const AutoLogFix* fix)
{
    if (!goodVertical(db)) {
        return;
    }
    uint8_t* log = db->settings + PC_DAILY_LOG;
    // The record holds elevations as unsigned 16-bit numbers. The cap here and the test for at
    // least 0 below keep the conversions in range.
    const double altitude = std::min(fix->altitude, kHighestElevation);
    if (altitude > pc_GetU16(log, DLOG_MAX_ELEVATION)) {
        pc_SetU16(log, DLOG_MAX_ELEVATION, static_cast<uint16_t>(altitude));
        pc_SetInt(log, DLOG_CHANGED, 1);
    }
    if (altitude < pc_GetU16(log, DLOG_MIN_ELEVATION) && altitude >= 0) {
        pc_SetU16(log, DLOG_MIN_ELEVATION, static_cast<uint16_t>(altitude));
        pc_SetInt(log, DLOG_CHANGED, 1);
    }
}

// Step 14: whether the fix lies inside the activity map, the search radius
// from its edges.
bool insideActivityMap(int32_t x, int32_t y)
{
    const MapHeader& map = gAutoLogObject.activity.header;
    const int32_t r = gAutoLogEdition.searchRadius;
    if (map.mapIndex < 0) {
        return false;
    }
    // Clamped so that adding or subtracting the radius cannot overflow near the ends of the 32-bit
    // range.
    const int32_t xMin = map.xMin > INT32_MAX - r ? INT32_MAX : map.xMin + r;
    const int32_t xMax = map.xMax < INT32_MIN + r ? INT32_MIN : map.xMax - r;
    // A map narrower than two radii would end up with xMax below xMin, which
    // ac_CheckPointAgainstRectInMeter takes for a rectangle across the wrap. It is refused here,
    // while a map that really crosses the wrap passes on.
    if (map.xMax >= map.xMin && xMax < xMin) {
        return false;
    }
    return map.yMax - map.yMin > 2 * r &&
           ac_CheckPointAgainstRectInMeter(x, y, xMin, map.yMin + r, xMax,
                                           map.yMax - r) == 0;
}

// Steps 14 and 15: the chart map under the fix and the search square; false
// when there is none (no chart, a chart that cannot be read there).
bool prepareSearch(int32_t x, int32_t y)
{
    AutoLogObject& o = gAutoLogObject;
    const NvMeterPos at = {x, y};
    // The chosen map is kept while the fix stays inside its margin, so the chart choice and the
    // loading of its resources are not repeated for each fix.
    if (!insideActivityMap(x, y)) {
        MapDirectory* directory = nullptr;
        fe_GetMapDirectory(&directory, 0);
        if (directory == nullptr) {
            return false;
        }
        int32_t centred = 0;
        const KtxStatus chosen = ctk2r_ChooseView(&o.activity, directory, &at, 1, 1.0, CH2_PREFER_WHOLE_MAP, 0,
                                                  &centred);
        if (ktx_IsFatal(chosen) || chosen == CH2_NO_MAP_HOLDS || o.activity.header.mapIndex < 0) {
            return false;
        }
        int32_t languages = 0;
        if (ctk2r_LoadResourceContext(&o.resources, o.activity.header.slot, &languages) != KTX_SUCCESS) {
            return false;
        }
    }
    const int32_t r = gAutoLogEdition.searchRadius;
    o.search = AlRect{x - r, y - r, x + r, y + r};
    const NvMeterPos square[4] = {{o.search.xMin, o.search.yMin},
                                  {o.search.xMin, o.search.yMax},
                                  {o.search.xMax, o.search.yMax},
                                  {o.search.xMax, o.search.yMin}};
    // The search works on a copy because ac_CalcAndFillMapContext changes zoom, view and layers,
    // and the activity map must stay as chosen for the next fix. C_SegInRectFuncPtr walks this
    // copy, so it has to be ready before the matcher runs.
    o.working = o.activity;
    return ac_CalcAndFillMapContext(&o.working, square, &at, &o.search) == KTX_SUCCESS;
}

// Steps 17 and 18.
void classify(FrontEndDBase* db, bool matched, int32_t segment, int32_t now, int32_t dt)
{
    AutoLogObject& o = gAutoLogObject;
    if (!matched) {
        if (o.noMatchCounter <= kNoMatchesToLeave) {
            ++o.noMatchCounter;
        } else {
            o.state = AL_STATE_UNMATCHED;
        }
        if (o.state == AL_STATE_UNMATCHED) {
            o.slowCounter = 0;
            o.currentClass = AL_NO_MM;
            o.matchCounter = 0;
            AutoLog_AddData(db, AL_NO_MM, dt);
            o.segmentStart = now;
        }
        return;
    }
    if (o.matchCounter <= kMatchesToConfirm) {
        ++o.matchCounter;
    } else {
        o.state = AL_STATE_MATCHED;
    }
    // Without a valid table entry the match keeps the class of the previous fix.
    const int32_t v = segment != -1 && AutoLog_CheckTrail(segment) ? o.segments[segment].trailClass : o.currentClass;
    if (o.state == AL_STATE_MATCHED) {
        // A new class needs three matched fixes in a row. With GREEN confirmed, the first BLUE
        // becomes currentClass, the second raises confirmCounter to 1 and the third confirms BLUE,
        // which then receives all the pending time.
        if (v != o.currentClass) {
            o.confirmCounter = 0;
        } else if (v != o.confirmedClass) {
            if (o.confirmCounter <= 0) {
                ++o.confirmCounter;
            } else {
                o.confirmedClass = v;
            }
        }
        if (v == o.confirmedClass) {
            o.slowCounter = o.noMatchCounter = o.confirmCounter = 0;
            AutoLog_AddData(db, v, dt);
            o.segmentStart = now;
        }
    }
    o.currentClass = v;
}

} // namespace

// Runs the step in a fixed order: start the clocks, charge a long gap, settle standing still, then
// measure, match and classify. Each early return leaves the time since segmentStart pending for a
// later call. The matcher's callbacks read gAutoLogObject, so prepareSearch must come before the
// match, and classify must follow while the segment table still belongs to this fix.
KtxStatus AutoLog_CalcData(FrontEndDBase* db, const AutoLogFix* fix, int32_t usable)
{
    AutoLogObject& o = gAutoLogObject;
    if (o.running == 0) {
        return KTX_SUCCESS;
    }
    uint8_t* log = db->settings + PC_DAILY_LOG;
    const int32_t now = static_cast<int32_t>(db->gpsTime);
    if (db->gpsDateValid == 1) {
        if (pc_GetDouble(log, DLOG_START_DATE) == 0.0) {
            pc_SetDouble(log, DLOG_START_TIME, db->gpsTime);
            pc_SetDouble(log, DLOG_START_DATE, db->gpsDate);
            pc_SetInt(log, DLOG_CHANGED, 1);
        }
        if (o.segmentStart == 0) {
            o.segmentStart = o.lastSeen = now;
        }
    }
    if (usable || goodQuality(db)) {
        o.maxSpeed = std::max(o.maxSpeed, fix->speed);
    }
    // Before the first valid date there is no time to count from: the hours
    // since midnight are neither a gap nor a step.
    if (o.segmentStart == 0) {
        return KTX_SUCCESS;
    }
    const int32_t gap = secondsSince(now, o.lastSeen);
    if (gap >= gAutoLogEdition.pauseSeconds) {
        AutoLog_AddData(db, AL_NOFIX, gap);
        // The start moves by the gap and not to now, so time pending from before the gap survives.
        // With start 10:00:00, lastSeen 10:00:20 and now 10:05:20, the gap of 300 goes to AL_NOFIX
        // and the start becomes 10:05:00, leaving 20 seconds.
        o.segmentStart = advanced(o.segmentStart, gap);
        o.lastSeen = now;
    }
    if (!usable) {
        return KTX_SUCCESS;
    }
    o.lastSeen = now;
    const bool isMoving = moving(db);
    // The first moving fix only sets the anchor and the metre correction for its latitude. Its
    // distance is then 0, so it is not matched.
    if (o.lastX == 0 && o.lastY == 0 && isMoving) {
        o.lastX = fix->x;
        o.lastY = fix->y;
        const NvMeterPos at = {fix->x, fix->y};
        NvGeoPos geo = {};
        nv_MeterToDegr(&at, &geo);
        nv_DistCorrection(geo.lat, &o.distCorrection);
    }
    const int32_t dt = secondsSince(now, o.segmentStart);
    if (dt == 0) {
        return KTX_SUCCESS;
    }
    if (!isMoving) {
        if (dt > gAutoLogEdition.waitSeconds) {
            o.state = AL_STATE_WAITING;
            o.noMatchCounter = 0;
            o.maxSpeed = 0.0;
            o.matchCounter = 0;
        }
        // Reached after 120 seconds without an addition or with more than 60 slow fixes in the ski
        // edition. The state then stays stopped, so later still fixes add their seconds to AL_STOP
        // at once.
        if (dt > gAutoLogEdition.stopSeconds || o.slowCounter > gAutoLogEdition.slowFixes) {
            o.state = AL_STATE_STOPPED;
        } else if (fix->speed < kSlowSpeed) {
            ++o.slowCounter;
        }
        if (o.state == AL_STATE_STOPPED) {
            o.matchCounter = gAutoLogEdition.stoppedMatches;
            // Cleared before AutoLog_AddData, so that drift while standing gives the stop row
            // neither distance nor top speed.
            o.distance = o.maxSpeed = 0.0;
            o.noMatchCounter = kWaitingNoMatches;
            AutoLog_AddData(db, AL_STOP, dt);
            o.segmentStart = now;
        }
        return KTX_SUCCESS;
    }
    const double d = stepDistance(db, fix);
    o.distance += d;
    o.lastX = fix->x;
    o.lastY = fix->y;
    elevationRange(db, fix);
    if (fix->speed <= gAutoLogEdition.matchSpeed || d <= 0) {
        return KTX_SUCCESS;
    }
    // A chart that cannot be read under the fix matches nothing: the time
    // stays pending, as for a fix the matcher does not place.
    if (!prepareSearch(fix->x, fix->y)) {
        return KTX_SUCCESS;
    }
    tagGPSMATCHEDINFO info = {};
    const int32_t altitude = static_cast<int32_t>(std::clamp(fix->altitude, -1e9, 1e9));
    const int32_t speed = static_cast<int32_t>(std::clamp(fix->speed, -1e9, 1e9));
    const bool matched = INTMAPMATCHERLIB_MatchGPSPosition(fix->x, fix->y, static_cast<int32_t>(fix->course),
                                                           altitude, speed, &info) == 1;
    classify(db, matched, info.segmentId, now, dt);
    return KTX_SUCCESS;
}
