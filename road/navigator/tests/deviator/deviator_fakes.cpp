// The route deviator's neighbours as its tests and benchmark define them.
// The data utility's link ends, tooltip, route points and route-start
// record are stood in for because the tests' networks are generated
// segment lists, not road maps; its small utilities (find_long_in_array,
// OffsetPointByBearing) are the real ones, with the calls up of their
// module defined here.
#include "road/navigator/tests/deviator/deviator_test_support.h"

#include "road/datamodel/ObjectInfo.h"
#include "road/datamodel/ObjectNames.h"
#include "road/datamodel/PositionNames.h"
#include "road/datamodel/datamodel_neighbours.h"
#include "road/gui/wm_windows.h"
#include "road/router/RouterLib.h"
#include "road/userdata/CUserDataManager.h"

#include <algorithm>
#include <bit>
#include <memory>

namespace {

// Held by pointer so that dev_ResetCalls can swap in a whole new record. A reference taken from
// dev_Calls() before a reset dangles afterwards, so fetch it again.
std::unique_ptr<DeviatorCalls> calls = std::make_unique<DeviatorCalls>();
TestWin win41;

bool sameVertex(const networkgen::Vertex& a, const networkgen::Vertex& b) { return a == b; }

tagVERTEX vertexOf(const networkgen::Vertex& v) { return tagVERTEX{v.x, v.y}; }

} // namespace

DeviatorCalls& dev_Calls() { return *calls; }

void dev_ResetCalls()
{
    // A new record brings back the defaults in one step: counters at 0, no road, a router that
    // succeeds and a null network. With a null network GetCommonPoint finds nothing, so a test
    // that resets by itself has to set the network again.
    calls = std::make_unique<DeviatorCalls>();
    win41.SetShown(false);
    wm_Win41QuestionOpen = 0;
}

TestWin& dev_Win41() { return win41; }

// The bits are carried over, not the value: 50.0f becomes 0x42480000, not 50.
int32_t dev_Speed(float kmh) { return std::bit_cast<int32_t>(kmh); }

tagGPSSIGNAL dev_Sample(int32_t x, int32_t y, int32_t heading, float kmh)
{
    return tagGPSSIGNAL{x, y, heading, 0, dev_Speed(kmh)};
}

// ---- The data utility ----

int32_t GetCommonPoint(const MYSTRING& theme, int32_t firstId, int32_t secondId, tagVERTEX* common, tagVERTEX* far)
{
    // Counted before the checks, so lookups that fail show up in the record too.
    ++calls->commonPointCalls;
    const networkgen::Segment* a = calls->network != nullptr ? calls->network->Find(firstId) : nullptr;
    const networkgen::Segment* b = calls->network != nullptr ? calls->network->Find(secondId) : nullptr;
    // On an unknown id or an empty theme the two output vertices stay unwritten; the caller must
    // look at the result first.
    if (theme.empty() || a == nullptr || b == nullptr || a->vertices.empty() || b->vertices.empty()) {
        return 0;
    }
    const auto isEndOfB = [&](const networkgen::Vertex& v) {
        return sameVertex(v, b->vertices.front()) || sameVertex(v, b->vertices.back());
    };
    // The far point belongs to the first link, so the order of the ids matters. For link 1 from
    // (0, 0) to (1000, 0) and link 2 from (1000, 0) to (2000, 0), ids (1, 2) give common (1000, 0)
    // and far (0, 0), while (2, 1) give far (2000, 0). If both ends are shared, the front vertex
    // is taken as common.
    if (isEndOfB(a->vertices.front())) {
        *common = vertexOf(a->vertices.front());
        *far = vertexOf(a->vertices.back());
        return 1;
    }
    if (isEndOfB(a->vertices.back())) {
        *common = vertexOf(a->vertices.back());
        *far = vertexOf(a->vertices.front());
        return 1;
    }
    return 0;
}

int32_t BuildObjectTooltip(const MYSTRING& theme, int32_t x, int32_t y, int32_t radius, int32_t* id, MYSTRING* name)
{
    // Recorded before the checks, so a test sees the position and radius of a lookup that finds no
    // road.
    calls->tooltips.push_back(TooltipCall{theme, x, y, radius});
    if (!calls->road || radius <= 0 || theme.empty()) {
        return 0;
    }
    *id = calls->road->first;
    *name = calls->road->second;
    return 1;
}

int32_t MakeRoutePoints(const std::vector<tagVERTEX>& positions, std::vector<ROUTEPOINT>* route)
{
    for (size_t i = 0; i < positions.size(); ++i) {
        ROUTEPOINT point;
        point.x = positions[i].x;
        point.y = positions[i].y;
        // The first test wins, so a single position becomes a start and not a destination. Three
        // positions give start, via, destination.
        point.role = i == 0 ? FLAG_START : i + 1 == positions.size() ? FLAG_DESTINATION : FLAG_VIA;
        route->push_back(point);
    }
    return positions.empty() ? 0 : 1;
}

void StoreRouteEndInfo(int32_t x, int32_t y, enumFLAGTYPE role) { calls->routeEnds.push_back({x, y, role}); }

// The calls up of the data utility's small utilities' module.
int16_t userdata_ApplySetupToRouter(int32_t) { return 0; }
bool wm_Win26IsPending() { return false; }
int32_t wm_Win26GetList() { return 0; }
uint32_t wm_Win26Close() { return 0x80000000u; }
uint32_t wm_GotoMenuClose() { return 0x80000000u; }

// ---- The user data ----

CUserDataManager* GetUserDataManager()
{
    // One manager serves the whole process; what varies between tests is kept in the call record,
    // which the reset replaces.
    static CUserDataManager manager;
    return &manager;
}

int16_t CRouteStorage::LoadCurrentRoute(std::vector<tagVERTEX>* positions)
{
    // Counted even when the read is scripted to fail, so a test can tell a failed load from one
    // that was not tried.
    ++calls->storedRouteLoads;
    if (!calls->storedRouteReads) {
        return 0;
    }
    // Appends, so positions the caller already holds stay in front.
    positions->insert(positions->end(), calls->storedRoute.begin(), calls->storedRoute.end());
    return 1;
}

// ---- Window 41 ----

uint8_t wm_Win41QuestionOpen = 0;

CWin* wm_WindowObject(enumWINOBJECT which)
{
    static CWin others[WINOBJ_COUNT];
    // Window 41 gets its own object, so that tests can compare its address and set its shown flag.
    // A value out of range falls back to slot 0 instead of indexing past the array.
    return which == WINOBJ_WIN41 ? &win41 : &others[which >= 0 && which < WINOBJ_COUNT ? which : 0];
}

uint32_t wm_Win41Open(CWin* window, int32_t number)
{
    calls->win41Windows.push_back(window);
    calls->win41Numbers.push_back(number);
    // Opening raises the question flag but leaves the shown flag alone; a test that needs the
    // window visible calls SetShown itself.
    wm_Win41QuestionOpen = 1;
    return 0x80000000u;
}

// ---- The router ----

int16_t ROUTERLIB_CalculateRoute(int32_t, const POINT* points, int32_t count, int32_t* length, int32_t* time,
                                 int32_t*, int32_t* linkCount, int16_t, int16_t* startCount, int16_t* endCount,
                                 int16_t heading, int32_t)
{
    // The points are copied, so the record stays readable after the caller's array is gone.
    calls->routedPoints.emplace_back(points, points + count);
    calls->routedHeadings.push_back(heading);
    *linkCount = 0;
    *startCount = 0;
    *endCount = 0;
    const RouterScript& r = calls->router;
    // The three counts are already 0 here, so a scripted failure leaves them at 0 and does not
    // touch length and time.
    if (r.calculateResult != 1) {
        return r.calculateResult;
    }
    *length = r.length;
    *time = r.time;
    *linkCount = r.linkCount;
    *startCount = static_cast<int16_t>(r.startPoints.size());
    *endCount = static_cast<int16_t>(r.endPoints.size());
    return 1;
}

int16_t ROUTERLIB_GetRouteResult(int32_t, int32_t* links, int32_t* lengths, int32_t* times, POINT* startShape,
                                 POINT* endShape, uint8_t* kinds, int32_t** successorLinks, uint8_t* successorCounts)
{
    ++calls->routeResultCalls;
    const RouterScript& r = calls->router;
    if (r.resultResult != 1) {
        return r.resultResult;
    }
    // The caller's arrays need room for the link count that the calculation handed out, as nothing
    // here checks their size.
    for (int32_t i = 0; i < r.linkCount; ++i) {
        links[i] = 900 + i;
        lengths[i] = 10 + i;
        times[i] = 20 + i;
        kinds[i] = static_cast<uint8_t>(i);
        successorCounts[i] = static_cast<uint8_t>(i + 1);
        // Link 2 gets the three values 2, 3, 4. The bound of 20 limits the writes per link however
        // long the scripted route is.
        for (int32_t k = 0; k <= i && k < 20; ++k) {
            successorLinks[i][k] = i + k;
        }
    }
    std::copy(r.startPoints.begin(), r.startPoints.end(), startShape);
    std::copy(r.endPoints.begin(), r.endPoints.end(), endShape);
    return 1;
}
