// The ski and hiking editions' trip statistics: distance, average and
// maximum speed, altitude range and elapsed time of the run, updated once
// per fix time in the settings page, and every fix handed on to the
// activity log (alone in this file, so that another edition's computation
// takes its place at the link).
#include "frontend/features/fe_tripdata.h"
#include "frontend/features/fe_tripdata_internal.h"

#include "frontend/core/fe_bedata.h"
#include "frontend/core/fe_settings.h"

#include "platform/ut_date.h"

#include <cmath>
#include <cstdint>

namespace {

using namespace fe_trip;

constexpr int32_t kSecondsPerDay = 86400;
constexpr double kSecondsPerHour = 3600.0;
// Distances wrap above this.
constexpr double kDistanceWrap = 9999.0;
// A sample that is not good still counts when its dilution is above this
// and within the second fix-quality step's limit.
constexpr double kLowestDilution = 1.01;
// A good fix above this speed that did not move while the HDOP was above the
// second limit is standing still.
constexpr double kStationarySpeed = 2.0;
constexpr double kStationaryHdop = 2.4;
// The altitude range takes 3D fixes with a VDOP in (1.01, 3.8].
constexpr double kHighestVdop = 3.8;
constexpr double kHighestAltitude = 65535.0;

double wrapped(double distance) { return distance > kDistanceWrap ? distance - kDistanceWrap : distance; }

bool counted(const FrontEndDBase* db, bool good)
{
    if (good) {
        return true;
    }
    if (db->fixMode >= '3') {
        return db->pdop > kLowestDilution && db->pdop <= fe_FixSteps.pdopLimits[1];
    }
    return db->hdop > kLowestDilution && db->hdop <= fe_FixSteps.hdopLimits[1];
}

// The elapsed time of the run, counting the midnights passed.
void elapsedTime(uint8_t* settings, uint32_t now)
{
    const int32_t d = ut_difftime(now, static_cast<PackedTime>(getInt(settings, TRIP_RUN_START)));
    if (d < 0 && getInt(settings, TRIP_MIDNIGHT_SEEN) == 0) {
        setInt(settings, TRIP_DAYS, getInt(settings, TRIP_DAYS) + 1);
        setInt(settings, TRIP_MIDNIGHT_SEEN, 1);
    } else if (d > 0) {
        setInt(settings, TRIP_MIDNIGHT_SEEN, 0);
    }
    const int64_t seconds = static_cast<int64_t>(d) + int64_t{getInt(settings, TRIP_DAYS)} * kSecondsPerDay;
    setInt(settings, TRIP_ELAPSED,
           seconds >= INT32_MIN && seconds <= INT32_MAX ? ut_secstotimeofs(static_cast<int32_t>(seconds)) : 0);
}

void altitudeRange(const FrontEndDBase* db, uint8_t* settings, double speed)
{
    if (!(db->vdop > kLowestDilution && db->vdop <= kHighestVdop && db->hdop > kLowestDilution &&
          fe_HeightStepHdop(db->hdop, speed))) {
        return;
    }
    const double metres = std::trunc(db->altitude);
    if (!(metres <= kHighestAltitude)) {
        return;
    }
    if (metres > pc_GetU16(settings, PC_TRIP_DATA + TRIP_MAXIMUM_ALTITUDE)) {
        pc_SetU16(settings, PC_TRIP_DATA + TRIP_MAXIMUM_ALTITUDE, static_cast<uint16_t>(metres));
    }
    if (metres < pc_GetU16(settings, PC_TRIP_DATA + TRIP_MINIMUM_ALTITUDE) && db->altitude >= 0.0) {
        pc_SetU16(settings, PC_TRIP_DATA + TRIP_MINIMUM_ALTITUDE, static_cast<uint16_t>(metres));
    }
}

// Steps 8 to 12 for a counted sample of the given speed.
void countSample(const FrontEndDBase* db, uint8_t* settings, bool good, double speed)
{
    if (good) {
        if (speed > kStationarySpeed && db->ship.latitude == lastLatitude && db->ship.longitude == lastLongitude &&
            db->hdop > kStationaryHdop) {
            speed = 0.0;
        }
        lastLatitude = db->ship.latitude;
        lastLongitude = db->ship.longitude;
    }
    const uint32_t n = static_cast<uint32_t>(getInt(settings, TRIP_SAMPLES));
    const double average = n == 0 ? speed : (getDouble(settings, TRIP_AVERAGE_SPEED) * (n - 1) + speed) / n;
    setDouble(settings, TRIP_AVERAGE_SPEED, average);
    setInt(settings, TRIP_SAMPLES, static_cast<int32_t>(n + 1));

    const TimeOffset run = ut_addtimeofs(getInt(settings, TRIP_PREVIOUS_OFFSET), getInt(settings, TRIP_ELAPSED));
    const double runDistance = average * ut_timeofstosecs(run) / kSecondsPerHour;
    setDouble(settings, TRIP_DISTANCE,
              wrapped(getDouble(settings, TRIP_DISTANCE) - getDouble(settings, TRIP_RUN_DISTANCE) + runDistance));
    setDouble(settings, TRIP_RUN_DISTANCE, wrapped(runDistance));

    if (good && db->fixMode == '3') {
        altitudeRange(db, settings, speed);
    }
    if (getDouble(settings, TRIP_MAXIMUM_SPEED) < speed) {
        setDouble(settings, TRIP_MAXIMUM_SPEED, speed);
    }
}

} // namespace

KtxStatus fe_CalcsTripData(FrontEndDBase* db)
{
    const uint32_t now = fe_PackedWord(db->gpsTime);
    if (db->gpsTimeValid != 1 || now == lastTime) {
        return KTX_SUCCESS;
    }
    lastTime = now;
    uint8_t* settings = db->settings;
    if (getInt(settings, TRIP_STARTED) == 0) {
        setInt(settings, TRIP_START_TIME, static_cast<int32_t>(now));
        setInt(settings, TRIP_START_DATE, static_cast<int32_t>(fe_PackedWord(db->gpsDate)));
        setInt(settings, TRIP_STARTED, 1);
    }
    if (getInt(settings, TRIP_RUNNING) == 0) {
        setDouble(settings, TRIP_AVERAGE_SPEED, 0.0);
        setInt(settings, TRIP_ELAPSED, 0);
        setInt(settings, TRIP_PREVIOUS_OFFSET, 0);
        setInt(settings, TRIP_RUN_START, static_cast<int32_t>(now));
        setInt(settings, TRIP_RUNNING, 1);
        setInt(settings, TRIP_SAMPLES, 1);
    }
    const bool good = fe_PrecisionFlag(db->fixMode, db->gpsQuality, db->hdop, db->pdop, db->speedOverGround) == 1;
    if (getInt(settings, TRIP_RUNNING) != 1 || now == static_cast<uint32_t>(getInt(settings, TRIP_RUN_START))) {
        return KTX_SUCCESS;
    }
    elapsedTime(settings, now);
    const double speed = db->speedOverGround;
    if (counted(db, good)) {
        countSample(db, settings, good, speed);
    }
    const AutoLogFix fix = {db->ship.x,  db->ship.y, fe_PackedWord(db->courseOverGround), db->altitude, speed,
                            db->vdop,    db->pdop,   db->gpsQuality,                   db->fixMode};
    return AutoLog_CalcData(db, &fix, good ? 1 : 0);
}
