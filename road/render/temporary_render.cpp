// Temporary definitions of what the map draw puts over the themes and of the
// route style, until the engine's routes-and-overlays work replaces them:
// the route objects, the schematic junction view, favourites, overlay sets,
// entities on top, the navigator's route of the default route object and
// the route style a presentation switch reads (replaced by the route,
// schematic junction, favourite and overlay drawing and the route style
// reader). Nothing of these is drawn or read until then.
#include "road/render/CMapDisplayEngine.h"

// Temporary: no route object is drawn.
void CMapDisplayEngine::DrawRoutes(GrContext*) {}
void CMapDisplayEngine::DrawSchJunInfo(GrContext*) {}
void CMapDisplayEngine::DrawFavourites(GrContext*, std::vector<POINT>*, std::vector<POINT>*) {}
void CMapDisplayEngine::DrawOverlayObjects(GrContext*) {}
void CMapDisplayEngine::DrawEntitiesOnTop(GrContext*) {}
int32_t CMapRouteLayer::DrawNavigatorRoute(GrContext*, CMapDisplayEngine*, int32_t) { return 0; }
// Temporary: no route object exists before the route flags are built, so
// there is no route style to give.
void CMapDisplayEngine::ReadRouteStyle() {}
