// The nearest-POI list over the map data reader.
#include "road/navigator/CPoiList.h"

#include "road/datamodel/ObjectNames.h"
#include "road/mapreader/MapDataReader.h"
#include "road/mapreader/NameText.h"

namespace {

// The map reader's shared use case, which the name look-ups take.
constexpr int32_t kSharedUseCase = -1;

} // namespace

// An id of -1 means that no search has registered a use case, so there is nothing to release; with
// copying deleted, two lists cannot release the same id.
CPoiList::~CPoiList()
{
    if (useCaseId != -1) {
        MAPDATAREADER_UnRegisterUseCase(useCaseId);
    }
}

void CPoiList::SetRadius(int32_t radius)
{
    if (radius != 0) {
        searchRadius = radius;
    }
}

void CPoiList::SetMaxCount(int16_t count)
{
    if (count != 0) {
        maxCount = count;
    }
}

int32_t CPoiList::Search(const std::string& theme, int32_t x, int32_t y, int32_t category)
{
    // Each search registers a use case of its own; the previous one is given back first, because
    // the registration below overwrites its id.
    if (useCaseId != -1) {
        MAPDATAREADER_UnRegisterUseCase(useCaseId);
    }
    // Stored before the search, so the centre is the new one even when nothing is found.
    centreX = x;
    centreY = y;
    MAPDATAREADER_RegisterUseCase(&useCaseId);
    pois.clear();
    std::vector<int32_t> ids;
    if (MAPDATAREADER_SearchObjectsInRadius(useCaseId, theme, tagVERTEX{x, y}, maxCount, category, searchRadius,
                                            &ids) == 0 ||
        ids.empty()) {
        return 0;
    }
    for (const int32_t id : ids) {
        POIINFO poi;
        poi.poiId = id;
        tagVERTEX position{-1, -1};
        if (GetObjectLocation(id, theme, &position) != 0) {
            poi.x = position.x;
            poi.y = position.y;
        }
        std::vector<MYSTRING> names;
        MAPDATAREADER_GetNamesForIds(kSharedUseCase, theme, {id}, &names);
        // Only the first name handed back is used; an object without names gets an empty string
        // here and so ends up with the unnamed text.
        std::string name = names.empty() ? std::string() : names.front();
        poi.name = trim_blanks(name) == 0 ? POI_UNNAMED : name;
        MYSTRING road;
        GetNearestRoadName(poi.x, poi.y, &road);
        poi.roadName = road;
        pois.push_back(poi);
    }
    return 1;
}

int32_t CPoiList::GetPoi(uint16_t index, POIINFO* poi)
{
    // On an empty list this turns down every index, 0 included.
    if (index >= pois.size()) {
        return 0;
    }
    *poi = pois[index];
    return 1;
}

void CPoiList::GetIds(std::vector<int32_t>& ids) const
{
    for (const POIINFO& poi : pois) {
        ids.push_back(poi.poiId);
    }
}
