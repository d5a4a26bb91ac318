// Temporary definitions of what the map draw puts over the themes, until the
// engine's routes-and-overlays work replaces them:
// the route objects, the schematic junction view and the navigator's route
// of the default route object (replaced by the route and schematic junction
// drawing). Nothing of these is drawn or read until then.
#include "road/render/CMapDisplayEngine.h"

// Temporary: no route object is drawn.
void CMapDisplayEngine::DrawRoutes(GrContext*) {}
void CMapDisplayEngine::DrawSchJunInfo(GrContext*) {}
int32_t CMapRouteLayer::DrawNavigatorRoute(GrContext*, CMapDisplayEngine*, int32_t) { return 0; }
