// Calls up: what the 3D scene asks of the front end, which defines these
// (frontend/core/fe_3dscene.cpp); a program links both, and the terrain
// tests link definitions of their own. The front-end record itself,
// fe_GetFrontendDB and the chart engine's and port-services calls come
// through chart/chart_frontend.h and chart/chart_neighbours.h.
#pragma once

#include "platform/ktx_queue.h"
#include "platform/ktx_status.h"

#include <cstdint>

// The settings page's chart presentation mode, display mode and light
// sectors, with which the signs choose the chart symbols.
int32_t fe_GetPresentationModeFromConstDB();
int32_t fe_GetDispModeFromConstDB();
int32_t fe_GetLightSectorsFromConstDB();

// The settings page's depth unit (1 metres, 2 feet, 3 fathoms) and safety
// depth (a byte in that unit), from which the depth contour map is built.
int32_t fe_GetDepthUnitFromConstDB();
int32_t fe_GetSafetyDepthFromConstDB();

// The front end's coding of a message the view's loop received (the
// default event callback hands every message but a key to it).
struct FrontEndDBase;
KtxStatus fe_EventCoding(int source, KtxFeqBuffer* message, FrontEndDBase* db, int32_t suspended);
