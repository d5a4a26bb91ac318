/*
 * Finds the map object near a position and describes it by name, category and city.
 * BuildObjectInfo searches the themes from last to first, picks one object by the rule of its
 * mode, and has fill_record collect the texts through object_name, GetObjectCategoryName and
 * GetObjectPlaceNames. A nearest search can be stopped from outside through the shared
 * g_bKeepDrawing flag. Describing an object of the routing theme also changes state: it sets the
 * controller's selection class.
 */
#include "road/datamodel/ObjectInfo.h"

#include "road/core/CIniFile.h"
#include "road/core/RVX_CAT_NAMES_VAIABLES.h"
#include "road/core/RVX_MAP_VARIABLES.h"
#include "road/core/core_neighbours.h"
#include "road/datamodel/DataUtilityTexts.h"
#include "road/datamodel/ObjectNames.h"
#include "road/datamodel/UseCase.h"
#include "road/datamodel/datamodel_neighbours.h"
#include "road/mapreader/FeatureCode.h"
#include "road/mapreader/MapDataReader.h"
#include "road/mapreader/NameText.h"

#include <atomic>
#include <string>

namespace {

constexpr uint8_t kEveryClass = 255;

int32_t keep_drawing()
{
    // Relaxed order is enough for the flag's own value, but it makes no other data visible to the
    // thread that reads it.
    return g_bKeepDrawing.load(std::memory_order_relaxed);
}

void set_keep_drawing(int32_t value)
{
    g_bKeepDrawing.store(value, std::memory_order_relaxed);
}

// The object's name, or the unnamed text of its theme and class.
MYSTRING object_name(int32_t id, const MYSTRING& theme, const RVX_MAP_VARIABLES& variables, int32_t useCase,
                     int32_t code)
{
    std::vector<MYSTRING> names;
    MAPDATAREADER_GetNamesForIds(-1, theme, {id}, &names);
    if (!names.empty()) {
        MYSTRING name = names.front();
        // A name of blanks alone counts as no name and falls through to the unnamed texts.
        if (trim_blanks(name) != 0) {
            return name;
        }
    }
    if (theme == variables.DefaultRoutingTheme) {
        // Below map data version 4 the feature code is not consulted, so ski trails and other
        // trails are called roads there too.
        if (MAPDATAREADER_GetMapDataVersion() < 4) {
            return UNNAMED_ROAD;
        }
        // The code is negative when the object was chosen by travel mode, without reading its
        // code. If it cannot be read now either, the plain road text is used.
        if (code < 0) {
            MAPDATAREADER_GetObjectFeatureCode(useCase, id, theme, &code);
        }
        return code < 0 ? UNNAMED_ROAD : unnamed_road_text(road_class_of(static_cast<uint32_t>(code)));
    }
    return theme == variables.DefaultPoiTheme ? UNNAMED_POI : UNNAMED_OBJECT;
}

// Fills the record with the chosen object k of the theme's result.
void fill_record(FOUND_OBJECT* found, const MYSTRING& theme, const std::vector<int32_t>& ids, size_t k,
                 const RVX_MAP_VARIABLES& variables, int32_t useCase, int32_t code)
{
    const int32_t id = ids[k];
    found->id = id;
    found->name = object_name(id, theme, variables, useCase, code);
    found->theme = theme;
    MYSTRING category;
    if (GetObjectCategoryName(id, theme, &category) != 0) {
        trim_blanks(category);
        found->category = category;
    } else {
        found->category.clear();
    }
    MYSTRING partition;
    MYSTRING city;
    GetObjectPlaceNames(id, theme, &partition, &city);
    // When the chosen object has no city, the first other hit of the same search that has one
    // supplies it. The loop relies on GetObjectPlaceNames leaving city alone when it finds none.
    for (size_t i = 0; city.empty() && i < ids.size(); ++i) {
        GetObjectPlaceNames(ids[i], theme, &partition, &city);
    }
    found->city = city;
}

} // namespace

int32_t BuildObjectInfo(uint8_t filterMode, int32_t x, int32_t y, const std::vector<MYSTRING>& themes, int32_t radius,
                        FOUND_OBJECT* found, uint8_t nearestMode)
{
    if (themes.empty() || found == nullptr) {
        return 0;
    }
    const CUseCase useCase;
    const RVX_MAP_VARIABLES& variables = *controller_GetMapVariables();
    // In nearest mode the themes compete by distance; in first-hit mode the first theme with any
    // hit decides the search.
    const bool nearest = nearestMode != SEARCH_FIRST_HIT;
    set_keep_drawing(1);
    bool chosen = false;
    int32_t best = 0;
    const tagVERTEX point{x, y};
    std::vector<int32_t> ids;
    std::vector<int32_t> distances;
    // The theme index is 16-bit: at most 32767 themes are searched.
    for (int16_t t = static_cast<int16_t>(themes.size() - 1); t >= 0; --t) {
        const MYSTRING& theme = themes[static_cast<size_t>(t)];
        // A flag turned to 0 elsewhere ends a nearest search with 0, even if an earlier theme has
        // already filled *found. A first-hit search does not look at the flag.
        if (nearest && keep_drawing() == 0) {
            return 0;
        }
        ids.clear();
        distances.clear();
        uint8_t classLimit = kEveryClass;
        if (filterMode != FILTER_NONE) {
            // An unknown theme keeps every class.
            MAPDE_GetVisibleLayerCount(theme, &classLimit);
        }
        MAPDATAREADER_SearchObjects(useCase.Id(), theme, point, radius, &ids, classLimit, &distances);
        if (nearest && keep_drawing() == 0) {
            return 0;
        }
        if (ids.empty()) {
            continue;
        }
        if (!chosen) {
            best = distances.empty() ? 0 : distances.front();
        }
        // k equal to ids.size() means that no object has been chosen yet.
        size_t k = ids.size();
        int32_t code = -1;
        if (!nearest) {
            for (size_t i = 0; i < ids.size(); ++i) {
                // An object taken here is not tested for an enabled layer; that test belongs to
                // the fallback below.
                if (IsRoadAllowedForMode(ids[i], theme) == 1) {
                    k = i;
                    break;
                }
            }
        }
        if (k == ids.size()) {
            for (size_t i = 0; i < ids.size(); ++i) {
                int32_t c = -1;
                if (MAPDATAREADER_GetObjectFeatureCode(useCase.Id(), ids[i], theme, &c) != 1 ||
                    MAPDE_IsLayerEnabled(theme, c) != 1) {
                    continue;
                }
                const int32_t d = i < distances.size() ? distances[i] : 0;
                // Objects are tried in the order of the search result and the first that qualifies
                // is taken. Once a theme has supplied an object, another theme must be strictly
                // nearer: after a hit at 12, a second 12 changes nothing and 9 replaces it.
                if (!nearest || !chosen || d < best) {
                    k = i;
                    code = c;
                    break;
                }
            }
        }
        if (k == ids.size()) {
            // In first-hit mode a theme with hits but no usable one ends the search; the themes
            // before it in the list are not tried.
            if (!nearest) {
                break;
            }
            continue;
        }
        best = k < distances.size() ? distances[k] : 0;
        chosen = true;
        // In nearest mode this may run once per theme, each nearer object overwriting the record
        // of the one before.
        fill_record(found, theme, ids, k, variables, useCase.Id(), code);
        if (!nearest) {
            break;
        }
    }
    // Only the city is cleared on a miss; the other fields stay as the caller passed them, so the
    // result must be checked before they are used.
    if (!chosen) {
        found->city.clear();
    }
    set_keep_drawing(0);
    return chosen ? 1 : 0;
}

int32_t BuildObjectTooltip(const MYSTRING& theme, int32_t x, int32_t y, int32_t radius, int32_t* id, MYSTRING* name)
{
    if (radius <= 0 || theme.empty() || id == nullptr || name == nullptr) {
        return 0;
    }
    FOUND_OBJECT found;
    if (BuildObjectInfo(FILTER_NONE, x, y, {theme}, radius, &found, SEARCH_FIRST_HIT) == 1) {
        *name = found.name;
        *id = found.id;
        return 1;
    }
    // A miss empties the name but leaves *id as it was. Refused arguments leave both untouched.
    name->clear();
    return 0;
}

int32_t GetObjectPlaceNames(int32_t id, const MYSTRING& theme, MYSTRING* partition, MYSTRING* city)
{
    std::vector<int32_t> cityIds;
    std::vector<MYSTRING> cityNames;
    std::vector<MYSTRING> partitionNames;
    const int32_t result = MAPDATAREADER_GetPartitionNames(theme, {id}, &cityIds, &cityNames, &partitionNames);
    // Each output is written only when a name came back, so a caller's earlier text survives a
    // miss. Either pointer may be null.
    if (!cityNames.empty() && city != nullptr) {
        *city = cityNames.front();
    }
    if (!partitionNames.empty() && partition != nullptr) {
        *partition = partitionNames.front();
    }
    return result;
}

int32_t GetObjectCategoryName(int32_t id, const MYSTRING& theme, MYSTRING* category)
{
    int32_t code = -1;
    int32_t result = 0;
    {
        const CUseCase useCase;
        result = MAPDATAREADER_GetObjectFeatureCode(useCase.Id(), id, theme, &code);
    }
    if (category == nullptr) {
        return 0;
    }
    category->clear();
    // Negative codes must stop here, because the code is converted to unsigned for the road class.
    if (result != 1 || code < 0) {
        return 0;
    }
    const RVX_MAP_VARIABLES& variables = *controller_GetMapVariables();
    const RVX_CAT_NAMES_VAIABLES* catNames = controller_GetCatNamesObj();
    CIniFile* names = catNames != nullptr ? catNames->CategoryNamesFile.get() : nullptr;
    // Routing objects are looked up by road class, all others by the full feature code, in the
    // section named after the theme. A routing object returns 1 even without a category name, so
    // category can be empty then.
    if (theme == variables.DefaultRoutingTheme) {
        const uint32_t roadClass = road_class_of(static_cast<uint32_t>(code));
        controller_SetSelectionClass(static_cast<int32_t>(roadClass));
        if (names != nullptr) {
            names->GetValue(theme, std::to_string(roadClass), category);
        }
        return 1;
    }
    if (names == nullptr) {
        return 0;
    }
    return names->GetValue(theme, std::to_string(code), category) ? 1 : 0;
}
