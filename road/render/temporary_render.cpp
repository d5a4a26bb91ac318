// Temporary definitions of what the map draw puts over the themes, until
// the engine's vehicle-and-overlay and routes-and-overlays work replaces
// them: the vehicle symbol and the refresh with the vehicle or cursor over
// the picture (replaced by the vehicle symbol and overlay drawing), the
// route objects, the schematic junction view, favourites, overlay sets,
// entities on top and the navigator's route of the default route object
// (replaced by the route, schematic junction, favourite and overlay
// drawing). Their lists stay empty until then.
#include "road/render/CMapDisplayEngine.h"

#include "road/render/render_neighbours.h"
#include "ui/win_types.h"

namespace {

constexpr uint32_t kSuccess = 0x80000000u;

} // namespace

// Temporary: draws no vehicle.
uint32_t CMapDisplayEngine::DrawVehicle(GrContext*, int32_t, int32_t, int32_t, int32_t, uint8_t) { return kSuccess; }

// Temporary: shows the picture as it is, without the vehicle or cursor.
int32_t CMapDisplayEngine::RefreshWithOverlay(GrContext*, int32_t, POINT)
{
    int32_t shown = 1;
    int32_t hidden = 0;
    map_window_event(WEV_SetRefreshMode, &shown);
    map_window_event(WEV_Refresh, &shown);
    return static_cast<int32_t>(map_window_event(WEV_SetRefreshMode, &hidden));
}

// Temporary: no route object is drawn.
void CMapDisplayEngine::DrawRoutes(GrContext*) {}
void CMapDisplayEngine::DrawSchJunInfo(GrContext*) {}
void CMapDisplayEngine::DrawFavourites(GrContext*, std::vector<POINT>*, std::vector<POINT>*) {}
void CMapDisplayEngine::DrawOverlayObjects(GrContext*) {}
void CMapDisplayEngine::DrawEntitiesOnTop(GrContext*) {}
int32_t CMapRouteLayer::DrawNavigatorRoute(GrContext*, CMapDisplayEngine*, int32_t) { return 0; }
