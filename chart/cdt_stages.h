// The redraw stages of the chart view's draw-all, as the edition numbers
// them: each stage sets the redraw status to its number, and every module
// that waits for a stage (ship cursor, north arrow, coordinate windows,
// cursor moves, object keys, route, markers, track) tests these numbers.
#pragma once

#include <cstdint>

struct CdtRedrawStages {
    int32_t ports;           // the (first) port stage
    int32_t tides;           // the tide list kept or emptied
    int32_t currents;        // the current list kept or emptied
    int32_t northArrow;      // north arrow, ship and cursor, coordinate windows
    int32_t route;           // route or temporary route, editing connections
    int32_t markers;
    int32_t track;
    int32_t northArrowAbove; // the north arrow is placed and cancelled only above this status
    int32_t keysAbove;       // keys reach the object boxes of a pending redraw only above this status
};

// The edition's numbers (link-time choice: cdt_stages.cpp holds the ski
// and hiking set).
extern const CdtRedrawStages cdt_Stages;
