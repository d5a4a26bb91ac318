// What the route, plan-window and goto code calls in the front end's other
// modules: the spot search, the port-services hint and the window
// utilities (the menu windows: fe_goto_windows.h).
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>

// ---- Spot search ----
// Closes the pop-up of a spotted leg (kind 4) or waypoint (kind 5).
KtxStatus fe_CloseEditSpotWindow(FrontEndDBase* db);
KtxStatus fe_CloseSpotWindow(FrontEndDBase* db);
KtxStatus fe_DisableItemSelection(FrontEndDBase* db);
KtxStatus fe_SearchingForItems(FrontEndDBase* db);

// ---- Port-services hint under the plan generic window (kinds 2-4) ----
KtxStatus fe_OpenHlpPortServWindow(FrontEndDBase* db, int32_t kind);
KtxStatus fe_CloseHlpPortServWindow(FrontEndDBase* db, int32_t refresh);

// ---- Window utilities ----
// The time to go (packed days or hours, hours or minutes, the rest) with
// its two unit labels, bad at a speed of 0.0005 knots or less.
KtxStatus wu_UpdateTimeToGo(double value, double speed, WD* window, int32_t field, int32_t firstLabel,
                            int32_t secondLabel);
// A distance in nautical miles shown in distance unit 1-4 with its unit label
// (label kind 3 a language label, else a text label); nothing unless show
// is 1.
KtxStatus wu_UpdateDistance(double distance, int32_t unit, int32_t show, WD* window, int32_t field, int32_t label,
                            int32_t labelKind, int32_t bad);
// An angle shown magnetic (mode 1, corrected by the variation) or true
// (mode 2), its label taking the mode's code string.
struct WuAngle {
    WD* window;
    double value;
    double variation;
    int32_t mode;
    int32_t field;
    int32_t magneticCode;
    int32_t trueCode;
    int32_t label;
    int32_t labelKind;
};
KtxStatus wu_UpdateAngle(const WuAngle* angle, int32_t bad);
// A name right-aligned in a drawing area.
struct WuFont {
    int32_t font;
    uint32_t attributes;
    uint16_t colour;
};
KtxStatus wu_UpdateWptName(WD* window, int32_t area, const char* text, const WuFont* font, int32_t redraw);
KtxStatus wu_DrawBadValue(WD* window, int32_t field);

// ---- Tide module: the station the spot search selected ----
// Kind 5 a tide station, 6 a current station, and its code.
KtxStatus tca_STATION_SetSiteQual(int32_t kind);
KtxStatus tca_STATION_SetSiteCode(int32_t code);
