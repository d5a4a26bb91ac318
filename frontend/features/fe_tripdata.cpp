// The trip statistics' state kept between fixes, put back at start-up.
#include "frontend/features/fe_tripdata.h"
#include "frontend/features/fe_tripdata_internal.h"

namespace fe_trip {

uint32_t lastTime = 0;
double lastLatitude = 0.0;
double lastLongitude = 0.0;

} // namespace fe_trip

void fe_InitTripDataState()
{
    fe_trip::lastTime = 0;
    fe_trip::lastLatitude = fe_trip::lastLongitude = 0.0;
}
