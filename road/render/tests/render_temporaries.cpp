#include "road/render/tests/render_temporaries.h"

#include "road/render/CMapDisplayEngine.h"
#include "road/render/render_neighbours.h"
#include "ui/win_types.h"

std::vector<std::string>& render_Trace()
{
    static std::vector<std::string> trace;
    return trace;
}

std::function<void(const std::string&, GrContext*)>& render_TraceHook()
{
    static std::function<void(const std::string&, GrContext*)> hook;
    return hook;
}

namespace {

void traced(const std::string& call, GrContext* gc)
{
    render_Trace().push_back(call);
    if (render_TraceHook()) {
        render_TraceHook()(call, gc);
    }
}

} // namespace

uint32_t CMapDisplayEngine::DrawVehicle(GrContext* gc, int32_t, int32_t, int32_t, int32_t, uint8_t)
{
    traced("vehicle", gc);
    return KTX_SUCCESS;
}

int32_t CMapDisplayEngine::RefreshWithOverlay(GrContext* gc, int32_t, POINT)
{
    traced("refresh", gc);
    int32_t shown = 1;
    int32_t hidden = 0;
    map_window_event(WEV_SetRefreshMode, &shown);
    map_window_event(WEV_Refresh, &shown);
    return static_cast<int32_t>(map_window_event(WEV_SetRefreshMode, &hidden));
}

void CMapDisplayEngine::DrawRoutes(GrContext* gc) { traced("routes", gc); }
void CMapDisplayEngine::DrawSchJunInfo(GrContext* gc) { traced("schematic", gc); }
void CMapDisplayEngine::DrawFavourites(GrContext* gc, std::vector<POINT>*, std::vector<POINT>*)
{
    traced("favourites", gc);
}
void CMapDisplayEngine::DrawOverlayObjects(GrContext* gc) { traced("overlays", gc); }
void CMapDisplayEngine::DrawEntitiesOnTop(GrContext* gc) { traced("entities", gc); }
int32_t CMapRouteLayer::DrawNavigatorRoute(GrContext* gc, CMapDisplayEngine*, int32_t)
{
    traced("navigator route", gc);
    return 0;
}
