// Calls up: what the 3D scene asks of the front end, which defines these
// (frontend/core/fe_3dscene.cpp); a program links both, and the terrain
// tests link definitions of their own. The front-end record itself,
// fe_GetFrontendDB and the chart engine's and port-services calls come
// through chart/chart_frontend.h and chart/chart_neighbours.h.
#pragma once

#include <cstdint>

// The settings page's chart presentation mode, display mode and light
// sectors, with which the signs choose the chart symbols.
int32_t fe_GetPresentationModeFromConstDB();
int32_t fe_GetDispModeFromConstDB();
int32_t fe_GetLightSectorsFromConstDB();
