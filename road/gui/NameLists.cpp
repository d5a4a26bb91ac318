// The name lists' builders over the map data readers, the road network and
// the street-detail state.
#include "road/gui/NameLists.h"

#include "road/core/CNewRVXController.h"
#include "road/core/trim_spaces.h"
#include "road/datamodel/ObjectNames.h"
#include "road/datamodel/UseCase.h"
#include "road/gui/search/Keyboard.h"
#include "road/gui/setup/TravelMode.h"
#include "road/mapreader/MapDataReader.h"
#include "road/mapreader/ShapeBlob.h"
#include "road/router/CRouterLib.h"
#include "road/router/RouterLib.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Fills the lists of names that the search windows show and turns a chosen house number or
// crossing into a map point. The builders clear the caller's vectors, ask the map data reader or
// the router, and then filter, trim or sort the answer. Loading a street puts its segments and
// their ids into the global g_StreetDetail, and the cross-street, crossing and house-number
// functions work on that state. A street must therefore be loaded before any of those give a
// result; with no segments they come back empty or false.
STREETDETAIL g_StreetDetail;

namespace {

// The most segment ids one cross-street query hands the router (its count
// is 16 bits).
constexpr size_t kMostSegmentIds = 32767;

// Without a controller the network id is 0, and that value is handed to the router as it is.
int32_t RoadNetwork()
{
    CNewRVXController* controller = GetController();
    return controller != nullptr ? controller->getRoadNetworkID() : 0;
}

}  // namespace

bool namelist_BuildCountries(std::vector<MYSTRING>& names, std::vector<int32_t>& firstNumbers,
                             std::vector<int32_t>& secondNumbers)
{
    names.clear();
    firstNumbers.clear();
    secondNumbers.clear();
    MAPDATAREADER_ReadCountries(&names, &firstNumbers, &secondNumbers);
    return !names.empty();
}

bool namelist_BuildForCity(const MYSTRING& country, std::vector<MYSTRING>& names, std::vector<int32_t>& ids)
{
    names.clear();
    ids.clear();
    MAPDATAREADER_GetCitiesOfPartition(country, &ids, &names);
    // The filters get the names without the ids, so after this a position in names must not be
    // used as an index into ids.
    switch (wm_GetSetupMode()) {
    case 6: namelist_KeepContaining(names, "_r"); break;
    case 5:
    case 7: namelist_KeepContaining(names, "_m"); break;
    default: namelist_DropMarked(names); break;
    }
    return !names.empty();
}

int32_t namelist_BuildForStreetSearch(const MYSTRING& theme, std::vector<MYSTRING>& names,
                                      std::vector<int32_t>& ids, const MYSTRING& cityName)
{
    names.clear();
    ids.clear();
    // The precision limits the read to KBD_TEXT_SIZE characters, so a completely filled buffer
    // needs no terminator.
    std::printf("Getting names for city :%.*s\n", KBD_TEXT_SIZE, g_KbdTypedText[0]);
    std::printf("On Key:%.*s\n", KBD_TEXT_SIZE, g_KbdTypedText[1]);
    const int32_t cityId = MAPDATAREADER_FindCityByName(cityName);
    MAPDATAREADER_SearchNames(cityId, theme, MYSTRING(), &ids, &names);
    return static_cast<int32_t>(names.size());
}

int32_t namelist_BuildForStreet(const MYSTRING& theme, const MYSTRING& streetName, std::vector<MYSTRING>& names,
                                int32_t cityId)
{
    names.clear();
    // The new street is gathered in a local record and moved into the global state at the end, so
    // the ids and segments of two streets are not mixed.
    STREETDETAIL detail;
    MAPDATAREADER_GetIdsForName(cityId, theme, streetName, &detail.segmentIds);
    std::vector<MYSTRING> scratch;
    MAPDATAREADER_GetCityStreets(cityId, theme, detail.segmentIds, &scratch, &detail.segments);
    // The two lists stay in step whatever the reader answered.
    detail.segments.resize(detail.segmentIds.size());
    g_StreetDetail = std::move(detail);
    for (const StreetSegment& segment : g_StreetDetail.segments) {
        names.push_back(segment.sideText1);
    }
    return static_cast<int32_t>(g_StreetDetail.segmentIds.size());
}

int32_t namelist_BuildCrossStreets(int32_t cityId, const MYSTRING& theme, std::vector<MYSTRING>& names,
                                   std::vector<int32_t>& ids)
{
    names.clear();
    ids.clear();
    const std::vector<int32_t>& segmentIds = g_StreetDetail.segmentIds;
    // The count is passed on as int16_t. With 40000 ids it is cut to 32767, where a plain cast
    // would turn negative; the ids beyond that are not queried.
    const size_t count = std::min(segmentIds.size(), kMostSegmentIds);
    if (count == 0) {
        return 0;
    }
    // The router writes at most ROUTERLIB_ADJACENT_ROOM links per given one.
    std::vector<int32_t> meeting(count * ROUTERLIB_ADJACENT_ROOM);
    int16_t found = 0;
    // A router failure is treated as no links found, so the caller sees an empty list rather than
    // an error.
    if (ROUTERLIB_GetAdjacentLinks(RoadNetwork(), static_cast<int16_t>(count), segmentIds.data(), &found,
                                   meeting.data()) != 1) {
        found = 0;
    }
    // The reported count is clamped to the buffer, so a negative or too large answer cannot move
    // the end iterator outside it.
    ids.assign(meeting.begin(), meeting.begin() + std::clamp<ptrdiff_t>(found, 0, static_cast<ptrdiff_t>(meeting.size())));
    MAPDATAREADER_GetNamesForIds(cityId, theme, ids, &names);
    // One name per id, whatever the reader returned; missing names become empty and are dropped
    // with their ids below.
    names.resize(ids.size());
    // The index moves on only when the entry is kept: erasing entry 2 brings the former entry 3
    // into its place, and that one must be looked at next.
    for (size_t i = 0; i < names.size();) {
        trim_leading_spaces(names[i]);
        if (names[i].empty()) {
            names.erase(names.begin() + static_cast<ptrdiff_t>(i));
            ids.erase(ids.begin() + static_cast<ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Leading blanks are already gone here, so two names that differed only in them count as
    // duplicates. The id kept is that of the first in the router's order.
    namelist_UniqueWithIds(names, ids);
    namelist_SortWithIds(names, ids);
    return static_cast<int32_t>(names.size());
}

bool namelist_FindCrossingPoint(const MYSTRING& theme, int32_t crossStreetId, tagVERTEX* point)
{
    // Tries the loaded segments in order and stops at the first that shares a point with the cross
    // street. The result goes through a local, which leaves the caller's point alone on a miss.
    for (const int32_t segmentId : g_StreetDetail.segmentIds) {
        tagVERTEX common{};
        tagVERTEX far{};
        if (GetCommonPoint(theme, crossStreetId, segmentId, &common, &far) == 1) {
            *point = common;
            return true;
        }
    }
    return false;
}

int32_t namelist_BuildHouseNumbers(std::vector<MYSTRING>& names)
{
    return housenum_BuildList(g_StreetDetail.segmentIds, g_StreetDetail.segments, names);
}

bool housenum_PositionOnSegment(HouseNumberMatch& match, const char* text, const MYSTRING& theme, tagVERTEX* point,
                                int32_t segmentId)
{
    // Lives until the function returns, so the record is decoded and copied while the use case
    // whose id was given to the reader still exists.
    const CUseCase useCase;
    uint8_t kind = 0;
    const uint8_t* record = nullptr;
    std::vector<tagVERTEX> points;
    if (MAPDATAREADER_GetObjectById(useCase.Id(), segmentId, theme, &kind, &record) == 1 && record != nullptr) {
        uint8_t parts = 0;
        int32_t total = 0;
        const int32_t* counts = nullptr;
        const tagVERTEX* first = nullptr;
        decode_shape(record, &parts, &total, &counts, &first);
        if (first != nullptr && total > 0) {
            points.resize(static_cast<size_t>(total));
            std::memcpy(points.data(), first, points.size() * sizeof(tagVERTEX));
        }
    }
    // A failed read, a null record and a shape without points all end here, with the caller's
    // point unchanged.
    if (points.empty()) {
        match.found = 0;
        return false;
    }
    *point = housenum_PointFromRanges(match, text, points.data(), static_cast<int32_t>(points.size()));
    match.found = 1;
    return true;
}

bool namelist_LocateHouseNumber(const MYSTRING& theme, const MYSTRING& text, tagVERTEX* point)
{
    HouseNumberMatch match;
    const int32_t segmentId =
        housenum_FindSegment(match, g_StreetDetail.segmentIds, g_StreetDetail.segments, text.c_str());
    // An empty text goes on although nothing matched: housenum_FindSegment has then returned the
    // last segment, and placing the text there sets the found flag.
    if (match.found == 0 && !text.empty()) {
        return false;
    }
    // Without segments the id is -1 and nothing is placed. The flag is read again after placing,
    // because a shape without points clears it.
    if (segmentId > 0) {
        housenum_PositionOnSegment(match, text.c_str(), theme, point, segmentId);
    }
    return match.found != 0;
}
