// The signs of a map as the marine edition reads them: the chart layers
// only, no port-service sites.
#include "terrain/view3d/read_2d.h"

#include "terrain/view3d/view3d_status.h"

KtxStatus RetrieveData_2d(MapContext* map, ResourceContext*, NavSignRecord* table, int32_t* count)
{
    const int32_t capacity = *count;
    const KtxStatus status = RetrieveChartSigns_2d(map, table, capacity, count);
    return *count >= capacity ? V3D_SIGNS_TABLE_FULL : status;
}
