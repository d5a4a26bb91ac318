// The tide and current windows: the station shown, its day's curve (the
// graph images, which the general information window shares), the fields
// of the tide window and the current window, and the set-date window.
#pragma once

#include "chart/bp_context.h"
#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>

// ---- Result codes ----

// A window operation for a station that is neither a tide (5) nor a current
// (6) station.
constexpr KtxStatus TCA_ERR_NOT_TIDE_OR_CURRENT = 0x04000094u;
// A unit setting, a graph kind or a key direction the windows do not know.
constexpr KtxStatus TCA_ERR_UNIT = 0x04000012u;
// A station date that is no date, or a cursor direction other than 2 or 3.
constexpr KtxStatus TCA_ERR_VALUE = 0x0400000Fu;
// No front-end record.
constexpr KtxStatus TCA_ERR_NO_RECORD = 0x04000010u;
// A date or time of day that does not convert (non-fatal).
constexpr KtxStatus TCA_DATE_UNCONVERTED = 0x140000A7u;
constexpr KtxStatus TCA_TIME_UNCONVERTED = 0x140000A8u;

// ---- The station shown ----

constexpr int32_t TCA_TIDE_STATION = 5;
constexpr int32_t TCA_CURRENT_STATION = 6;

KtxStatus tca_STATION_SetSiteQual(int32_t kind);
KtxStatus tca_STATION_SetSiteCode(int32_t code);
KtxStatus tca_STATION_SetDate(int32_t date);
int32_t tca_STATION_GetSiteQual();
int32_t tca_STATION_GetSiteCode();
int32_t tca_STATION_GetDate();   // DDMMYY

// 1 while the tide or current window is shown.
extern int32_t TideCurrentIsOpened;

// ---- Graph images ----

constexpr int TCA_GRAPH_POINTS = 385;
constexpr int TCA_GRAPH_DIRECTIONS = 384;
constexpr int32_t TCA_DAY_POINTS = 96;        // one a quarter hour
constexpr int32_t TCA_GENERAL_POINTS = 384;
constexpr double TCA_NO_VALUE = -1000.0;
constexpr int32_t TCA_KIND_HEIGHTS = 1;
constexpr int32_t TCA_KIND_RATES = 2;
// Unit codes: heights 5 metres, 6 feet, 7 fathoms; rates 2 knots, 3 mph,
// 4 km/h.
constexpr int32_t TCA_UNIT_METRES = 5;
constexpr int32_t TCA_UNIT_FEET = 6;
constexpr int32_t TCA_UNIT_FATHOMS = 7;
constexpr int32_t TCA_UNIT_KNOTS = 2;
constexpr int32_t TCA_UNIT_MPH = 3;
constexpr int32_t TCA_UNIT_KMH = 4;
// Cursor moves.
constexpr int32_t TCA_CURSOR_RIGHT = 2;
constexpr int32_t TCA_CURSOR_LEFT = 3;

// A 24-hour curve with its scales, cursor and now line. Values are metres or
// signed knots (flood positive); maximum and minimum are in the display
// unit and widened once the graph is drawn.
struct GraphImage {
    int32_t pointCount;
    double values[TCA_GRAPH_POINTS];            // TCA_NO_VALUE: none
    double directions[TCA_GRAPH_DIRECTIONS];
    int32_t fillIndex;
    int32_t directionCount;
    double maximum;
    double minimum;
    int32_t plotWidth;                          // the curve area's width - 3
    int32_t plotHeight;
    uint16_t curveArea;
    uint16_t hourArea;
    uint16_t valueArea;
    FontSpec font;                              // the labels' font record
    int32_t kind;
    int32_t unit;
    uint16_t divisions;
    int32_t cursorIndex;
    int32_t cursorShown;
    int32_t nowIndex;
    int32_t nowShown;
    double nowTime;                             // HHMMSS of the current slot
    double cursorTime;
    double cursorValue;
    double cursorDirection;
    int32_t hourSpan;                           // hours of the general information page's time axis
};

extern GraphImage TideGraph;
extern GraphImage CurrentGraph;
extern GraphImage GInfoGphImage;

KtxStatus tca_InitGraph();
KtxStatus tca_InitGraphImage(GraphImage* graph, uint16_t curveArea, uint16_t valueArea, uint16_t hourArea,
                             int32_t width, int32_t height, const FontSpec* font, uint16_t divisions, int32_t kind);
KtxStatus tca_ResetValGraph(GraphImage* graph);
KtxStatus tca_ResetAllValGraph();
// Values go to every point (every eighth of the 384-point general graph);
// a value past the last point is dropped.
KtxStatus tca_AddValGraph(FrontEndDBase* db, double value, GraphImage* graph);
KtxStatus tca_AddExtraValGraph(double direction, GraphImage* graph);
KtxStatus tca_UpdateWinGraph(int32_t unit, WD* window, Screen* screen, GraphImage* graph);
KtxStatus tca_UpdateTideWinGraph(int32_t unit, WD* window, Screen* screen, GraphImage* graph);
KtxStatus tca_UpdateCursorNow(FrontEndDBase* db, WD* window, Screen* screen, GraphImage* graph, int32_t today);
KtxStatus tca_MoveCursor(FrontEndDBase* db, WD* window, Screen* screen, GraphImage* graph, int32_t direction);
KtxStatus tca_LineCursor(WD* window, GraphImage* graph, Screen* screen);
KtxStatus tca_LineNow(WD* window, Screen* screen, GraphImage* graph);
KtxStatus tca_DrawEvenNow(FrontEndDBase* db, WD* window, Screen* screen, GraphImage* graph);
KtxStatus tca_MoveNow(FrontEndDBase* db, WD* window, Screen* screen, GraphImage* graph);
// The current 15-minute slot of the local time and its time HHMMSS.
KtxStatus tca_NewSpostTime(FrontEndDBase* db, int32_t* slot, double* time);
// The display value of a stored one (0x04000012 for a unit of another kind).
KtxStatus tca_SUB_DisplayValue(int32_t kind, int32_t unit, double value, double* shown);
// A value label's texts: the integer part right-aligned in three characters
// ("-0" for a value between -1 and 0 whose hundredths are not 0) and the
// hundredths in two digits.
void tca_SUB_ValueLabel(double value, char (&integer)[8], char (&hundredths)[4]);

// ---- The windows ----

extern WD TideWD;
extern WD CurrentWD;
extern WD SetDateWD;
extern WD hlpSetDateWD;
extern const WinInitInfo TideInfo;
extern const WinInitInfo CurrentInfo;
extern const WinInitInfo SetDateInfo;
extern const WinInitInfo hlpSetDateInfo;

KtxStatus tca_InitAllObjects();
// The window and the graph of the station's kind.
KtxStatus tca_GetCurrGraphStructs(WD** window, GraphImage** graph);
// window: the dialog id (41 tide, 42 current); *opened: 1 when the window or
// the set-date window opened, 0 when the station has no data.
KtxStatus tca_OpenFirstTideCurrentWindow(FrontEndDBase* db, int32_t window, int32_t* opened);
KtxStatus tca_ShowTideCurrentWindow(WD* window);
KtxStatus tca_UpdateTideOrCurrent(FrontEndDBase* db);
KtxStatus tca_OperateOnTidePrediction(FrontEndDBase* db);
KtxStatus tca_NextDayTideCurrentEvent(FrontEndDBase* db);
KtxStatus tca_PrevDayTideCurrentEvent(FrontEndDBase* db);
KtxStatus tca_ProcessDialogEvent(FrontEndDBase* db);
KtxStatus tca_ProcessLeaveTideCurrentEvent(FrontEndDBase* db);
KtxStatus tca_NewData(FrontEndDBase* db);
KtxStatus tca_ManageFix(FrontEndDBase* db);
KtxStatus tca_ManageNoFix();

// ---- The fields ----

KtxStatus tca_UpdateTideFields(FrontEndDBase* db);
KtxStatus tca_UpdateCurrentFields(FrontEndDBase* db);
KtxStatus tca_NoValidWindow(FrontEndDBase* db);
KtxStatus tca_UpdatePortName(FrontEndDBase* db);
KtxStatus tca_UpdateDate();
KtxStatus tca_UpdateSunMoonFields(FrontEndDBase* db, WD* window);
KtxStatus tca_UpdateTime();
KtxStatus tca_UpdateTimeHeight(FrontEndDBase* db);
KtxStatus tca_UpdateTimeSpeedAngle(FrontEndDBase* db);
KtxStatus tca_InvalidateMoonPhaseArea(WD* window);
// An event's time of day for a time field; 0 or no time of day gives
// TCA_TIME_UNCONVERTED.
KtxStatus tca_ConversionTime(int32_t time, double* shown);
// A current sample's rate signed by the day's events (kind 8 no event):
// false when the day has no event.
bool tca_SUB_SignedRate(const TCCurrentSample* events, int32_t count, const TCCurrentSample& sample, double* rate);
// The picture of bitmap table 9 for the next principal phase (0 new moon,
// 1 first quarter, 2 full moon, 3 last quarter) d whole days away.
int32_t tca_SUB_MoonPicture(uint32_t phase, int64_t days);

// ---- The set-date window ----

// mode 0: the station's date; 1: the general information window's.
KtxStatus tca_OpenSetDateWindow(FrontEndDBase* db, int32_t mode);
KtxStatus tca_ProcessSetDateMoveOptEvent(FrontEndDBase* db);
KtxStatus tca_ProcessSetDateSelectOptEvent(FrontEndDBase* db);
KtxStatus tca_ProcessLeaveSetDateEvent(FrontEndDBase* db);
// "DD MMM YY" to DDMMYY and the date double; TCA_DATE_UNCONVERTED when the
// day does not exist.
KtxStatus tca_SUB_UnformatDate(const char* text, int32_t* date, double* value);

// ---- Pictures (data/tca_pictures.cpp) ----

// Bitmap table 9 (32 x 32, 4 bits): 23 new moon, 24 waning gibbous, 25 full
// moon, 26 waxing gibbous, 27 the sun, 31 first quarter, 32 last quarter,
// 33 waning crescent, 34 waxing crescent.
constexpr int TCA_SKY_PICTURES = 9;
constexpr uint8_t tca_SkyPictureEntries[TCA_SKY_PICTURES] = {23, 24, 25, 26, 27, 31, 32, 33, 34};
extern const uint8_t tca_SkyPictures[TCA_SKY_PICTURES][512];
// The key pictures of the legends are images 9 (left and right), 10 (up and
// down) and 20 (PAGE) of bitmap table 2, Bitmap_16x16 (frontend/core/fe_tables.h),
// defined with them.
