/*
 * Converts positions between degrees and the map's metres or UTM, chosen by the form code. The two
 * directions are tied together by g_gpsZoneText: ConvertGpsPosition writes it in UTM form and
 * ConvertToGeographic reads it, so a UTM position must be turned back before another conversion
 * changes the zone.
 */
#include "road/navigator/PositionConversion.h"

#include "platform/ktx_status.h"
#include "platform/nv.h"
#include "road/core/core_neighbours.h"
#include "road/mapreader/Utm.h"

#include <algorithm>
#include <cmath>
#include <limits>

char g_gpsZoneText[4] = {};

namespace {

constexpr int32_t kFormMetres = 0;
constexpr int32_t kFormUtm = 1;
constexpr int32_t kWgs84 = 23;

// Toward zero, held to 32 bits (NaN as 0), so that no value is undefined.
int32_t truncated(double v)
{
    // Tested first because std::clamp lets NaN through, and casting NaN to an integer is
    // undefined.
    if (std::isnan(v)) {
        return 0;
    }
    // For example -2.7 gives -2, and 3000000000.0 gives 2147483647.
    return static_cast<int32_t>(std::clamp<double>(std::trunc(v), std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
}

}  // namespace

uint32_t ConvertGpsPosition(const int32_t* form, double first, double second, double* out1, double* out2)
{
    if (*form == kFormUtm) {
        latlon_to_utm(first, second, out1, out2, g_gpsZoneText, kWgs84);
    } else if (*form == kFormMetres) {
        const NvGeoPos geo{first, second};
        NvMeterPos metres{};
        nv_DegrToMeter(&geo, &metres);
        *out2 = metres.x;
        *out1 = metres.y;
    }
    return KTX_SUCCESS;
}

uint32_t ConvertToGeographic(const int32_t* form, double first, double second, double* out1, double* out2)
{
    if (*form == kFormUtm) {
        utm_to_latlon(first, second, g_gpsZoneText, out1, out2, kWgs84);
    } else if (*form == kFormMetres) {
        // The metre record takes the easting first, so the arguments are swapped.
        const NvMeterPos metres{truncated(second), truncated(first)};
        NvGeoPos geo{};
        nv_MeterToDegr(&metres, &geo);
        *out1 = geo.lat;
        *out2 = geo.lon;
    }
    return KTX_SUCCESS;
}
