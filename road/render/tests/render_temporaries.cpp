#include "road/render/tests/render_temporaries.h"

#include "road/render/CMapDisplayEngine.h"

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

void render_Traced(const std::string& call, GrContext* gc)
{
    render_Trace().push_back(call);
    if (render_TraceHook()) {
        render_TraceHook()(call, gc);
    }
}

void CMapDisplayEngine::DrawRoutes(GrContext* gc) { render_Traced("routes", gc); }
void CMapDisplayEngine::DrawSchJunInfo(GrContext* gc) { render_Traced("schematic", gc); }
void CMapDisplayEngine::DrawFavourites(GrContext* gc, std::vector<POINT>*, std::vector<POINT>*)
{
    render_Traced("favourites", gc);
}
void CMapDisplayEngine::DrawOverlayObjects(GrContext* gc) { render_Traced("overlays", gc); }
void CMapDisplayEngine::DrawEntitiesOnTop(GrContext* gc) { render_Traced("entities", gc); }
int32_t CMapRouteLayer::DrawNavigatorRoute(GrContext* gc, CMapDisplayEngine*, int32_t)
{
    render_Traced("navigator route", gc);
    return 0;
}
