// Recording test definitions of the navigator's neighbours.
#include "road/navigator/tests/guidance/guidance_fakes.h"

#include "mapmatch/mapmatcherlib.h"
#include "road/advice/ADVICEGEN.h"
#include "road/core/CNewRVXController.h"
#include "road/datamodel/ObjectInfo.h"
#include "road/datamodel/ObjectNames.h"
#include "road/datamodel/PositionNames.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/wm_windows.h"
#include "road/mapreader/Geometry.h"
#include "road/mapreader/MapDataReader.h"
#include "road/navigator/CGpsFixInfo.h"
#include "road/navigator/CObjectInfo.h"
#include "road/navigator/CRouteDeviator.h"
#include "road/navigator/CRoutePlan.h"
#include "road/navigator/CSimulator.h"
#include "road/navigator/CToolTipInfo.h"
#include "road/navigator/CTripSummary.h"
#include "road/render/MAPDE.h"
#include "road/router/RouterLib.h"
#include "road/userdata/CTripLog.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// The single store for what a test scripts (shapes, names, results) and for what the fakes record
// (log, requests, released ids). Test and fakes share it through fakes(), so a test sets it before
// the call and reads it afterwards.
std::unique_ptr<GuidanceFakes> state = std::make_unique<GuidanceFakes>();
// The record of the last object handed out (freed at the next request, so
// that a caller keeping pointers into it reads freed memory).
std::unique_ptr<uint8_t[]> lastRecord;

// These lines are compared as whole strings by the tests, such as "SearchObjects 0 0 100 255", so
// the order and spacing of the logged values are part of the expectations.
void logged(const std::string& line) { state->log.push_back(line); }

} // namespace

// The reference belongs to the current state object. fakes_Reset replaces that object, so a
// reference kept across a reset dangles; call this again instead.
GuidanceFakes& fakes() { return *state; }

// Runs before each test, and once per case in the table tests, so that neither scripts nor
// recordings carry over.
void fakes_Reset()
{
    // Replacing the whole object brings back the defaults declared with GuidanceFakes, so a field
    // added there needs no extra line here.
    state = std::make_unique<GuidanceFakes>();
    lastRecord.reset();
    // With use case 0 the first request registers a new one and releases nothing. The callback
    // tests count on this start, so both globals go back together.
    g_callbackUseCase = 0;
    g_callbackRequests = 0;
    g_routingTheme = "roads";
    g_routerHandle = 0;
}

// Returns copies of the log lines that begin with the prefix, in call order. A short prefix can
// match more than one function: "CalculateRoute" also finds "CalculateRouteInto 3".
std::vector<std::string> fakes_Calls(const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& line : state->log) {
        // rfind with position 0 can match only at the start of the line, which makes it a
        // starts-with test.
        if (line.rfind(prefix, 0) == 0) {
            out.push_back(line);
        }
    }
    return out;
}

// ---- Map data reader ----

ERRORCODE MAPDATAREADER_RegisterUseCase(int32_t* useCase)
{
    *useCase = state->nextUseCase++;
    // Ids are handed out in sequence, so with nextUseCase at 5 the first registration gives 5 and
    // the second 6. The list lets a test tell which use case a later request ran under.
    state->registered.push_back(*useCase);
    return 1;
}
ERRORCODE MAPDATAREADER_UnRegisterUseCase(int32_t useCase)
{
    state->released.push_back(useCase);
    return 1;
}
ERRORCODE MAPDATAREADER_GetObjectById(int32_t useCase, int32_t id, const MYSTRING&, uint8_t* kind,
                                      const uint8_t** record)
{
    // Recorded before the lookup, so requests for unknown ids count as well.
    state->shapeUseCases.push_back(useCase);
    // The previous record is freed even when this request fails. A caller that kept a pointer
    // instead of copying the points is then caught by the address sanitizer.
    lastRecord.reset();
    const auto it = state->shapes.find(id);
    if (it == state->shapes.end()) {
        // An unknown id leaves kind and record unwritten, so the caller has to check the result
        // before it reads either.
        return 0;
    }
    // The shape blob: one part, its point count, the points.
    const int32_t n = static_cast<int32_t>(it->second.size());
    // Eight bytes of header, then eight per point: three points take 8 + 24 = 32 bytes.
    const size_t bytes = 8 + 8 * static_cast<size_t>(n);
    lastRecord = std::make_unique<uint8_t[]>(bytes);
    std::memset(lastRecord.get(), 0, bytes);
    // The zeroed header gets the part count in byte 0 and the point count in bytes 4 to 7. The
    // points follow from byte 8, copied as they lie in memory, which needs a tagVERTEX to be
    // exactly two 32-bit values.
    lastRecord[0] = 1;
    std::memcpy(lastRecord.get() + 4, &n, 4);
    std::memcpy(lastRecord.get() + 8, it->second.data(), 8 * static_cast<size_t>(n));
    *kind = 2;
    *record = lastRecord.get();
    return 1;
}
// Ids without a name are left out rather than answered with an empty text, so the list can be
// shorter than the request. With names for 1 and 3, asking for 1, 2, 3 gives two names and no hint
// which link lacks one.
ERRORCODE MAPDATAREADER_GetNamesForIds(int32_t, const MYSTRING&, const std::vector<int32_t>& ids,
                                       std::vector<MYSTRING>* names)
{
    // One entry per call. A test can thus see a caller fall back from one joint request to single
    // ones: three links then make 1 + 3 = 4 entries.
    state->nameRequests.push_back(ids);
    for (const int32_t id : ids) {
        const auto it = state->names.find(id);
        if (it != state->names.end()) {
            names->push_back(it->second);
        }
    }
    // Success means that the list holds something, so a request in which no id has a name fails
    // when the caller passes an empty list.
    return names->empty() ? 0 : 1;
}
// Unknown ids are left out here too, but the result stays 1. The caller has to look at the size of
// the list, not at the result, to learn that an attribute is missing.
ERRORCODE MAPDATAREADER_GetLineAttributes(int32_t, const MYSTRING&, const std::vector<int32_t>& ids,
                                          std::vector<uint8_t>* attributes)
{
    for (const int32_t id : ids) {
        const auto it = state->attributes.find(id);
        if (it != state->attributes.end()) {
            attributes->push_back(it->second);
        }
    }
    return 1;
}
// Hands back the scripted ids in their scripted order, without testing point or radius against the
// shapes. Any ordering or filtering seen in a test therefore comes from the code that called it.
ERRORCODE MAPDATAREADER_SearchObjects(int32_t, const MYSTRING&, const tagVERTEX& point, int32_t radius,
                                      std::vector<int32_t>* ids, uint8_t classLimit, std::vector<int32_t>*)
{
    logged("SearchObjects " + std::to_string(point.x) + " " + std::to_string(point.y) + " " +
           std::to_string(radius) + " " + std::to_string(classLimit));
    *ids = state->searchFound;
    // The ids are filled in even when the scripted result is 0, so a caller that ignores the
    // result would show up by using them.
    return state->searchResult;
}
// The code -1 stands for none: an object without a scripted code gets -1 and result 0.
ERRORCODE MAPDATAREADER_GetObjectFeatureCode(int32_t, int32_t id, const MYSTRING&, int32_t* code)
{
    const auto it = state->featureCodes.find(id);
    *code = it == state->featureCodes.end() ? -1 : it->second;
    return *code != -1 ? 1 : 0;
}
ERRORCODE MAPDATAREADER_SearchObjectsInRadius(int32_t useCase, const MYSTRING& theme, const tagVERTEX& point,
                                              int32_t maxCount, int32_t code, int32_t radius,
                                              std::vector<int32_t>* ids)
{
    // Kept in a list of its own and not in the log, so fakes_Calls does not find these requests.
    // The use case comes first in the text.
    state->radiusRequests.push_back(std::to_string(useCase) + " " + theme + " " + std::to_string(point.x) + " " +
                                    std::to_string(point.y) + " " + std::to_string(maxCount) + " " +
                                    std::to_string(code) + " " + std::to_string(radius));
    *ids = state->radiusFound;
    return state->radiusResult;
}
ERRORCODE MAPDATAREADER_GetRoadNetworkInfo(tagMAPRECT* extent)
{
    *extent = tagMAPRECT{0, 10000, 10000, 0};
    // The extent is written in either case; only the result tells the caller whether there is a
    // network.
    return state->hasNetworkRect ? 1 : 0;
}

// ---- Data utility and map engine ----

int32_t IsRoadAllowedForMode(int32_t id, const MYSTRING&) { return state->roads.count(id) != 0 ? 1 : 0; }
uint8_t MAPDE_IsLayerEnabled(const MYSTRING&, int32_t code) { return state->enabledCodes.count(code) != 0 ? 1 : 0; }
// An id without a scripted location leaves the point as the caller had it.
int32_t GetObjectLocation(int32_t id, const MYSTRING&, tagVERTEX* point)
{
    const auto it = state->locations.find(id);
    if (it == state->locations.end()) {
        return 0;
    }
    *point = it->second;
    return 1;
}
// Matches only the exact coordinates of a scripted entry. Elsewhere the name is still written, as
// "Unnamed", together with result 0.
int32_t GetNearestRoadName(int32_t x, int32_t y, MYSTRING* name)
{
    const auto it = state->nearestRoads.find({x, y});
    *name = it == state->nearestRoads.end() ? "Unnamed" : it->second;
    return it == state->nearestRoads.end() ? 0 : 1;
}
// Reads the same names as MAPDATAREADER_GetNamesForIds, but leaves the output untouched for an
// unknown id. Supplying the unnamed text is left to the caller.
int32_t GetObjectNameById(int32_t id, const MYSTRING&, MYSTRING* name)
{
    const auto it = state->names.find(id);
    if (it == state->names.end()) {
        return 0;
    }
    *name = it->second;
    return 1;
}
const char* GetUnnamedObjectText() { return "Unnamed"; }
// The text is written whatever the result is, so a test scripts both: a text with result 1, or an
// empty text with result 0.
int32_t BuildObjectTooltip(const MYSTRING&, int32_t x, int32_t y, int32_t radius, int32_t* id, MYSTRING* name)
{
    logged("BuildObjectTooltip " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(radius));
    *id = 0;
    *name = state->tooltipText;
    return state->tooltipResult;
}
// The arguments come as both x values, then both y values: the points (0, 0) and (3, 4) are passed
// as 0, 3, 0, 4 and give 5. Widening to double before subtracting keeps far-apart coordinates from
// overflowing 32 bits.
float point_distance(int32_t x1, int32_t x2, int32_t y1, int32_t y2)
{
    return static_cast<float>(std::hypot(static_cast<double>(x1) - x2, static_cast<double>(y1) - y2));
}
int32_t DeleteCurrentModeRoute()
{
    logged("DeleteCurrentModeRoute");
    return 1;
}

// ---- Advice generator ----

CAdviceGenerator* g_adviceGenerator = nullptr;
extern "C" {
int32_t ADVICEGEN_Create(std::string settingsPath, const std::string& routingTheme)
{
    logged("ADVICEGEN_Create " + settingsPath + " " + routingTheme);
    return 1;
}
int32_t ADVICEGEN_Destroy()
{
    logged("ADVICEGEN_Destroy");
    return 1;
}
int32_t ADVICEGEN_InitPathPlans(const PATHPLAN* route)
{
    logged("ADVICEGEN_InitPathPlans " + std::to_string(route->linkCount) + " " +
           std::to_string(route->routePointCount));
    return 1;
}
// Appends each record's link range to the line, so records for links 0 to 9 and 10 to 19 end it
// with " 0-9 10-19". This shows which way descriptions reached the generator, and in what order.
int32_t ADVICEGEN_GenerateAdvices(const ROUTESECTION* records, int16_t* count, uint8_t keep)
{
    std::string line = "ADVICEGEN_GenerateAdvices " + std::to_string(*count) + " " + std::to_string(keep);
    for (int16_t k = 0; k < *count; ++k) {
        line += " " + std::to_string(records[k].firstLinkIndex) + "-" + std::to_string(records[k].lastLinkIndex);
    }
    logged(line);
    return 1;
}
int32_t ADVICEGEN_GetStaticInstructions(const ROUTESECTION*, int16_t*, std::vector<MYSTRING>*) { return 1; }
// Plays the scripted advices one per call, whatever position is passed in. The n-th call in a test
// gets the n-th entry.
int32_t ADVICEGEN_GetDynamicAdvice(const tagGPSMATCHEDINFO*, ADVICEINFO* advice, std::string* text,
                                   int16_t* adviceIndex, int32_t* announcementKind)
{
    // Once the script is used up the result is 0 and the outputs keep their former contents.
    if (state->nextAdvice >= state->advices.size()) {
        return 0;
    }
    const GuidanceFakes::Advice& a = state->advices[state->nextAdvice++];
    *text = a.text;
    *adviceIndex = a.linkIndex;
    *announcementKind = 1;
    // Only the distance and the two road names of the advice are written. The next road name is a
    // single blank, which the route progress is expected to turn into the unnamed text.
    advice->distance = a.distance;
    advice->roadName.Set(a.road.c_str());
    advice->nextRoadName.Set(" ");
    return a.code;
}
// Appends to the text instead of replacing it. A caller that passes "700 1089 " without clearing
// it first would get "700 1089 300 1089 " for a distance of 300.
int32_t ADVICEGEN_GetDistanceText(const int32_t* distance, std::string* text)
{
    // Without a generator the text is not touched, so removing an older phrase remains the
    // caller's task.
    if (state->noGenerator) {
        return 0;
    }
    *text += std::to_string(*distance) + " 1089 ";
    return 1;
}
int32_t ADVICEGEN_GetAdviceValues(int16_t index, int16_t* first, int16_t* last)
{
    // Index 2 is the only one with values. For others the outputs stay unwritten, and a test can
    // check that the caller puts its own zeros there.
    if (index != 2) {
        return 0;
    }
    *first = 4;
    *last = 9;
    return 1;
}
int32_t ADVICEGEN_SetUnits(int16_t units)
{
    logged("ADVICEGEN_SetUnits " + std::to_string(units));
    return 1;
}
int32_t ADVICEGEN_HasNextAdvice(std::string&, std::string&) { return 1; }
}

// ---- Router's way descriptions ----

int16_t ROUTERLIB_ResetWayDescription(int32_t handle)
{
    logged("ROUTERLIB_ResetWayDescription " + std::to_string(handle));
    return 1;
}
int16_t ROUTERLIB_BuildWayDescription(int32_t, int16_t linkCount, int32_t*, int32_t*, int32_t*, uint8_t*, int32_t**,
                                      uint8_t*, uint8_t*, uint8_t**)
{
    logged("ROUTERLIB_BuildWayDescription " + std::to_string(linkCount));
    return 1;
}
namespace {
// The window of the last count request, kept for ROUTERLIB_GetWayDescriptions, which receives no
// window itself. The start values 0 and -1 describe an empty one. fakes_Reset does not touch these
// two, so a count request has to come before the records are fetched.
int16_t waySpanFirst = 0;
int16_t waySpanLast = -1;
} // namespace
// Records the window and counts its records, rounding up: with 10 links per record, the 51 links
// from 0 to 50 need (51 + 9) / 10 = 6. The index reached is one past the window, here 51, even if
// the window is scripted as empty.
int16_t ROUTERLIB_GetWayDescCount(int32_t, int16_t first, int16_t last, int16_t* reached, int16_t* count)
{
    state->wayDescWindows.emplace_back(first, last);
    waySpanFirst = first;
    waySpanLast = last;
    *reached = static_cast<int16_t>(last + 1);
    const int32_t links = last - first + 1;
    *count = state->emptyFrom.count(first) != 0
                 ? 0
                 : static_cast<int16_t>((links + state->recordLinks - 1) / state->recordLinks);
    return 1;
}
// Builds the records for the window of the preceding count request. The caller's array needs room
// for the number reported there, since no capacity is checked.
int16_t ROUTERLIB_GetWayDescriptions(int32_t, ROUTESECTION* records, int16_t* count)
{
    *count = 0;
    // The same test on the first index as in the count request, so the two answers agree: a window
    // scripted as empty gives no records and still succeeds.
    if (state->emptyFrom.count(waySpanFirst) != 0) {
        return 1;
    }
    for (int32_t first = waySpanFirst; first <= waySpanLast; first += state->recordLinks) {
        ROUTESECTION& r = records[(*count)++];
        r.firstLinkIndex = static_cast<uint16_t>(first);
        // The last record is cut at the end of the window: with 10 links per record, the window 0
        // to 50 ends with a record for link 50 alone.
        r.lastLinkIndex = static_cast<int16_t>(std::min<int32_t>(first + state->recordLinks - 1, waySpanLast));
        // The first record of a window has no section links and later ones have two, so one route
        // offers both a record without a junction point and records with one.
        r.sectionLinkCount = first == waySpanFirst ? 0 : 2;
    }
    return 1;
}

// ---- Map matcher ----

int32_t MAPMATCHERLIB_Initialize(tagMAPRECT, double, bool, int32_t b, int32_t h, int32_t s)
{
    // The setters for the weights and the callbacks succeed only between this call and
    // MAPMATCHERLIB_Release, so code that sets them too early gets 0.
    state->matcherExists = true;
    logged("MM_Initialize " + std::to_string(b) + " " + std::to_string(h) + " " + std::to_string(s));
    return 1;
}
int32_t MAPMATCHERLIB_Release()
{
    state->matcherExists = false;
    logged("MM_Release");
    return 1;
}
// The attempt is logged even when no matcher exists and the result is 0, so a log line alone does
// not prove success.
int32_t MAPMATCHERLIB_SetWeightFactors(int16_t a, int16_t b, int16_t c)
{
    logged("MM_SetWeightFactors " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
    return state->matcherExists ? 1 : 0;
}
int32_t MAPMATCHERLIB_SetShapeFunctionPtr(MMShapeCallback) { return state->matcherExists ? 1 : 0; }
int32_t MAPMATCHERLIB_SetSegmentsInRectFunctionPtr(MMSegmentsInRectCallback) { return state->matcherExists ? 1 : 0; }
int32_t MAPMATCHERLIB_SetOneWayQueryFunctionPtr(MMOneWayCallback) { return state->matcherExists ? 1 : 0; }
int32_t MAPMATCHERLIB_SetUseCase(int16_t useCase)
{
    logged("MM_SetUseCase " + std::to_string(useCase));
    // Stored regardless of whether the matcher exists, and returned by MAPMATCHERLIB_GetUseCase.
    state->matcherUseCase = useCase;
    return 1;
}
int32_t MAPMATCHERLIB_GetUseCase(int16_t* useCase)
{
    *useCase = state->matcherUseCase;
    return 1;
}
int32_t MAPMATCHERLIB_SetRouteInformation2(int16_t count, const int32_t*, const int32_t*, uint32_t* const*,
                                           const uint8_t*, const uint8_t*, int16_t vertexCount, const tagVERTEX*)
{
    state->routeInfoCount = count;
    logged("MM_SetRouteInformation2 " + std::to_string(count) + " " + std::to_string(vertexCount));
    return 1;
}
int32_t MAPMATCHERLIB_MatchGPSPosition(tagGPSSIGNAL fix, tagGPSMATCHEDINFO* info)
{
    logged("MM_Match " + std::to_string(fix.x) + " " + std::to_string(fix.y));
    // Only answer 1 writes a match. It lies one unit above the fix in y, so a fix at (10, 20)
    // gives (10, 21) and a test can tell the matched position from the raw one. With other answers
    // the caller's info stays as it was.
    if (state->matchAnswer == 1) {
        *info = tagGPSMATCHEDINFO{};
        info->segmentId = 77;
        info->x = fix.x;
        info->y = fix.y + 1;
    }
    return state->matchAnswer;
}

// ---- Route plan over a scripted route ----

int32_t g_routerHandle = 0;
MYSTRING g_routingTheme;
// The use case the callbacks work under and the number of requests made with it. After a renewal
// the tests expect the new id here and a count of 1, since the renewing request is counted too.
int32_t g_callbackUseCase = 0;
int32_t g_callbackRequests = 0;
int32_t GetRouterHandle() { return g_routerHandle; }

namespace {
// A route of the scripted length over the plan's points.
void scriptedRoute(ROUTERESULT& route, size_t points)
{
    // The points between start and destination. The test for at least two keeps the unsigned
    // subtraction from wrapping around.
    const int16_t via = static_cast<int16_t>(points >= 2 ? points - 2 : 0);
    // One leg more than via points: four points make two vias and three legs.
    route_AllocateLegCounts(route, via + 1);
    route.startPointCounts[0] = 2;
    route_Allocate(route, via, state->routeLinks);
    for (int32_t k = 0; k < state->routeLinks; ++k) {
        // Link ids count from 1, so the link at index k has id k + 1 and id 0 does not occur in a
        // scripted route.
        route.linkIds[k] = k + 1;
        // Whole-number division: a length of 1000 over 3 links gives 333 each, which adds up to
        // 999, while totalLength keeps the full 1000. With no links the loop does not run and
        // nothing is divided by zero.
        route.linkLengths[k] = state->routeLength / state->routeLinks;
    }
    route.totalLength = state->routeLength;
}
} // namespace

CRoutePlan::CRoutePlan() = default;
CRoutePlan::~CRoutePlan() { route_Release(route); }
int CRoutePlan::StartNetworkLoad(const MYSTRING& path, const MYSTRING& theme, const int16_t*, const int16_t*,
                                 const CIniFile*)
{
    logged("StartNetworkLoad " + path + " " + theme);
    networkPath = path;
    return 0;
}
uint16_t CRoutePlan::GetRoutePointCount() const { return static_cast<uint16_t>(points.size()); }
// An index past the end leaves the output unchanged and reports nothing.
void CRoutePlan::GetRoutePoint(uint16_t index, SELECTEDLOCATION* out) const
{
    if (index < points.size()) {
        *out = points[index];
    }
}
int32_t CRoutePlan::GetRouteLength() const { return route.totalLength; }
void CRoutePlan::GetRouteArrays(int32_t* length, int32_t* time, int32_t* linkCount, int16_t** startCounts,
                                int16_t** endCounts) const
{
    *length = route.totalLength;
    *time = route.totalTime;
    *linkCount = route.linkCount;
    *startCounts = route.startPointCounts;
    *endCounts = route.endPointCounts;
}
// Hands out the plan's own arrays, not copies. They stay with the plan, and the pointers hold only
// until it releases or replaces its route, as inserting a point does.
void CRoutePlan::GetRouteResultArrays(int32_t** linkIds, int32_t** linkLengths, int32_t** linkTimes,
                                      POINT*** startPoints, POINT*** endPoints, uint8_t** linkKinds,
                                      int32_t*** successorLinks, uint8_t** successorCounts,
                                      uint8_t*** successorClasses, uint8_t** roadClasses) const
{
    *linkIds = route.linkIds;
    *linkLengths = route.linkLengths;
    *linkTimes = route.linkTimes;
    *startPoints = route.startPoints;
    *endPoints = route.endPoints;
    *linkKinds = route.linkKinds;
    *successorLinks = route.successorLinks;
    *successorCounts = route.successorCounts;
    *successorClasses = route.successorClasses;
    *roadClasses = route.roadClasses;
}
// Refuses just via points, and those once the plan holds five points; a start or destination is
// accepted at any size.
int32_t CRoutePlan::CanAddRoutePoint(const SELECTEDLOCATION& point) const
{
    return point.role == FLAG_VIA && points.size() >= 5 ? 0 : 1;
}
// Compares roles only, not positions, with the first and the last point of the plan.
int32_t CRoutePlan::HasEndPointOfKind(const SELECTEDLOCATION& point) const
{
    return !points.empty() && (points.front().role == point.role || points.back().role == point.role) ? 1 : 0;
}
int32_t CRoutePlan::InsertRoutePoint(const SELECTEDLOCATION& point)
{
    // A changed point list makes the calculated route obsolete, so it is dropped before the
    // insertion.
    route_Release(route);
    if (point.role == FLAG_START) {
        points.insert(points.begin(), point);
    } else if (point.role == FLAG_DESTINATION) {
        points.push_back(point);
    } else {
        // A via point goes before the last point: start and destination become start, via,
        // destination. In an empty plan the offset is 0, because stepping back from the end would
        // leave the list.
        points.insert(points.end() - (points.empty() ? 0 : 1), point);
    }
    // Returns 1 once the plan runs from a start to a destination, the same condition
    // CalculateRoute needs.
    return points.size() >= 2 && points.front().role == FLAG_START && points.back().role == FLAG_DESTINATION ? 1
                                                                                                             : 0;
}
void CRoutePlan::UpdateRoutePoint(uint16_t index, const SELECTEDLOCATION&) { logged("UpdateRoutePoint " + std::to_string(index)); }
void CRoutePlan::ReverseRoute() { logged("ReverseRoute"); }
void CRoutePlan::ClearRoutePlan()
{
    logged("ClearRoutePlan");
    route_Release(route);
    points.clear();
}
void CRoutePlan::ReplaceRoute(const std::vector<SELECTEDLOCATION>& newPoints, ROUTERESULT* result)
{
    logged("ReplaceRoute " + std::to_string(newPoints.size()));
    points = newPoints;
    route_Release(route);
    // The plan takes over the arrays of the result. The result is emptied next, so that the caller
    // releasing it cannot free arrays the plan now owns.
    route = *result;
    *result = ROUTERESULT{};
}
void CRoutePlan::SaveRoutePoints() { logged("SaveRoutePoints"); }
void CRoutePlan::ReleaseCityNames() { logged("ReleaseCityNames"); }
// Result 1 does not prove that there is a route: an incomplete plan also returns 1, without a
// calculation and without a log line.
int32_t CRoutePlan::CalculateRoute()
{
    const bool complete =
        points.size() >= 2 && points.front().role == FLAG_START && points.back().role == FLAG_DESTINATION;
    if (!complete) {
        return 1;
    }
    logged("CalculateRoute");
    // Plays a user who cancels while the calculation runs. The flag set here is what
    // wm_RouteCancelCallback reports; the route is still produced when findRoute is set.
    if (state->cancelDuring) {
        wm_SetRouteCancelled(1);
    }
    if (!state->findRoute) {
        // A failed calculation also empties the plan, so callers meet a plan without points after
        // result 0.
        points.clear();
        return 0;
    }
    scriptedRoute(route, points.size());
    return 1;
}
// Fills the caller's result and leaves the plan's own points and route alone; ReplaceRoute is the
// step that takes such a result over. On failure the result is not touched.
int32_t CRoutePlan::CalculateRouteInto(const std::vector<SELECTEDLOCATION>& list, ROUTERESULT* result)
{
    logged("CalculateRouteInto " + std::to_string(list.size()));
    if (!state->rerouteFinds) {
        return 0;
    }
    scriptedRoute(*result, list.size());
    return 1;
}
int32_t CRoutePlan::RerouteToNextPoint(std::vector<SELECTEDLOCATION>& list, ROUTERESULT*)
{
    logged("RerouteToNextPoint " + std::to_string(list.size()));
    return 0;
}
void CRoutePlan::GetInstructionTexts(std::vector<MYSTRING>& texts) { texts.push_back("instructions"); }
int32_t CRoutePlan::GetInstructionChunk(std::vector<MYSTRING>&, int32_t first, int32_t* next)
{
    *next = first + 50;
    return 1;
}

// ---- Route deviator ----

CRouteDeviator::CRouteDeviator() = default;
CRouteDeviator::~CRouteDeviator() = default;
void CRouteDeviator::SetThemeName(const MYSTRING& theme) { logged("Deviator.SetThemeName " + theme); }
int32_t CRouteDeviator::SetRoute(const std::vector<ROUTEPOINT>& points, int32_t linkCount, int32_t*, int32_t*,
                                 int32_t*, int16_t, int16_t, POINT*, POINT*, uint8_t*, int32_t**, uint8_t*,
                                 int16_t maxInvalid, float minStitch, float maxDeviation)
{
    // The two distances are cut to whole numbers for the log, so 12.7 appears as 12.
    logged("Deviator.SetRoute " + std::to_string(points.size()) + " " + std::to_string(linkCount) + " " +
           std::to_string(maxInvalid) + " " + std::to_string(static_cast<int>(minStitch)) + " " +
           std::to_string(static_cast<int>(maxDeviation)));
    return 1;
}
void CRouteDeviator::OnRouteMatch(int32_t link, int32_t x, int32_t y)
{
    logged("Deviator.OnRouteMatch " + std::to_string(link) + " " + std::to_string(x) + " " + std::to_string(y));
}
int32_t CRouteDeviator::PassViaPoint()
{
    logged("Deviator.PassViaPoint");
    // Returns the number of vias skipped so far including this one, so the first call gives 1.
    return ++state->viasSkipped;
}
void CRouteDeviator::AddOffRouteSample(tagGPSSIGNAL sample)
{
    logged("Deviator.AddOffRouteSample " + std::to_string(sample.x) + " " + std::to_string(sample.y));
}
bool CRouteDeviator::CheckDeviation() { return state->offRoute; }
int32_t CRouteDeviator::BuildReroutePoints(std::vector<ROUTEPOINT>* points, bool* stitch)
{
    // Only result 1 supplies a plan: the vehicle at x = 5 as start and a destination at x = 9000.
    // Other results leave both outputs as they were.
    if (state->planResult == 1) {
        SELECTEDLOCATION vehicle;
        vehicle.role = FLAG_START;
        vehicle.x = 5;
        SELECTEDLOCATION destination;
        destination.role = FLAG_DESTINATION;
        destination.x = 9000;
        *points = {vehicle, destination};
        *stitch = state->stitch;
    }
    return state->planResult;
}

// ---- Simulator ----

int32_t CSimulator::PrepareRoute(const int32_t*, const int32_t*, int16_t linkCount, const tagVERTEX* const*,
                                 const int16_t*, const tagVERTEX* const*, const int16_t*, const char* path)
{
    logged("Simulator.PrepareRoute " + std::to_string(linkCount) + " " + path);
    // Preparing a route does not start it: NextPoint returns 0 until Start is called.
    m_bActive = false;
    return 1;
}
int32_t CSimulator::SetShapeProvider(SHAPECALLBACK callback)
{
    logged(std::string("Simulator.SetShapeProvider ") + (callback != nullptr ? "set" : "null"));
    return 1;
}
void CSimulator::Start()
{
    logged("Simulator.Start");
    m_bActive = true;
}
int32_t CSimulator::Stop()
{
    logged("Simulator.Stop");
    m_bActive = false;
    return 0;
}
// Returns 0 while inactive, 1 with a point, and 2 once the scripted points are used up. The
// simulator stays active after a 2 and keeps returning it until Stop is called.
int16_t CSimulator::NextPoint(tagGPSMATCHEDINFO* matched, GPSSIGNAL* signal)
{
    if (!m_bActive) {
        return 0;
    }
    if (state->simPoints == 0) {
        return 2;
    }
    // Counted down before use, so three scripted points give x = 102, 101, 100. The signal carries
    // the same x as its easting.
    --state->simPoints;
    matched->segmentId = 3;
    matched->x = 100 + state->simPoints;
    matched->y = 200;
    signal->easting = static_cast<float>(matched->x);
    return 1;
}

// ---- Trip summary, tooltip, object information, fix information ----

CTripSummary::CTripSummary() = default;
CTripSummary::~CTripSummary() = default;
int32_t CTripSummary::Update(GPSSIGNAL)
{
    logged("Trip.Update");
    return 1;
}
int32_t CTripSummary::TakeSnapshot(int32_t)
{
    logged("Trip.TakeSnapshot");
    return 1;
}
int32_t CTripSummary::Reset()
{
    logged("Trip.Reset");
    return 1;
}
void CTripSummary::BeginSimulation()
{
    logged("Trip.BeginSimulation");
    m_bSimulated = true;
}
void CTripSummary::SetRouteValue(int32_t value) { logged("Trip.SetRouteValue " + std::to_string(value)); }
int32_t CTripSummary::GetTotalDistance() const { return state->totalDistance; }
int32_t CTripSummary::GetRunTime() const { return state->runTime; }
int32_t CTripSummary::GetStopDuration() const { return state->stopDuration; }
// The speed travels as the bit pattern of a float inside an integer, not as a rounded number. A
// reader has to cast the bits back; a numeric conversion would give a meaningless value.
int32_t CTripSummary::GetCurrentSpeed() const { return std::bit_cast<int32_t>(state->currentSpeed); }
int32_t CTripSummary::GetCounter1() const { return 0; }
int32_t CTripSummary::GetCounter2() const { return 0; }
int32_t CTripSummary::GetCounter3() const { return 0; }
CToolTipInfo::CToolTipInfo() = default;
CToolTipInfo::~CToolTipInfo() = default;
int32_t CToolTipInfo::Fill(int32_t x, int32_t y, const std::vector<MYSTRING>& themes)
{
    logged("ToolTip.Fill " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(themes.size()));
    return state->tooltipFill;
}
CObjectInfo::CObjectInfo() = default;
CObjectInfo::~CObjectInfo() = default;
int32_t CObjectInfo::Fill(int32_t, int32_t) { return state->objectFill; }
void CGpsFixInfo::Clear() { logged("Fix.Clear"); }
int32_t CGpsFixInfo::Reset()
{
    logged("Fix.Reset");
    return 1;
}

// ---- Window layer, controller, trip log ----

int32_t wm_GetSetupMode() { return state->travelMode; }
int32_t wm_GetCurrentWindow() { return state->currentWindow; }
uint8_t wm_IsClockSet() { return state->clockSet; }
// Only the value 1 counts as cancelled; other values of the flag let the calculation go on.
int wm_RouteCancelCallback() { return state->cancelled == 1 ? 1 : 0; }
void wm_SetRouteCancelled(int16_t cancelled) { state->cancelled = cancelled; }

CNewRVXController::CNewRVXController() = default;
CNewRVXController::~CNewRVXController() = default;
CNewRVXController* GetController()
{
    static CNewRVXController controller;
    // One controller serves the whole test run, so the flags are rewritten from the script on each
    // call. A changed rerouteSwitch takes effect with the next call, and a flag set elsewhere is
    // overwritten then.
    for (bool& on : controller.GetAppVariables()->RouteRecalculationFlags) {
        on = state->rerouteSwitch;
    }
    return &controller;
}

// Points into the state's string, so it is valid only until the folder is changed or the fakes are
// reset.
const char* TRIPLOG_GetFolder() { return state->tripLogFolder.c_str(); }
int TRIPLOG_PurgeLogs() { return -1; }
void TRIPLOG_MakeFileName(char* out, const char*) { out[0] = '\0'; }
CTripLog::CTripLog(const char* path) { logged(std::string("CTripLog ") + path); }
CTripLog::~CTripLog() = default;
void CTripLog::AddPoint(const TRIPLOG_POINT& point, bool)
{
    // Counts changes of name between neighbouring points: A, A, B, C gives 2. The first point has
    // no predecessor and adds nothing. Points and count live in the shared state, so they carry on
    // over several CTripLog objects within a test.
    if (!state->tripPoints.empty() && std::string(state->tripPoints.back().name) != point.name) {
        ++state->tripLines;
    }
    state->tripPoints.push_back(point);
}
// The summary once points came; before, the output stays.
void CTripLog::GetSummary(TRIPLOG_SUMMARY& out) const
{
    if (!state->tripPoints.empty()) {
        out.recordCount = state->tripLines;
    }
}
void TRIPLOG_UpdateSummary(CTripLog*) { logged("TRIPLOG_UpdateSummary " + std::to_string(state->tripLines)); }
std::vector<int32_t>& CTripLog::GetRoadIds(std::vector<int32_t>& out) const { return out; }
RVX_MAP_VARIABLES::RVX_MAP_VARIABLES() = default;
RVX_MAP_VARIABLES::~RVX_MAP_VARIABLES() = default;
RVX_CAT_NAMES_VAIABLES::RVX_CAT_NAMES_VAIABLES() = default;
RVX_CAT_NAMES_VAIABLES::~RVX_CAT_NAMES_VAIABLES() = default;
// The palette of the presentation (no "Color" key is read here).
int palette_index_to_rgb565(int index) { return index; }
