// The marine trip page's values, always shown as valid: the covered and the
// total distance in the distance unit, the travel time of all moving
// periods, the average and the top speed in the speed unit.
#include "editions/marine/marine_trip.h"
#include "editions/marine/marine_trippage.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_infowin.h"
#include "frontend/info/wm_navdata.h"
#include "frontend/info/wm_trip.h"
#include "frontend/info/wu_fields.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_dialog.h"

#include "platform/ut_date.h"
#include "ui/wn_api.h"

using namespace marine_trippage;

namespace {

constexpr int32_t kTextLabel = 0;
constexpr double kAlwaysValid = 1.0;

// Trip fields are offsets from PC_TRIP_DATA. This reader is for the distances and speeds, which
// are stored as doubles; the times are stored as integers and go through tripTime.
double trip(const uint8_t* settings, size_t field) { return pc_GetDouble(settings, PC_TRIP_DATA + field); }

TimeOffset tripTime(const uint8_t* settings, size_t field)
{
    return static_cast<TimeOffset>(pc_GetInt(settings, PC_TRIP_DATA + field));
}

} // namespace

// A refusal from refusedUpdate ends the update before the settings are read or the window is
// refreshed.
KtxStatus wm_UpdateTripData(FrontEndDBase* db, int32_t flag)
{
    if (const KtxStatus refused = wm_trip::refusedUpdate(db, flag); refused != KTX_SUCCESS) {
        return refused;
    }
    const uint8_t* settings = db->settings;
    const int32_t unit = fe_GetCurrentDistUnit(db);
    const int32_t speedUnit = pc_GetInt(settings, PC_SPEED_UNIT);
    // The two speeds differ only in value, field and unit label. Both are later updated with 0 as
    // the second argument, where the compass box passes 1 without a fix, so they show as valid
    // whatever the fix status.
    const WuSpeed average{&TripWD,  trip(settings, marine_trip::kAverageSpeed), speedUnit, kAverageField,
                          WU_CODE_KNOTS, WU_CODE_MPH, WU_CODE_KMH, kAverageUnitLabel, kTextLabel};
    const WuSpeed top{&TripWD,  trip(settings, marine_trip::kMaximumSpeed), speedUnit, kMaximumField,
                      WU_CODE_KNOTS, WU_CODE_MPH, WU_CODE_KMH, kMaximumUnitLabel, kTextLabel};
    // The travel time is kept in two parts, and kTravelTime alone would leave out the earlier
    // moving periods. wm_ResetTripData clears both, so the sum starts again from 0.
    const TimeOffset travel =
        ut_addtimeofs(tripTime(settings, marine_trip::kTravelTime), tripTime(settings, marine_trip::kEarlierTime));
    // The value updates stand between two refreshes of the same window, the first with 0 and the
    // last with 1; a further value belongs between them.
    return fe_Chain(
        [] { return WN_WinRefresh(&TripWD, 0, &scrfull); },
        [&] {
            return wu_UpdateDistance(trip(settings, marine_trip::kDistance), unit, 1, &TripWD, kCoveredField,
                                     kCoveredUnitLabel, kTextLabel, 0);
        },
        [&] {
            return wu_UpdateDistance(trip(settings, marine_trip::kTotalDistance), unit, 1, &TripWD, kTotalField,
                                     kTotalUnitLabel, kTextLabel, 0);
        },
        [&] { return wu_UpdateSpeed(&average, 0); },
        [&] { return wu_UpdateSpeed(&top, 0); },
        [&] {
            // The time is passed as a double, and kAlwaysValid stands where the function takes its
            // validity, so a travel time of 0 is not marked as invalid here.
            return wu_UpdateTimeToGo(static_cast<double>(travel), kAlwaysValid, &TripWD, kTimeField, kHoursLabel,
                                     kMinutesLabel);
        },
        [] { return WN_WinRefresh(&TripWD, 1, &scrfull); });
}
