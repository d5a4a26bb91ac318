// The depth graph (navigation window 15): the last 37 soundings drawn as a
// bottom profile with its depth scale, the latest depth and the water
// temperature. Its open, update and close are called by the front end's
// navigation-window switch; the sensor answers feed it.
#pragma once

#include "chart/chart_frontend.h"
#include "frontend/info/fe_info_status.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>

constexpr int32_t FE_ES_SAMPLES = 37;
constexpr int32_t FE_ES_UNITS = 3;  // metres, feet, fathoms

// The graph's state (one record).
struct ESWinInfo {
    uint32_t openTime;                 // clock ticks at the last open
    int32_t showFlag;                  // 1 while samples are collected
    int32_t count;                     // samples held, 0 .. 37
    double samples[FE_ES_SAMPLES];     // depth in metres, negative for none
    int32_t oldest;
    int32_t write;
    double top;                        // of the view, in the display unit
    double bottom;
    double scales[FE_ES_UNITS];        // the depth range shown, by unit
    int32_t unit;                      // 0 metres, 1 feet, 2 fathoms
    int32_t scaleStep;                 // added to the unit when the scale is picked
};
extern ESWinInfo ESWin_Info;

extern WD ESGraphWD, ESLastValWD, WaterTempWD;
extern const WinInitInfo ESGraphInfo, ESLastValInfo, WaterTempInfo;

// The graph's geometry: the profile and scale areas of ESGraphWD, the
// profile's height in pixels and the x where the newest column ends.
constexpr int32_t FE_ES_PROFILE_AREA = 0;
constexpr int32_t FE_ES_SCALE_AREA = 1;
constexpr int32_t FE_ES_HEIGHT = 120;
constexpr int32_t FE_ES_NEWEST_X = 182;
constexpr int32_t FE_ES_COLUMN = 5;
constexpr uint16_t FE_ES_GAP_COLOUR = 0xFFE0;
constexpr uint16_t FE_ES_BOTTOM_COLOUR = 0x0010;
// The close answers FE_ES_OPEN_A_MINUTE from this many ticks after the open.
constexpr uint32_t FE_ES_SHORT_OPEN_TICKS = 6000;

KtxStatus fe_InitESGraph();
KtxStatus fe_InitWinESGraph();
int32_t fe_ES_GetShowFlag();
void fe_ES_SetShowFlag(int32_t flag);
KtxStatus fe_AddValESGraph(double depth);
KtxStatus fe_OpenWinESGraph(FrontEndDBase* db);
KtxStatus fe_UpdateWinESGraph(FrontEndDBase* db, int32_t force);
KtxStatus fe_CloseWinESGraph(FrontEndDBase* db);

// Pixels below the top of a depth v (display unit) at the scale S: v snapped
// onto a scale line within 0.1, then floor(v x 120 / S + 0.5).
int32_t fe_SUB_GetPixelsDepth(double depth, double scale);
// A depth in metres in the display unit of the index (0 metres, 1 feet,
// 2 fathoms).
double fe_SUB_ConvertDepthValue(double metres, int32_t unit);
// The unit index of the settings' depth unit (1, 2, 3), -1 for another.
int32_t fe_SUB_DepthUnitIndex(int32_t depthUnit);
