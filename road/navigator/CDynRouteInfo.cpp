// The route progress: chunks of way descriptions and the dynamic advice.
#include "road/navigator/CDynRouteInfo.h"

#include "road/advice/ADVICEGEN.h"
#include "road/datamodel/ObjectInfo.h"
#include "road/datamodel/ObjectNames.h"
#include "road/mapreader/NameText.h"
#include "road/router/RouterLib.h"

#include <algorithm>
#include <limits>

namespace {

// The search distance of the road-name look-up off the road, map units.
constexpr int32_t kRoadNameRadius = 20;

// The name normalised; the unnamed text when nothing is left.
void nameOrUnnamed(RVXSTRING& text)
{
    std::string name = text.c_str();
    if (trim_blanks(name) == 0) {
        text.Set(GetUnnamedObjectText());
    } else {
        text.Set(name.c_str());
    }
}

} // namespace

CDynRouteInfo::CDynRouteInfo()
{
    advice.roadName.Set("");
    advice.nextRoadName.Set("");
    advice.thirdText.Set("");
}

CDynRouteInfo::~CDynRouteInfo() { ReleaseWayDescs(); }

int32_t CDynRouteInfo::GetRemainingDistance() { return advice.remainingDistance; }

// The unit setting goes straight to the advice generator; no member of this class keeps a copy.
void CDynRouteInfo::SetUnits(int16_t units) { ADVICEGEN_SetUnits(units); }

// Empties the vector and its recorded capacity but leaves wayDescCount alone, so the count can
// exceed the records held until the next fetch or Reset.
void CDynRouteInfo::ReleaseWayDescs()
{
    while (!wayDescs.empty()) {
        wayDescs.pop_back();
    }
    wayDescs.shrink_to_fit();
    wayDescCapacity = 0;
}

// Setting linkCount to 0 is what sends Update down its branch without a route. The router handle
// is kept because the last call here still needs it.
void CDynRouteInfo::Reset()
{
    wayDescCount = 0;
    linkReached = 0;
    nextChunkFirst = 0;
    describedLast = 0;
    adviceText.clear();
    previousAdviceText.clear();
    linkCount = 0;
    speed = 0.0f;
    ReleaseWayDescs();
    ROUTERLIB_ResetWayDescription(routerHandle);
}

// The window position is not rewound here: fetching goes on from nextChunkFirst and describedLast
// as they stand, so a new route starts at link 0 only after Reset. The path plans come before the
// way description, and a failure of either returns before any records are fetched.
int16_t CDynRouteInfo::Init(int32_t handle, int32_t count, int32_t* linkIds, int32_t* linkLengths, int32_t* linkTimes,
                            int16_t* startCounts, int16_t* endCounts, POINT** startLines, POINT** endLines,
                            uint8_t* linkKinds, int32_t** successorLinks, uint8_t* successorCounts,
                            int16_t routePointCount, uint8_t* roadClasses, uint8_t** successorClasses)
{
    if (linkIds == nullptr || count <= 0) {
        return 0;
    }
    linkCount = count;
    routerHandle = handle;
    PATHPLAN plan;
    plan.linkIds = linkIds;
    plan.startShapes = startLines;
    plan.endShapes = endLines;
    plan.linkLengths = linkLengths;
    plan.linkTravelTimes = linkTimes;
    plan.linkCount = count;
    plan.startShapeCounts = startCounts;
    plan.endShapeCounts = endCounts;
    plan.routePointCount = routePointCount;
    const int32_t planned = ADVICEGEN_InitPathPlans(&plan);
    if (planned != 1) {
        return static_cast<int16_t>(planned);
    }
    const int16_t built =
        ROUTERLIB_BuildWayDescription(routerHandle, static_cast<int16_t>(count), linkIds, linkLengths, linkTimes,
                                      linkKinds, successorLinks, successorCounts, roadClasses, successorClasses);
    if (built != 1) {
        return built;
    }
    // A describedLast beyond the route's end, say 45 on a route of 40 links, means there is
    // nothing to fetch, which counts as success.
    if (describedLast > linkCount - 1) {
        return 1;
    }
    return FetchWayDescriptions();
}

int16_t CDynRouteInfo::FetchWayDescriptions()
{
    // The window in 32 bits, held to the route: a chunk size widened after
    // empty chunks can no longer wrap.
    const int32_t last = std::min<int32_t>(int32_t{nextChunkFirst} + chunkSize, linkCount - 1);
    describedLast = static_cast<int16_t>(std::min<int32_t>(last, std::numeric_limits<int16_t>::max()));
    wayDescCount = 0;
    // nextChunkFirst goes in as the window's start and is also handed over by address for the
    // router to move. describedLast is then taken as the link before it, even when the call
    // failed.
    const int16_t counted =
        ROUTERLIB_GetWayDescCount(routerHandle, nextChunkFirst, describedLast, &nextChunkFirst, &wayDescCapacity);
    describedLast = static_cast<int16_t>(nextChunkFirst - 1);
    if (counted != 1) {
        return counted;
    }
    // Saved first, because ReleaseWayDescs sets wayDescCapacity to 0.
    const int16_t capacity = wayDescCapacity;
    ReleaseWayDescs();
    // A negative capacity would become a huge size once cast to size_t, so it is held at 0.
    wayDescs.resize(static_cast<size_t>(std::max<int16_t>(capacity, 0)));
    wayDescCapacity = capacity;
    int16_t filled = 0;
    const int16_t got = ROUTERLIB_GetWayDescriptions(routerHandle, wayDescs.data(), &filled);
    wayDescCount = filled;
    // The router's count is limited to the records really allocated, so that wayDescs[usable - 1]
    // exists: 12 reported with room for 10 gives 10.
    const size_t usable = wayDescCount > 0 ? std::min<size_t>(static_cast<size_t>(wayDescCount), wayDescs.size()) : 0;
    if (usable == 0) {
        // Each chunk without records widens the next window by 50, up to the link count but never
        // below 50. With 120 links the size goes 50, 100, 120 and stays there; with 30 links it
        // stays 50. The INT16_MAX limit keeps the cast from overflowing.
        const int32_t widened = int32_t{chunkSize} + WAYDESC_CHUNK;
        chunkSize = static_cast<int16_t>(
            std::min<int32_t>(widened, std::max<int32_t>(std::min<int32_t>(linkCount, INT16_MAX), WAYDESC_CHUNK)));
    } else {
        chunkSize = WAYDESC_CHUNK;
        // The next chunk starts behind the last link a record covers, not behind the window, so
        // links without a record yet are asked for again. A last record ending at link 43 gives
        // 44.
        nextChunkFirst = static_cast<int16_t>(wayDescs[usable - 1].lastLinkIndex + 1);
    }
    if (got == 1) {
        // The generator receives a copy of the count, so whatever it writes there leaves
        // wayDescCount unchanged.
        int16_t n = wayDescCount;
        return static_cast<int16_t>(ADVICEGEN_GenerateAdvices(wayDescs.data(), &n, 0));
    }
    ReleaseWayDescs();
    return got;
}

int16_t CDynRouteInfo::Update(const tagGPSMATCHEDINFO& matched)
{
    if (linkCount < 1) {
        int16_t result = 0;
        // An unmatched position keeps the road name from before; the unnamed text is set only when
        // there is no name at all.
        if (matched.segmentId > 0) {
            MYSTRING name;
            result = static_cast<int16_t>(GetObjectNameById(matched.segmentId, routingTheme, &name));
            advice.roadName.Set(name.empty() ? GetUnnamedObjectText() : name.c_str());
        } else if (advice.roadName.c_str()[0] == '\0') {
            advice.roadName.Set(GetUnnamedObjectText());
        }
        previousAdviceText.clear();
        adviceText.clear();
        return result;
    }
    std::string text;
    const int16_t code =
        static_cast<int16_t>(ADVICEGEN_GetDynamicAdvice(&matched, &advice, &text, &linkReached, &adviceState));
    // Code 0 leaves both stored texts as they were, and text is dropped.
    if (code == 0) {
        return 0;
    }
    // The vehicle was found on a link beyond the described part, so the links between are skipped:
    // with nextChunkFirst 51 and linkReached 80, fetching resumes at 80. The caller gets 0, as for
    // no new advice. If the link is already described, the code is handled like the others below.
    if (code == ADVICE_LEG_LOCATED_AGAIN && nextChunkFirst < linkReached) {
        nextChunkFirst = linkReached;
        FetchWayDescriptions();
        return 0;
    }
    // An empty text clears the current advice further down but must not push anything into the
    // previous one.
    if (!text.empty()) {
        previousAdviceText = adviceText;
    }
    adviceText = text;
    nameOrUnnamed(advice.roadName);
    nameOrUnnamed(advice.nextRoadName);
    if (code == ADVICE_DESTINATION_REACHED) {
        // The generator's own text moves to the previous slot, replacing what was put there above,
        // and the arrival text takes its place.
        previousAdviceText = adviceText;
        adviceText = ADVICE_TEXT_ARRIVED;
    } else if (advice.distance > ARRIVAL_TEXT_DISTANCE && adviceText == ADVICE_TEXT_ARRIVED) {
        // The text compared is the one the generator has just returned. At distance 11 an arrival
        // text is dropped, at 10 it still stands.
        previousAdviceText = ADVICE_TEXT_ARRIVED;
        adviceText.clear();
    }
    return code;
}

void CDynRouteInfo::GetNextAdvice(ADVICEINFO* out, std::string& first, std::string& second) const
{
    out->distance = advice.distance;
    out->remainingDistance = advice.remainingDistance;
    out->roadName.Assign(advice.roadName);
    out->nextRoadName.Assign(advice.nextRoadName);
    out->thirdText.Assign(advice.thirdText);
    out->remainingTime = advice.remainingTime;
    out->adviceCode = advice.adviceCode;
    out->distanceText = advice.distanceText;
    first.clear();
    second.clear();
}

void CDynRouteInfo::GetAdviceTexts(std::string& text, std::string& previous)
{
    text = adviceText;
    previous = previousAdviceText;
    adviceText.clear();
}

bool CDynRouteInfo::GetDistancePhrase(int32_t distance, std::string& phrase) const
{
    // The generator gets the address of the by-value parameter, so it can't alter the caller's
    // distance.
    phrase.clear();
    return ADVICEGEN_GetDistanceText(&distance, &phrase) != 0;
}

int32_t CDynRouteInfo::HasAdvice(std::string& first, std::string& second)
{
    return ADVICEGEN_HasNextAdvice(first, second) == 1 ? 1 : 0;
}

int32_t CDynRouteInfo::GetAdviceValues(int16_t index, int16_t* first, int16_t* last)
{
    *first = 0;
    *last = 0;
    return ADVICEGEN_GetAdviceValues(index, first, last) != 0 ? 1 : 0;
}

int32_t CDynRouteInfo::GetJunctionPoint(int16_t index, int16_t* linkIndex) const
{
    // Both the count and the vector's size are tested, since they can differ after a failed fetch.
    if (wayDescs.empty() || index < 0 || index >= wayDescCount || static_cast<size_t>(index) >= wayDescs.size()) {
        return 0;
    }
    // A section starting at link 12 with 3 links covers 12 to 14 and yields 15. linkIndex is
    // written only when 1 is returned.
    const ROUTESECTION& record = wayDescs[static_cast<size_t>(index)];
    if (record.sectionLinkCount == 0) {
        return 0;
    }
    *linkIndex = static_cast<int16_t>(record.firstLinkIndex + record.sectionLinkCount);
    return 1;
}

int32_t CDynRouteInfo::UpdateRoadName(int32_t x, int32_t y)
{
    int32_t id = 0;
    MYSTRING text;
    // The object id is required by the call but not used. The road name is replaced whether or not
    // a road was found; only the result tells the two apart.
    const int32_t found = BuildObjectTooltip(routingTheme, x, y, kRoadNameRadius, &id, &text);
    advice.roadName.Set(text.empty() ? GetUnnamedObjectText() : text.c_str());
    return found == 1 ? 1 : 0;
}
