// The route guidance panels: the full-screen next-instruction page of the
// voice guidance, the junction panel at the bottom of the map screen and the
// route summary shown after a calculation. Each is a toolkit window created
// once at start-up; the views compute the texts and codes and hand them
// over. Results are toolkit result codes (0x80000000 success). GUI thread
// only, except the route summary's timer thread.
#pragma once

#include <cstdint>

// ---- The next-instruction page ----
uint32_t wm_SafePanelCreate();
// Clears the icon and every text area.
uint32_t wm_SafePanelClear();
// 0 opens (cleared), 1 closes; other values do nothing.
uint32_t wm_SafePanelShow(int32_t hide);
uint32_t wm_SafePanelUpdate(const char* road, const char* nextDistance, int16_t nextUnit, const char* nextRoad,
                            const char* destination, const char* arrival, const char* remainingDistance,
                            int16_t remainingUnit, const char* remainingTime);
// Nothing while the page is closed.
uint32_t wm_SafePanelSetIcon(int32_t code);

// ---- The junction panel ----
uint32_t wm_SchematicPanelCreate();
uint32_t wm_SchematicPanelShow(int32_t hide);
uint32_t wm_SchematicPanelUpdate(const char* road, const char* nextDistance, int16_t nextUnit, const char* arrival,
                                 const char* remainingDistance, int16_t remainingUnit);
uint32_t wm_SchematicPanelSetIcon(int32_t code);
void wm_SchematicPanelSetPos(int32_t x, int32_t y);
void wm_SchematicPanelGetPos(int32_t* x, int32_t* y);

// ---- The route summary ----
uint32_t wm_PathPanelCreate();
// Opening starts the timer thread that posts {2, 401} after the delay the
// last update stored.
uint32_t wm_PathPanelShow(int32_t hide);
uint32_t wm_PathPanelUpdate(const char* start, const char* destination, const char* distance, int16_t unit,
                            const char* time, int32_t delay, int16_t routeType);
// The timer thread: the argument is the delay in seconds.
void* wm_PathPanelTimer(void* argument);
uint32_t wm_PathPanelUnitLabel(int32_t label, int32_t unit);
void wm_PathPanelSetPos(int32_t x, int32_t y);
void wm_PathPanelGetPos(int32_t* x, int32_t* y);
