// The panels of the map view's sub-views: the no-destination panel, the
// nearest-POI panel and the tooltip. Results are toolkit result codes
// (0x80000000 success, a fatal code ends the operation). Positions are the
// lower-left corner on the screen, y counted from the bottom.
#pragma once

#include <cstdint>
#include <string>

// ---- No-destination panel ----
// 0 opens the panel (its layout chosen by the travel mode at each opening),
// 1 closes it; other values do nothing.
uint32_t wm_NavNoDestPanelShow(int32_t hide);
// Writes road, speed, time and direction or altitude into the open panel.
uint32_t wm_NavNoDestPanelUpdate(const char* road, const char* speed, int16_t unitCode, const char* time);
// The compass direction of travel ("N" … "NW", "UN" for no direction) into
// the buffer of at least 3 characters.
uint32_t wm_NavNoDestDirectionText(char* text);
void wm_NavNoDestPanelSetPos(int32_t x, int32_t y);
void wm_NavNoDestPanelGetPos(int32_t* x, int32_t* y);
// Whether the panel is open.
bool wm_NavNoDestPanelIsShown();

// ---- Nearest-POI panel (created at start-up: wm_NearPoiPanelCreate) ----
// 0 opens, 1 closes; other values do nothing.
uint32_t wm_NearPoiPanelShow(int32_t hide);
// The POI's texts and its distance (map units, metres) in the unit system
// (0 metric, 1 imperial).
uint32_t wm_NearPoiPanelUpdate(const char* first, const char* second, float distance, int32_t units);
// The text of a distance unit code (0 km, 1 Mi, 2 m, 3 yd) into the buffer
// of size bytes; empty for other codes.
void wm_NearPoiUnitText(int16_t code, char* text, int32_t size);
void wm_NearPoiPanelSetPos(int32_t x, int32_t y);
void wm_NearPoiPanelGetPos(int32_t* x, int32_t* y);
bool wm_NearPoiPanelIsShown();

// ---- Tooltip panel ----
uint32_t wm_ToolTipPanelHide();
// Opens the tooltip at (0, 250) and writes its lines from the object's
// class name t1 and its texts t2-t4; nothing while it is open.
uint32_t wm_ToolTipPanelShowTexts(std::string t1, std::string t2, std::string t3, std::string t4);
// The lines of a selectable road.
uint32_t wm_ToolTipRoadTexts(const std::string& t1, const std::string& t2, const std::string& t3,
                             std::string t4);
bool wm_ToolTipPanelIsShown();
