// The signs of a map as the outdoor editions read them: the chart layers,
// then, when the charts carry port services, the sites in the view.
#include "terrain/view3d/read_2d.h"

#include "chart/chart_frontend.h"
#include "terrain/view3d/view3d_status.h"

namespace {

constexpr int32_t kPortsLoaded = 2;

} // namespace

KtxStatus RetrieveData_2d(MapContext* map, ResourceContext*, NavSignRecord* table, int32_t* count)
{
    const int32_t capacity = *count;
    KtxStatus status = RetrieveChartSigns_2d(map, table, capacity, count);
    if (status == V3D_SIGNS_TABLE_FULL || ktx_IsFatal(status)) {
        return status;
    }
    if (fe_GetFrontendDB()->portData == kPortsLoaded) {
        status = RetrievePortSigns_2d(map, table, capacity, count);
    }
    return *count >= capacity ? V3D_SIGNS_TABLE_FULL : status;
}
