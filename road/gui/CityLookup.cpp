// The map index of a city by its name, as the street window looks it up:
// the first id of that name in the towns layer of the map variables.
#include "road/gui/CWinUtil.h"

#include "road/gui/PoiCategoriesWin.h"
#include "road/mapreader/MapDataReader.h"

int32_t wm_LookupCityId(const std::string& name)
{
    const std::string* towns = wm_GetMapVariableText();
    if (towns == nullptr) {
        return -1;
    }
    std::vector<int32_t> ids;
    MAPDATAREADER_GetIdsForName(-1, *towns, name, &ids);
    return ids.empty() ? -1 : ids.front();
}
