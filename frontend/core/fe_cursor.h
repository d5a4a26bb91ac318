// The ship cursor, the plan cursor and the cursor's coordinate windows.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "platform/nv.h"
#include "ui/win_types.h"

#include <cstdint>

// States of the marks (the state word of the cursor and ship blocks).
constexpr int32_t FE_MARK_HIDDEN = 1;
constexpr int32_t FE_MARK_SHOWN = 2;

// Direction words of the cursor block.
constexpr int32_t FE_MOVE_NONE = 1;
constexpr int32_t FE_MOVE_UP = 2;
constexpr int32_t FE_MOVE_DOWN = 3;
constexpr int32_t FE_MOVE_LEFT = 4;
constexpr int32_t FE_MOVE_RIGHT = 5;

// Drawing modes of the ship mark: 0 draws it again where it was (removing
// it), 1 draws it and records where, 2 draws it solid without recording.
constexpr int32_t FE_SHIP_REMOVE = 0;
constexpr int32_t FE_SHIP_DRAW = 1;
constexpr int32_t FE_SHIP_SOLID = 2;

// Own-ship icon styles of the settings page.
constexpr int32_t FE_SHIP_ARROW = 0;
constexpr int32_t FE_SHIP_CROSS = 1;
constexpr int32_t FE_SHIP_SKIER = 2;
constexpr int32_t FE_SHIP_PIVOT = 3;

// An own-ship icon setting outside 0-3.
constexpr KtxStatus FE_ERR_SHIP_STYLE = 0x04000012u;

// Icon tables: 24 x 24 pixels at 4 bits (288 bytes an icon), the bottom row
// first. Tr and Ski hold 16 courses; CS holds 31 icons, 14-29 the courses of
// the pivot style, 12 and 30 the runway's icon (normal, magnified).
constexpr int32_t FE_SHIP_ICON_BYTES = 288;
constexpr int32_t FE_SHIP_COURSES = 16;
constexpr int32_t FE_CS_ICONS = 31;
constexpr int32_t FE_CS_FIRST_COURSE = 14;
constexpr int32_t FE_CS_RUNWAY = 12;
constexpr int32_t FE_CS_RUNWAY_LARGE = 30;
extern const uint8_t Bitmap_24x24Tr[FE_SHIP_COURSES * FE_SHIP_ICON_BYTES];
extern const uint8_t Bitmap_24x24Ski[FE_SHIP_COURSES * FE_SHIP_ICON_BYTES];
extern uint8_t Bitmap_24x24CS[FE_CS_ICONS * FE_SHIP_ICON_BYTES];
// Pivot of each pivot-style icon, x from the left and y from the bottom.
extern const WinPosition Pivot_Table_ShipIcons[FE_SHIP_COURSES];
// The expanded icon (24 x 24 RGB565), bitmap slot 23.
constexpr int32_t FE_BITMAP_24X24_16 = 23;
extern uint8_t Bitmap_24x24_16[1152];

// ---- State ----
extern WinPosition ShipPos;       // where the ship mark was last drawn
extern int32_t ShipIndex;         // the icon it was drawn with
extern int32_t glCoordsWinStatus; // 1 while the coordinate windows are open
extern int32_t Abbrv_CursorCounter;
extern int32_t fe_chartarea_width;

// The coordinate windows.
extern WD LatitudeWD;
extern WD LongitudeWD;

// The chart's and the navigation maths' answers for a position beyond the
// Mercator limits: for the ship or the cursor they mean "outside the
// chart", never a halt.
inline bool fe_IsBeyondChartLimits(KtxStatus code)
{
    return code == 0x00008105u || code == 0x00008106u || code == NV_ERR_LATITUDE || code == NV_ERR_LONGITUDE;
}

// The icon of a course: floor(course / 22.5 + 0.5) mod 16.
int32_t fe_ShipIconIndex(double course);

// ---- Ship cursor ----
KtxStatus fe_DrawShipCursorOnChartArea(FrontEndDBase* db, double course, WD* window, int32_t areaKind,
                                       int32_t areaIndex, int32_t x, int32_t y, int32_t mode);
KtxStatus fe_DrawShipCursorOnRunWay(FrontEndDBase* db, double course, WD* window, int32_t areaKind,
                                    int32_t areaIndex, int32_t x, int32_t y, int32_t mode);
KtxStatus fe_PlaceShipCursor(FrontEndDBase* db);
KtxStatus fe_CancelShipCursor(FrontEndDBase* db);
KtxStatus fe_UpdateShipCursor(FrontEndDBase* db, int32_t forcedPan);

// ---- Plan cursor ----
// Draws the cross-hair in exclusive or; a new pixel (or none) is stored as
// the cursor's pixel first.
KtxStatus fe_SUB_DrawManualCursor(FePointingDevice* cursor, const WinPosition* pixel, WD* window,
                                  uint32_t cursorColor, uint32_t seaColor);
KtxStatus fe_CreateManualCursor(FrontEndDBase* db);
KtxStatus fe_PlaceManualCursor(FrontEndDBase* db);
KtxStatus fe_DisableManualCursor(FrontEndDBase* db);
// *drawn 1 when the status shows the plan cursor on the chart: 0 in NAV, in
// a dialog opened from NAV, and in a dialog opened from a dialog while the
// nearest search's results are shown from NAV.
KtxStatus fe_SUB_DrawCursor(FrontEndDBase* db, int32_t* drawn);
KtxStatus fe_ProcessCursorMovEvent(FrontEndDBase* db);
// A displayed chart-area pixel as Mercator metres and, unless degrees is
// null, as degrees. A pixel beyond the chart's limits answers a non-fatal
// status.
KtxStatus fe_SUB_ViewPixelToGeoCoord(int32_t x, int32_t y, NvMeterPos* metres, NvGeoPos* degrees);
// Keeps the pixel inside the projection near the poles: 1 when it moved it.
int32_t fe_SUB_BackToValidCursPos(double latitude, double longitude, WinPosition* pixel);

// ---- Coordinate windows ----
KtxStatus fe_ActivateCoordsWindows(FrontEndDBase* db);
KtxStatus fe_RemoveCoordsWindows();
KtxStatus fe_RefreshCoordsWindows(FePointingDevice* cursor);
KtxStatus fe_EnableCoordsWindows(FrontEndDBase* db);
KtxStatus fe_DisableCoordsWindows(FrontEndDBase* db);
// The places of the two windows for the cursor; both are read (the present
// places) and written.
KtxStatus fe_SetCoordsWindowsPosition(const FePointingDevice* cursor, WinPosition* latitude, WinPosition* longitude);
