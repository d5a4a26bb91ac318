// Temporary definition of what the map draw puts over the themes, until the
// engine's schematic junction drawing replaces it: nothing is drawn.
#include "road/render/CMapDisplayEngine.h"

// Temporary: no schematic junction is drawn.
void CMapDisplayEngine::DrawSchJunInfo(GrContext*) {}
