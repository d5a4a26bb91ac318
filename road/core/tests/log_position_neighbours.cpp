// The road core's call up into the navigator as every road test defines it:
// the position conversion. (The log folder is the data utility's own.)
#include "road/core/core_neighbours.h"

#include "platform/nv.h"
#include "road/mapreader/Utm.h"

uint32_t ConvertGpsPosition(const int32_t* form, double first, double second, double* out1, double* out2)
{
    constexpr int32_t kWgs84 = 23;
    if (*form == 0) {
        const NvGeoPos geo{first, second};
        NvMeterPos metres{};
        const KtxStatus result = nv_DegrToMeter(&geo, &metres);
        *out1 = metres.y;
        *out2 = metres.x;
        return result;
    }
    if (*form == 1) {
        char zone[4] = {};
        latlon_to_utm(first, second, out1, out2, zone, kWgs84);
    }
    return KTX_SUCCESS;
}
