// What the trip page's sources share.
#pragma once

#include "frontend/features/fe_tripdata.h"
#include "frontend/info/fe_info_status.h"
#include "frontend/core/fe_settings.h"

#include <cstdint>

namespace wm_trip {

inline int32_t getInt(const uint8_t* settings, size_t field) { return pc_GetInt(settings, PC_TRIP_DATA + field); }
inline double getDouble(const uint8_t* settings, size_t field) { return pc_GetDouble(settings, PC_TRIP_DATA + field); }
inline uint16_t getU16(const uint8_t* settings, size_t field) { return pc_GetU16(settings, PC_TRIP_DATA + field); }

constexpr int32_t kStartArea = 0;

// An update's answer to no database or a full flag other than 0 or 1;
// success when it may go on.
inline KtxStatus refusedUpdate(const FrontEndDBase* db, int32_t flag)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    return flag == 0 || flag == 1 ? KTX_SUCCESS : FE_INFO_BAD_FLAG;
}

} // namespace wm_trip
