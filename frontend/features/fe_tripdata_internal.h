// The trip statistics' field access and the state kept between fixes.
#pragma once

#include "frontend/core/fe_settings.h"

#include <cstddef>
#include <cstdint>

namespace fe_trip {

// A field of the trip record, by its offset in the record.
inline int32_t getInt(const uint8_t* settings, size_t field) { return pc_GetInt(settings, PC_TRIP_DATA + field); }
inline void setInt(uint8_t* settings, size_t field, int32_t value) { pc_SetInt(settings, PC_TRIP_DATA + field, value); }
inline double getDouble(const uint8_t* settings, size_t field)
{
    return pc_GetDouble(settings, PC_TRIP_DATA + field);
}
inline void setDouble(uint8_t* settings, size_t field, double value)
{
    pc_SetDouble(settings, PC_TRIP_DATA + field, value);
}

// The packed time of the last fix processed.
extern uint32_t lastTime;
// The position of the last good sample, for the stationary check.
extern double lastLatitude;
extern double lastLongitude;

} // namespace fe_trip
