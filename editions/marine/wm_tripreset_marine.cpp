// The marine trip statistics' reset (ENT on the trip page): every field of
// the trip record 0 except the total distance and the period start.
#include "editions/marine/marine_trip.h"
#include "frontend/core/fe_settings.h"
#include "frontend/info/fe_info_status.h"
#include "frontend/info/wm_navdata.h"

#include <initializer_list>

using namespace marine_trip;

KtxStatus wm_ResetTripData(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    uint8_t* settings = db->settings;
    for (const size_t field : {kDistance, kAverageSpeed, kMaximumSpeed}) {
        pc_SetDouble(settings, PC_TRIP_DATA + field, 0.0);
    }
    for (const size_t field : {kTravelTime, kEarlierTime, kMoving, kDays, kDayLatch, kSamples}) {
        pc_SetInt(settings, PC_TRIP_DATA + field, 0);
    }
    return KTX_SUCCESS;
}
