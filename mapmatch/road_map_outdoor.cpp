// The road map's road-type query, which only the outdoor program's build has.
#include "mapmatch/road_map.h"

#include "mapmatch/mm_result.h"

namespace {

constexpr int16_t kWanted = 1;

} // namespace

void CRoadMap::SetTypeRoadCallBackFunctionPtr(MMTypeRoadCallback query) { m_typeRoad = query; }

int32_t CRoadMap::IsRequiredTypeOfRoad(int32_t id)
{
    if (m_typeRoad == nullptr) {
        return MM_NOT_DONE;
    }
    int16_t wanted = 0;
    return m_typeRoad(id, &wanted) == MM_CALLBACK_DONE && wanted == kWanted ? MM_DONE : MM_NOT_DONE;
}
