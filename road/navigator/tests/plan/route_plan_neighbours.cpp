// The calls the navigator's tests define: the answers come from
// nav_Calls() and every call is recorded there. The stored route is the
// data utility's SaveCurrentModeRoute, defined here so that its module and
// the calls up it brings stay out of this binary.
#include "road/advice/ADVICEGEN.h"
#include "road/core/RVX_MAP_VARIABLES.h"
#include "road/datamodel/DataUtilities.h"
#include "road/datamodel/PositionNames.h"
#include "road/gui/wm_windows.h"
#include "road/navigator/CRoutePlan.h"
#include "road/render/MAPDE.h"
#include "road/datamodel/datamodel_neighbours.h"
#include "road/navigator/tests/plan/route_plan_test_support.h"
#include "road/router/RouterLib.h"

#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<NavigatorCalls> calls = std::make_unique<NavigatorCalls>();

// The script's records of the last window asked.
std::vector<ROUTESECTION> pending;

} // namespace

NavigatorCalls& nav_Calls() { return *calls; }

void nav_ResetCalls()
{
    calls = std::make_unique<NavigatorCalls>();
    pending.clear();
}

ROUTESECTION nav_Section(uint16_t first, int16_t last, uint16_t sectionLinks, const char* name)
{
    ROUTESECTION s;
    s.firstLinkIndex = first;
    s.lastLinkIndex = last;
    s.sectionLinkCount = sectionLinks;
    s.roadName.Set(name);
    s.signpostText.Set("");
    s.roadNumber.Set("");
    return s;
}

// ---- The turn-instruction generator ----

int32_t ADVICEGEN_GetStaticInstructions(const ROUTESECTION* records, int16_t* count, std::vector<MYSTRING>* list)
{
    ++calls->generatorCalls;
    if (calls->generatorFails) {
        return 0;
    }
    for (int16_t i = 0; records != nullptr && i < *count; ++i) {
        const ROUTESECTION& r = records[i];
        calls->generated.emplace_back(r.firstLinkIndex, r.lastLinkIndex);
        const bool blank = r.roadName.c_str() != nullptr && MYSTRING(r.roadName.c_str()) == "blank";
        list->push_back(blank ? "    "
                              : "  <" + std::to_string(r.firstLinkIndex) + "-" + std::to_string(r.lastLinkIndex) +
                                    ">  ");
    }
    return 1;
}

// ---- The router's way descriptions ----

int16_t ROUTERLIB_BuildWayDescription(int32_t, int16_t linkCount, int32_t*, int32_t*, int32_t*, uint8_t*, int32_t**,
                                      uint8_t*, uint8_t*, uint8_t**)
{
    ++calls->builds;
    calls->builtLinkCount = linkCount;
    return 1;
}

int16_t ROUTERLIB_GetWayDescCount(int32_t, int16_t first, int16_t last, int16_t* reached, int16_t* count)
{
    calls->windows.emplace_back(first, last);
    pending.clear();
    for (const ROUTESECTION& r : calls->script) {
        if (r.firstLinkIndex >= first && r.lastLinkIndex <= last) {
            pending.push_back(r);
        }
    }
    *count = static_cast<int16_t>(pending.size() + 1);
    *reached = static_cast<int16_t>(pending.empty() ? last + 1 : pending.back().lastLinkIndex + 1);
    return 1;
}

int16_t ROUTERLIB_GetWayDescriptions(int32_t, ROUTESECTION* records, int16_t* count)
{
    ++calls->requests;
    if (calls->requests == calls->failRequest || records == nullptr) {
        return 0;
    }
    for (size_t i = 0; i < pending.size(); ++i) {
        records[i] = pending[i];
    }
    *count = static_cast<int16_t>(pending.size());
    return 1;
}

int16_t ROUTERLIB_ResetWayDescription(int32_t)
{
    ++calls->resets;
    return 1;
}

// ---- The data utility: the stored route and the language of the texts ----

int32_t SaveCurrentModeRoute(const std::vector<ROUTEPOINT>& route)
{
    calls->savedRoutes.push_back(route);
    return calls->saveRouteResult;
}

void wm_GetLanguageCode(char* buffer, int32_t size) { std::snprintf(buffer, static_cast<size_t>(size), "%s", "EN"); }

// ---- The loading thread's window-layer and setup calls ----

int32_t wm_RouteProgressCallback(int32_t, int32_t, int32_t, int32_t) { return 1; }
int wm_RouteCancelCallback() { return 0; }
void wm_SetRouteCancelled(int16_t) {}
uint32_t wm_ApplyTravelMode(int32_t)
{
    ++calls->travelModeApplied;
    return 0x80000000u;
}
int16_t ApplySetupInfo(int32_t routerHandle)
{
    calls->setupHandles.push_back(routerHandle);
    return 1;
}
uint8_t MAPDE_IsLayerEnabled(const MYSTRING&, int32_t) { return 1; }

// ---- The data utility's calls up that the router callbacks reach ----

RVX_MAP_VARIABLES* controller_GetMapVariables()
{
    static RVX_MAP_VARIABLES variables;
    return &variables;
}
int32_t controller_getRoadNetworkID() { return g_routerHandle; }
int32_t wm_GetSetupMode() { return 3; }
