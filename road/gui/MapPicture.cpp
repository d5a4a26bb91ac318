// The map view's picture: the 512 x 512 raster of the map window that the
// start-up builds, and the focus on the window's chart area that drawing
// into it needs.
#include "road/core/app/road_startup.h"
#include "road/render/render_neighbours.h"
#include "ui/wn_api.h"

GrContext* map_picture_context() { return &g_MapRasterGC; }

KtxStatus map_window_focus() { return WN_SetFocus(&g_MapWindow, WFR_FOCUS_WIDGET, WK_CHART_AREA, 0); }
