// The road program's list of the card's datasets: its own listing of the
// ".dds" files, at most 25 names, into the list's name slots.
#include "terrain/view3d/ddsmgr.h"
#include "terrain/view3d/i3d_control.h"
#include "terrain/view3d/view3d_road_neighbours.h"

#include <algorithm>

int32_t I3D_ListDatasets()
{
    int32_t count = 0;
    list_3d_datasets(GetDdsnameList(), &count, DDS_NAME_SIZE - 1);
    count = std::clamp(count, 0, I3D_LISTED_DATASETS);
    I3D_Log(0, "I2D_Available3DDatasets dds count = %d ", count);
    return count;
}
