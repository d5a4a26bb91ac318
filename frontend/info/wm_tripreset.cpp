// The trip statistics' reset (ENT on the trip page): every field 0 except
// the trip distance, which is kept, and the lowest elevation, 10000.
#include "frontend/info/wm_navdata.h"
#include "frontend/info/wm_trip.h"

#include "frontend/info/fe_info_status.h"

#include <cstring>

KtxStatus wm_ResetTripData(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    uint8_t* trip = db->settings + PC_TRIP_DATA;
    const double kept = pc_GetDouble(db->settings, PC_TRIP_DATA + TRIP_DISTANCE);
    std::memset(trip, 0, TRIP_SIZE);
    pc_SetDouble(db->settings, PC_TRIP_DATA + TRIP_DISTANCE, kept);
    pc_SetU16(db->settings, PC_TRIP_DATA + TRIP_MINIMUM_ALTITUDE, TRIP_NO_MINIMUM_ALTITUDE);
    return KTX_SUCCESS;
}
