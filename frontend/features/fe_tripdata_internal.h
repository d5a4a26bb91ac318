// The trip statistics' state kept between fixes.
#pragma once

#include <cstdint>

namespace fe_trip {

// The packed time of the last fix processed.
extern uint32_t lastTime;
// The position of the last good sample, for the stationary check.
extern double lastLatitude;
extern double lastLongitude;

} // namespace fe_trip
