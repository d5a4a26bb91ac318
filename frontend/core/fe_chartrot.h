// The chart windows, the rotation of the chart and the north arrow.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "ui/graphics.h"
#include "ui/win_drawarea.h"
#include "ui/ui_neighbours.h"
#include "ui/win_types.h"

#include <cstdint>

// Chart-area sizes.
constexpr int32_t FE_CHART_AREA_NORMAL = 512;
constexpr int32_t FE_CHART_AREA_MAGNIFIED = 1024;
constexpr int32_t FE_OLD_EYES_MAGNIFIED = 2;

// Colour kinds and drawing modes of the chart area.
constexpr int32_t FE_COLOR_BACKGROUND = 9;
constexpr int32_t FE_COLOR_FOREGROUND = 10;
constexpr int32_t FE_MODE_REPLACE = 0;
constexpr int32_t FE_MODE_XOR = 24;

// Origin outside its limits.
constexpr KtxStatus FE_ERR_ROT_ORIGIN = 0x04000093u;

// Rotation state (RotInfo): chart/chart_frontend.h.

// North arrow: reference point in chart-area pixels, state 1 hidden, 2 shown.
struct NorthArrowRecord {
    int32_t x;
    int32_t y;
    int32_t state;
};
extern NorthArrowRecord NorthArrowDescr;
constexpr int32_t FE_ARROW_HIDDEN = 1;
constexpr int32_t FE_ARROW_SHOWN = 2;

// Windows and their surfaces.
extern WD BkgndWin;
extern GrContext ChRotAreaGC;
extern GrContext MergedChRotAreaGC;
extern GrRotContext ChRotContext;
extern uint32_t ChRotAreaVS[1024 * 1024 / 2];
extern uint32_t MergedChRotAreaVS[240 * 320 / 2];

// North-arrow images (table of 35 4-bit 32 x 32 images; 5 to 22 the arrow
// in 20-degree steps, 28 to 30 the large waypoint icons) and the expanded
// 16-bit image.
extern uint8_t Bitmap_32x32[35 * 512];
extern uint8_t Bitmap_32x32_16[2048];
constexpr int FE_ARROW_FIRST_IMAGE = 5;
constexpr int FE_ARROW_IMAGES = 18;
constexpr int32_t FE_BITMAP_32X32_16 = 26;
// The waypoint icons of the normal display (three 4-bit 24 x 19 images) and
// their expanded 16-bit slot.
extern uint8_t Bitmap_24x19[4 * 228];
constexpr int32_t FE_BITMAP_24X19_16 = 27;

// ---- Windows ----
KtxStatus fe_InitBkgndWin();
KtxStatus fe_OpenBkgndWin(Screen* screen);
KtxStatus fe_InitChartRotateWin();
KtxStatus fe_OpenChartRotateWin();
KtxStatus fe_CloseChartRotateWin();
KtxStatus fe_ClearChartRotateWin(Screen* screen, uint32_t color);
KtxStatus fe_RefreshChartLayoutWin(Screen* screen);

// ---- Drawing on the chart area ----
// A text at a chart-area point.
struct FeChartText {
    int32_t x;
    int32_t y;
    const char* text;
};
KtxStatus fe_PrintStringOnChartArea(WD* window, Screen* screen, FeChartText* text, FontSpec* font,
                                    uint32_t color);
KtxStatus fe_DrawBitmapOnChartArea(WD* window, Screen* screen, DaBitmap* bitmap, WinPosition* position);
KtxStatus fe_DrawPortBitmapOnChartArea(WD* window, Screen* screen, DaBitmap* bitmap, WinPosition* position);

// ---- Rotation ----
KtxStatus fe_InitRotContext();
KtxStatus fe_UpdateRotCharVar(int32_t size);
KtxStatus fe_setChartAreaDim(int32_t size);
int32_t fe_SetChartRotateCenter(int32_t x, int32_t y);
int32_t fe_SetChartRotateOrig(int32_t x, int32_t y);
int32_t fe_SetChartRotateAngle(double degrees);
KtxStatus fe_ChangeChartRotateAngle(double heading, int32_t* changed);
KtxStatus fe_ChangeChartRotateOrig(WinPosition* point, int32_t* changed);
KtxStatus fe_TranslatePointOnChartArea(WinPosition* point, int32_t apply);
KtxStatus fe_RotatePointOnChartArea(const WinPosition* source, int32_t direction, WinPosition* destination);
KtxStatus fe_RotateVectorialData(WinPosition* points, int32_t count, int32_t direction);
KtxStatus fe_ManagePointOnChartArea(const WinPosition* source, int32_t direction, WinPosition* destination);
KtxStatus fe_ManageVectorialData(WinPosition* points, int32_t count, int32_t direction);
double fe_GetChartRotAngle();
double fe_GetDirectionAngle(double heading);
void fe_SetChartRotRedraw(int32_t flag);
int32_t fe_GetChartRotRedraw();

// ---- Rotation status ----
// In navigation and dialog status a slow ship (speed over ground at most
// 1 knot) lets the rotation flag decide from this speed on, below it the
// chart is drawn unrotated: the edition's number (fe_rotationlowspeed.cpp
// holds the ski and hiking 0 knots).
extern const double fe_RotationLowSpeed;
int32_t fe_GetChartRotStatus(FrontEndDBase* db);
KtxStatus fe_SetChartRotStatus(FrontEndDBase* db, int32_t* changed);
KtxStatus fe_StartChartRotation(FrontEndDBase* db);
KtxStatus fe_StopChartRotation(FrontEndDBase* db);

// ---- North arrow ----
KtxStatus fe_PlaceNorthArrow(FrontEndDBase* db);
KtxStatus fe_CancelNorthArrow(FrontEndDBase* db);
KtxStatus fe_SUB_DrawNorthArrow(WD* window, int32_t x, int32_t y, uint32_t arrowColor, uint32_t backgroundColor,
                                Screen* screen);
// The image index of the arrow for a chart angle.
int fe_NorthArrowImage(double angle);
