// The marine edition's trip statistics, from the speed samples: while the
// boat moves (1 knot or more) the speed is averaged, the travel time counted
// across midnight, the distance taken as average speed times travel time,
// with a total over all trips and the highest speed.
#include "editions/marine/marine_trip.h"
#include "frontend/core/fe_bedata.h"
#include "frontend/core/fe_settings.h"
#include "frontend/features/fe_tripdata.h"
#include "frontend/features/fe_tripdata_internal.h"

#include "platform/ut_date.h"

#include <cstdint>

using namespace marine_trip;
using namespace fe_trip;

namespace {

constexpr double kMovingSpeed = 1.0;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kSecondsPerHour = 3600.0;
// Distances wrap above this.
constexpr double kDistanceWrap = 9999.0;

double wrapped(double distance) { return distance > kDistanceWrap ? distance - kDistanceWrap : distance; }

// A new moving period from time t: the last period's travel time joins the
// earlier ones, and the midnights of that period are forgotten.
void startPeriod(uint8_t* settings, uint32_t t, double speed)
{
    const TimeOffset current = getInt(settings, kTravelTime);
    if (current != 0) {
        setInt(settings, kEarlierTime, ut_addtimeofs(getInt(settings, kEarlierTime), current));
        setInt(settings, kTravelTime, 0);
    }
    setInt(settings, kPeriodStart, static_cast<int32_t>(t));
    setInt(settings, kMoving, 1);
    setInt(settings, kDays, 0);
    setInt(settings, kDayLatch, 0);
    if (getInt(settings, kSamples) == 0) {
        setInt(settings, kSamples, 1);
        setDouble(settings, kAverageSpeed, speed);
    }
}

void update(uint8_t* settings, uint32_t t, double speed)
{
    const int32_t d = ut_difftime(t, static_cast<PackedTime>(getInt(settings, kPeriodStart)));
    if (d < 0 && getInt(settings, kDayLatch) == 0) {
        setInt(settings, kDayLatch, 1);
        setInt(settings, kDays, getInt(settings, kDays) + 1);
    } else if (d > 0 && getInt(settings, kDayLatch) == 1) {
        setInt(settings, kDayLatch, 0);
    }
    const double seconds = d + static_cast<double>(getInt(settings, kDays)) * kSecondsPerDay;
    const TimeOffset current = ut_secstotimeofs(static_cast<int32_t>(seconds));
    setInt(settings, kTravelTime, current);

    const uint32_t n = static_cast<uint32_t>(getInt(settings, kSamples));
    const double average = (getDouble(settings, kAverageSpeed) * (n - 1.0) + speed) / n;
    setDouble(settings, kAverageSpeed, average);
    setInt(settings, kSamples, static_cast<int32_t>(n + 1));

    const TimeOffset travel = ut_addtimeofs(getInt(settings, kEarlierTime), current);
    const double distance = average * ut_timeofstosecs(travel) / kSecondsPerHour;
    const double total = distance + (getDouble(settings, kTotalDistance) - getDouble(settings, kDistance));
    setDouble(settings, kTotalDistance, wrapped(total));
    setDouble(settings, kDistance, wrapped(distance));
}

} // namespace

KtxStatus fe_CalcsTripData(FrontEndDBase* db)
{
    uint8_t* settings = db->settings;
    const uint32_t t = fe_PackedWord(db->gpsTime);
    const double speed = db->speedOverGround;
    if (getInt(settings, kMoving) == 0 && db->gpsTimeValid == 1) {
        startPeriod(settings, t, speed);
    }
    if (getInt(settings, kMoving) == 0) {
        return KTX_SUCCESS;
    }
    if (speed < kMovingSpeed) {
        setInt(settings, kMoving, 0);
        return KTX_SUCCESS;
    }
    if (t != static_cast<uint32_t>(getInt(settings, kPeriodStart))) {
        update(settings, t, speed);
    }
    if (speed > getDouble(settings, kMaximumSpeed)) {
        setDouble(settings, kMaximumSpeed, speed);
    }
    return KTX_SUCCESS;
}
