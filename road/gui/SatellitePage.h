// The satellite page: a full-screen page of the GPS status, date and time,
// position, speed, course and altitude, and for up to twelve satellites a
// numbered marker, a signal value and bar, with a sky plot by azimuth and
// elevation. CSatelliteView (road/views/RoadViews.h) opens and fills it.
#pragma once

#include "road/core/gps_state.h"
#include "ui/win_types.h"

#include <cstdint>

extern WD SatellitePageWD;
extern WinInitInfo SatellitePageInfo;
extern uint8_t SatellitePageShown;
// Set by the first 2D or 3D fix shown; never cleared.
extern uint8_t SatellitePageFixSeen;

// The satellite rows' marker heights in the marker column, row 0 first.
extern const int32_t kSatelliteMarkerHeights[12];

uint32_t wm_SatellitePageCreate();
// 0 opens the page (the units page's altitude unit on it), 1 closes it.
uint32_t wm_SatellitePageShow(int32_t mode);
// Mode 1 redraws the shown page or opens it; other modes hold the drawing
// of a shown page back.
uint32_t wm_SatellitePageRefresh(int32_t mode);
// Position, speed, altitude, course and status; the fix character '1' or
// lower shows placeholders.
uint32_t wm_SatellitePageFixData(float latitude, float longitude, const char* speedText, int16_t speedUnit,
                                 int32_t altitude, float course, char fix, int32_t ggaQuality, float variation);
uint32_t wm_SatellitePageDateTime(const char* date, const char* time);
// One text area: the text, or the placeholder when it is empty, at (x, 2).
uint32_t wm_SatellitePrintText(int32_t area, const char* text, const char* placeholder, int32_t x, int32_t font);
// Markers, signal values, bars and the sky plot of the first twelve
// satellites in view.
uint32_t wm_SatellitePageSatellites(const GPSSATELLITE* table);
uint32_t wm_SatelliteMarker(int32_t area, bool used, const WglRect& rect, int32_t prn);
uint32_t wm_SatelliteSignal(int32_t row, int32_t signal, bool used, int32_t prn);
