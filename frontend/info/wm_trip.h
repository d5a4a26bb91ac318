// What the trip page's sources share.
#pragma once

#include "frontend/features/fe_tripdata.h"
#include "frontend/core/fe_settings.h"

#include <cstdint>

namespace wm_trip {

inline int32_t getInt(const uint8_t* settings, size_t field) { return pc_GetInt(settings, PC_TRIP_DATA + field); }
inline double getDouble(const uint8_t* settings, size_t field) { return pc_GetDouble(settings, PC_TRIP_DATA + field); }
inline uint16_t getU16(const uint8_t* settings, size_t field) { return pc_GetU16(settings, PC_TRIP_DATA + field); }

constexpr int32_t kStartArea = 0;

} // namespace wm_trip
