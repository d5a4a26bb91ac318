// The built-in services a chart offers: resorts, parks and huts of its
// places in the place lists.
#include "frontend/features/fe_nearest.h"

#include "frontend/features/gp_places.h"

#include "chart/cha.h"

#include <algorithm>

namespace {

struct BuiltIn {
    int32_t list;
    int32_t code;
    const char* name;
    int32_t icon;
};
constexpr BuiltIn kBuiltIns[] = {
    {GP_RESORTS, GN_RESORT, "Resort", GN_ICON_RESORT},
    {GP_PARKS, GN_PARK, "Park", GN_ICON_PARK},
    {GP_HUTS, GN_HUT, "Hut", GN_ICON_HUT},
};

// Places of the list on the chart of a database slot: a list chart c is
// that chart when c and the slot name the same chart (c mod 50 equal), so
// that a chart's own directory and its companion both count.
int32_t placesOnChart(const PortInfoList& list, int32_t slot)
{
    const int32_t blocks = std::clamp(list.chartCount, 0, GP_CHART_BLOCKS);
    int32_t places = 0;
    for (int32_t k = 0; k < blocks; ++k) {
        const int32_t start = k == 0 ? 0 : list.chartEnds[k - 1];
        if (list.chartIds[k] >= 0 && list.chartIds[k] % CHA_CHARTS == slot % CHA_CHARTS) {
            places += std::max(0, list.chartEnds[k] - start);
        }
    }
    return places;
}

const PortInfoList& listOf(int32_t kind)
{
    return kind == GP_RESORTS ? gp_ResortInfo : kind == GP_PARKS ? gp_ParkInfo : gp_HutInfo;
}

} // namespace

KtxStatus GN_LoadServicesList(FrontEndDBase* db)
{
    const int32_t slot = db->portServicesContext.slot;
    if (slot < 0) {
        return KTX_SUCCESS;
    }
    for (const BuiltIn& service : kBuiltIns) {
        if (placesOnChart(listOf(service.list), slot) > 0) {
            GN_AddServiceToList(&GN_ServicesList, service.code, service.name, GnProvider{0, service.icon, slot});
        }
    }
    return KTX_SUCCESS;
}
