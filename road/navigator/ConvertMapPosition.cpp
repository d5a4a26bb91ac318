/*
 * Turns a map position into degrees by the projection its form names, leaving both outputs
 * untouched for an unknown form. The Mercator path goes through whole metres, the UTM path keeps
 * the fraction.
 */
#include "road/navigator/ConvertMapPosition.h"

#include "platform/nv.h"
#include "road/mapreader/Utm.h"

#include <cmath>
#include <limits>

namespace {

constexpr int32_t kMercatorForm = 0;
constexpr int32_t kUtmForm = 1;

// Truncated to a whole metre; map positions lie well inside 32 bits.
int32_t wholeMetres(double value)
{
    // Written as a negated test so that NaN also ends here and gives 0.
    if (!(std::fabs(value) < static_cast<double>(std::numeric_limits<int32_t>::max()))) {
        return 0;
    }
    return static_cast<int32_t>(value);
}

} // namespace

void ConvertMapPosition(const int32_t* form, double y, double x, double* latitude, double* longitude)
{
    if (*form == kMercatorForm) {
        const NvMeterPos metres{wholeMetres(x), wholeMetres(y)};
        NvGeoPos geo{};
        nv_MeterToDegr(&metres, &geo);
        *latitude = geo.lat;
        *longitude = geo.lon;
    } else if (*form == kUtmForm) {
        utm_to_latlon(y, x, nullptr, latitude, longitude, ELLIPSOID_WGS84);
    }
}
