// The road core's calls up into the data utility and the navigator as every
// road test defines them: the log folder read from "./charts.ini" as the data
// utility does, and the navigator's position conversion.
#include "road/core/core_neighbours.h"

#include "platform/nv.h"
#include "road/core/CIniFile.h"
#include "road/mapreader/Utm.h"

void GetLogFolder(const std::string& section, const std::string& key, std::string& folder)
{
    CIniFile charts("./charts.ini");
    charts.GetValue(section, key, &folder);
    if (folder.empty() || folder == " ") {
        folder = "/mnt/SD/LogFiles/";
    } else if (folder.back() != '/') {
        folder += '/';
    }
}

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
