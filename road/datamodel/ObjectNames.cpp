/*
 * Answers questions about map objects by fetching a record through the map data reader and
 * reducing it to its first and last point, or by asking the reader for names and feature codes.
 * The position, end-point and common-point queries share one helper, which works under the
 * CUseCase its caller holds, and they write their outputs only after it succeeds. The name under a
 * position comes from the router's link id, looked up as an object id in the routing theme.
 */
#include "road/datamodel/ObjectNames.h"

#include "road/core/RVX_MAP_VARIABLES.h"
#include "road/core/lang_string.h"
#include "road/datamodel/DataUtilityTexts.h"
#include "road/datamodel/ObjectShape.h"
#include "road/datamodel/UseCase.h"
#include "road/datamodel/datamodel_neighbours.h"
#include "road/mapreader/FeatureCode.h"
#include "road/mapreader/MapDataReader.h"
#include "road/mapreader/NameText.h"

#include <cstdio>

namespace {

// The object's record and kind under the use case.
bool object_ends(const CUseCase& useCase, int32_t id, const MYSTRING& theme, tagVERTEX* first, tagVERTEX* last)
{
    uint8_t kind = 0;
    const uint8_t* record = nullptr;
    if (MAPDATAREADER_GetObjectById(useCase.Id(), id, theme, &kind, &record) != 1 || record == nullptr) {
        return false;
    }
    // The ends are copied into the caller's vertices, so no pointer into the record outlives this
    // call.
    return object_shape_ends(kind, record, first, last);
}

bool same_point(const tagVERTEX& a, const tagVERTEX& b)
{
    return a.x == b.x && a.y == b.y;
}

} // namespace

int32_t GetObjectLocation(int32_t id, const MYSTRING& theme, tagVERTEX* point)
{
    if (id <= 0 || theme.empty() || point == nullptr) {
        return 0;
    }
    const CUseCase useCase;
    tagVERTEX first{};
    tagVERTEX last{};
    if (!object_ends(useCase, id, theme, &first, &last)) {
        return 0;
    }
    *point = first;
    return 1;
}

int32_t GetObjectEndPoints(int32_t id, const MYSTRING& theme, std::vector<tagVERTEX>* points)
{
    // Id 0 passes here and is looked up, while GetObjectLocation turns it away.
    if (id < 0 || theme.empty() || points == nullptr) {
        return 0;
    }
    const CUseCase useCase;
    tagVERTEX first{};
    tagVERTEX last{};
    if (!object_ends(useCase, id, theme, &first, &last)) {
        return 0;
    }
    points->push_back(first);
    points->push_back(last);
    return 1;
}

int32_t GetCommonPoint(const MYSTRING& theme, int32_t firstId, int32_t secondId, tagVERTEX* common, tagVERTEX* far)
{
    if (theme.empty() || common == nullptr || far == nullptr) {
        return 0;
    }
    const CUseCase useCase;
    std::printf("Use case registered by GetCommonPoint %d\n", static_cast<int>(useCase.Id()));
    tagVERTEX f1{};
    tagVERTEX l1{};
    tagVERTEX f2{};
    tagVERTEX l2{};
    if (!object_ends(useCase, firstId, theme, &f1, &l1) || !object_ends(useCase, secondId, theme, &f2, &l2)) {
        return 0;
    }
    // For ends (0,0)-(5,5) and (5,5)-(9,9) the first test fails, the second finds l1 equal to f2,
    // and the result is common (5,5), far (0,0). When both ends of the first object match, its
    // first point wins.
    if (same_point(f1, f2) || same_point(f1, l2)) {
        *common = f1;
        *far = l1;
    } else if (same_point(l1, f2) || same_point(l1, l2)) {
        *common = l1;
        *far = f1;
    } else {
        return 0;
    }
    return 1;
}

int32_t GetObjectNameById(int32_t id, const MYSTRING& theme, MYSTRING* name)
{
    std::vector<MYSTRING> names;
    const int32_t result = MAPDATAREADER_GetNamesForIds(-1, theme, {id}, &names);
    if (!names.empty() && name != nullptr) {
        // Trimming a copy leaves *name untouched when only blanks remain, which keeps the caller's
        // preset text.
        MYSTRING text = names.front();
        if (trim_blanks(text) != 0) {
            *name = text;
        }
    }
    return result;
}

int32_t GetNearestRoadName(int32_t x, int32_t y, MYSTRING* name)
{
    if (name == nullptr) {
        return 0;
    }
    *name = GetUnnamedObjectText();
    int32_t reserved = 0;
    POINT attachment{};
    int32_t link = 0;
    if (ROUTERLIB_LocatePoint(controller_getRoadNetworkID(), x, y, &reserved, &attachment, &link) != 1) {
        return 0;
    }
    // The unnamed text set above survives when the link has no name, because the lookup writes
    // only a non-empty one.
    return GetObjectNameById(link, controller_GetMapVariables()->DefaultRoutingTheme, name);
}

const char* GetUnnamedObjectText()
{
    switch (wm_GetSetupMode()) {
    case TRAVEL_SKI:
        return get_lang_string(TEXT_UNNAMED_SKI_TRAIL);
    case TRAVEL_HIKING:
    case TRAVEL_CYCLING:
        return get_lang_string(TEXT_UNNAMED_TRAIL);
    default:
        return get_lang_string(TEXT_UNNAMED_ROAD);
    }
}

int32_t IsRoadAllowedForMode(int32_t id, const MYSTRING& theme)
{
    if (MAPDATAREADER_GetMapDataVersion() < 4) {
        return 1;
    }
    if (theme != controller_GetMapVariables()->DefaultRoutingTheme) {
        return 1;
    }
    int32_t code = -1;
    {
        const CUseCase useCase;
        // A failed lookup and a negative code both refuse the road; the code must be non-negative
        // before the cast to unsigned below.
        if (MAPDATAREADER_GetObjectFeatureCode(useCase.Id(), id, theme, &code) != 1 || code < 0) {
            return 0;
        }
    }
    const uint32_t roadClass = road_class_of(static_cast<uint32_t>(code));
    return road_class_allowed(wm_GetSetupMode(), roadClass) ? 1 : 0;
}
