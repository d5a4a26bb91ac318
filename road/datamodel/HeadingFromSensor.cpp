#include "road/datamodel/HeadingFromSensor.h"

#include "road/core/sensor_link.h"
#include "road/render/MAPDE.h"

#include <cmath>

void UpdateHeadingFromSensor()
{
    SENSOR_HEADING heading{};
    get_sensor_heading(&heading);
    int32_t scale = 0;
    if (heading.valid == 0 || MAPDE_GetScale(&scale) != 1) {
        return;
    }
    // A valid heading lies within the circle, so the truncation fits.
    MAPDE_SetVehicleHeading(static_cast<int32_t>(std::trunc(heading.heading)));
}
