// The full-screen information pages of the view list: the trip data page
// (distance covered, travel time, average and maximum speed) and the route
// information page (start, destination, route type, length and time). Each
// is a toolkit window created once at start-up (wm_TripSummaryPanelCreate,
// wm_RouteInfoPanelCreate in wm_windows.h) and opened and closed by its
// view. Results are toolkit result codes (0x80000000 success). GUI thread
// only.
#pragma once

#include "ui/win_types.h"

#include <cstdint>
#include <string>
#include <vector>

// ---- The trip data page ----
// The text areas, in this order.
enum : int32_t { TRIP_AREA_DISTANCE = 0, TRIP_AREA_TIME = 1, TRIP_AREA_AVERAGE = 2, TRIP_AREA_MAXIMUM = 3 };
// 0 opens (emptying the keyboard queue), 1 closes; other values do nothing.
uint32_t wm_TripSummaryPanelShow(int32_t hide);
uint32_t wm_TripSummaryPanelClear();
// An empty text leaves the area; a speed area shows at most five
// characters and loses its decimal from three whole digits on.
uint32_t wm_TripSummaryPanelValue(int32_t area, const char* text);
// The unit's language text (codes 0-5) to the right of the value.
uint32_t wm_TripSummaryPanelUnit(int32_t area, int32_t unit);
uint32_t wm_TripSummaryPanelUpdate(const char* distance, int16_t distanceUnit, const char* time, const char* average,
                                   int16_t averageUnit, const char* maximum, int16_t maximumUnit);
extern WD TripSummaryPanelWD;
extern uint8_t TripSummaryPanelShown;

// ---- The route information page ----
// 0 shows and draws the page, 1 hides it.
uint32_t wm_RouteInfoPanelShowHide(int32_t hide);
// Copies the route information view's texts and draws them.
uint32_t wm_RouteInfoPanelDraw();
// The start and destination lines, the distance with its unit code (0-3),
// the time and the route type (1 shortest, 2 quickest).
uint32_t wm_RouteInfoPanelDrawTexts(std::vector<std::string> startLines, std::vector<std::string> destLines,
                                    const char* distance, int16_t distanceUnit, const char* time, int16_t routeType);
// The unit's language text in the distance box; other codes print nothing.
uint32_t wm_RouteInfoUnitText(int16_t unit);
extern WD RouteInfoPanelWD;
extern bool RouteInfoPanelShown;
