// The engine's numbered route objects: flags, road ids, clearing, the route
// style of the settings and the schematic junctions.
#include "road/core/CIniFile.h"
#include "road/render/CMapDisplayEngine.h"

#include <cstdio>

CMapRouteLayer* CMapDisplayEngine::RouteObject(uint8_t routeId) const
{
    // Route numbers start at 1, so number 1 is index 0 and 0 means no route. The callers rely on
    // null for an unknown number.
    if (routeId == 0 || routeId > m_vecRouteObjects.size()) {
        return nullptr;
    }
    return m_vecRouteObjects[routeId - 1u].get();
}

// With *routeId 0 a new route is made and its number written back; otherwise the flag goes to the
// existing route.
int32_t CMapDisplayEngine::SetRouteFlags(GrContext* gc, uint8_t kind, const POINT* position, uint8_t* routeId)
{
    if (!routeId) {
        return 0;
    }
    int32_t answer = 0;
    if (*routeId == 0) {
        auto route = std::make_unique<CMapRouteLayer>(m_strDefaultRoutingTheme, this);
        answer = route->SetFlag(kind, position);
        // The route is kept and numbered even when SetFlag gave 0. It has to be in the list before
        // ReadRouteStyle, which sets the style of the routes it finds there.
        m_vecRouteObjects.push_back(std::move(route));
        *routeId = static_cast<uint8_t>(m_vecRouteObjects.size());
        ReadRouteStyle();
    } else if (CMapRouteLayer* route = RouteObject(*routeId)) {
        answer = route->SetFlag(kind, position);
    }
    // Reached for an unknown number too: the routes are redrawn and the answer is 0.
    DrawRoutes(gc);
    return answer != 0 ? 1 : 0;
}

int32_t CMapDisplayEngine::HighlightRoute(GrContext*, uint8_t routeId, int32_t count, const int32_t* ids)
{
    CMapRouteLayer* route = RouteObject(routeId);
    return route && route->SetRouteIds(count, ids) != 0 ? 1 : 0;
}

int32_t CMapDisplayEngine::RemoveRouteFlag(uint8_t routeId, uint8_t kind)
{
    CMapRouteLayer* route = RouteObject(routeId);
    return route && route->RemoveFlag(kind) != 0 ? 1 : 0;
}

int32_t CMapDisplayEngine::ClearRoute(uint8_t routeId)
{
    CMapRouteLayer* route = RouteObject(routeId);
    if (!route) {
        return 0;
    }
    const int32_t answer = route->Clear();
    // Later routes move down by one: after clearing 2 of 3, the former route 3 answers to number
    // 2, so numbers held by callers must be adjusted. The erase destroys the object, so Clear has
    // to run first, and the route goes whatever Clear answered.
    m_vecRouteObjects.erase(m_vecRouteObjects.begin() + (routeId - 1));
    return answer != 0 ? 1 : 0;
}

int32_t CMapDisplayEngine::ClearAllRoutes()
{
    DeleteRouteObjects();
    return 1;
}

namespace {

// The value of the key in [Route], scanned with the format into *value,
// which keeps what it holds when the key is missing or no number.
template <typename T>
void scanRouteKey(const CIniFile& settings, const std::string& key, const char* format, T* value)
{
    // The compiler cannot check the format against T here, so each caller must pair %d with int
    // and %ld with long.
    std::string text;
    settings.GetValue("Route", key, &text);
    std::sscanf(text.c_str(), format, value);
}

} // namespace

void CMapDisplayEngine::ReadRouteStyle()
{
    if (!m_pSettings) {
        return;
    }
    // The prefix applies to the two colour keys only, as in -NightShortestColour; arrow scale and
    // thickness are shared by day and night. A changed night flag reaches the routes when this
    // runs again.
    const std::string night = m_ViewSettings.m_nNight ? "-Night" : "";
    for (auto& route : m_vecRouteObjects) {
        if (!route) {
            continue;
        }
        int colour = 0;
        scanRouteKey(*m_pSettings, night + "ShortestColour", "%d", &colour);
        route->m_sColour = static_cast<int16_t>(colour);
        // Stays 4000 when the key gives no number. CMapRouteLayer draws direction arrows only at
        // scales below this value.
        long arrowScale = 4000;
        scanRouteKey(*m_pSettings, "RouteArrowScale", "%ld", &arrowScale);
        route->m_lArrowScale = static_cast<int32_t>(arrowScale);
        int arrowColour = 0;
        scanRouteKey(*m_pSettings, night + "RouteArrowColor", "%d", &arrowColour);
        route->m_nArrowColour = arrowColour;
        int thickness = 0;
        scanRouteKey(*m_pSettings, "ShortestThickness", "%d", &thickness);
        route->m_sThickness = static_cast<int16_t>(thickness);
    }
}

int32_t CMapDisplayEngine::SetSchJunInfo(const std::vector<SCHJUNINFO>* junctions)
{
    // Emptied before the test, so a null argument clears the old junctions although the answer is
    // 0.
    m_vecSchJunInfo.clear();
    if (!junctions) {
        return 0;
    }
    m_vecSchJunInfo = *junctions;
    return 1;
}
