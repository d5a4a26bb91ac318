// What the live tide and current icons share.
#pragma once

#include "frontend/features/fe_tcicons.h"

#include "chart/chart_frontend.h"

#include <algorithm>
#include <cstring>

namespace fe_tc {

// The station kinds that have live icons.
constexpr int32_t kRising = DRCH_TREND_RISING;
constexpr int32_t kFalling = DRCH_TREND_FALLING;

bool large(const FrontEndDBase* db);
bool yearWithData(double date);
// No goto-nearest result, a fix at the list's copy, close range, a station
// of kind 2 or 3 and a date with data.
bool live(const FrontEndDBase* db, int32_t kind);
// The 4-bit picture recoloured for exclusive-or drawing over the sea into
// the 16-bit slot, image 0.
KtxStatus convert(const FrontEndDBase* db, const uint8_t* source, int32_t bytes, uint8_t slot, DaBitmap* icon);
// Image 0 (tides) or 1 (currents) of the plain station icons.
KtxStatus defaultIcon(const FrontEndDBase* db, int32_t image, DaBitmap* icon);

// The plain icon of the kind, and the station's record copied from the
// station list that holds its code.
template <typename Station, typename List>
KtxStatus plainAndListed(const FrontEndDBase* db, int32_t image, const List& list, Station* station, DaBitmap* icon)
{
    const KtxStatus result = defaultIcon(db, image, icon);
    if (ktx_IsFatal(result)) {
        return result;
    }
    static_assert(sizeof(Station) == sizeof list.stations[0]);
    const int32_t count = std::clamp(list.count, 0, FE_TC_STATIONS);
    for (int32_t i = 0; i < count; ++i) {
        if (list.stations[i][0] == station->portCode) {
            std::memcpy(station, list.stations[i], sizeof *station);
            break;
        }
    }
    return result;
}

} // namespace fe_tc
