// Test definitions of what the chart overlay icons call up: the front end's
// view conversions on the family-0 map context, its station lists, colours
// and recolouring, the search-result blinking, and the port database's closest ports, names and positions of
// drawNeighbours.ports (chart/tests/drch_neighbours.h). They record what
// they were asked ("ports FILTER", "blink", "tide CODE", "current CODE",
// "recolour NEW OLD", "expand COLOUR") in the chart view's record of calls
// (cdtNeighbours.calls, chart/tests/cdt_neighbours.h), which also holds the
// redraw status; the ship and cursor around a stage are the chart view's.
#pragma once

#include "chart/chart_neighbours.h"
#include "chart/dam_icons.h"
#include "chart/tests/drch_neighbours.h"

#include <string>
#include <vector>

struct OverlayNeighbours {
    int32_t speedUnit = 1;
    uint32_t portServiceColour = 0x0010;
    int32_t colourIndex = 4;              // what fe_GetColorIndex answers
    // A fatal read status of the port database for the port of this code.
    int32_t failingPort = -1;
    KtxStatus readFailure = KTX_SUCCESS;
    // What fe_IsInsideCurrentView answers when not KTX_SUCCESS.
    KtxStatus viewFailure = KTX_SUCCESS;
    DaBitmap tideIcon{DAM_TABLE_STATION, 0, 1, 1};
    DaBitmap currentIcon{DAM_TABLE_STATION, 1, 1, 1};
};
extern OverlayNeighbours overlayNeighbours;
