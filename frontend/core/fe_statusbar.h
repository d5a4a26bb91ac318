// The fix status bar over the top of the chart, and the arithmetic of
// packed times and dates (hhmmss and ddmmyy in doubles; a time offset
// carries its sign in every component: -3:30:00 is -33000.0).
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"

#include <cstdint>

// A zero date has no text.
constexpr KtxStatus FE_NO_DATE = 0x10000821u;

// Status bar messages.
constexpr int32_t FE_BAR_EMPTY = 1;
constexpr int32_t FE_BAR_NO_INPUT = 2;
constexpr int32_t FE_BAR_NO_FIX = 3;
constexpr int32_t FE_BAR_INVALID_FIX = 4;
// The bar's height, by which it moves the windows over the chart.
constexpr int32_t FE_STATUS_BAR_HEIGHT = 25;

// ---- Status bar ----
KtxStatus fe_StatusBarInit(FrontEndDBase* db);
KtxStatus fe_FixStatusBarUpdate(FrontEndDBase* db);
KtxStatus fe_FixStatusBarRefresh(FrontEndDBase* db);
KtxStatus fe_SUB_ShowStatusBarMessage(FrontEndDBase* db, int32_t type);
KtxStatus fe_SUB_OpenStatusBar(FrontEndDBase* db);
KtxStatus fe_SUB_CloseStatusBar(FrontEndDBase* db);

// ---- Packed times and dates ----
// Month lengths, entry 0 unused.
extern const int32_t DaysTable[13];
struct FeTimeZone {
    int32_t hours;
    double bound;   // upper bound of longitude + 180 degrees
};
extern const FeTimeZone TimeZones[25];

double fe_TD_BuildTime(double hours, double minutes, double seconds);
double fe_TD_BuildDate(double day, double month, double year);
double fe_TD_GetTimeZoneOffset(double longitudePlus180);
double fe_TD_AddTimeOffsets(double a, double b);
double fe_TD_AddTimeOffsetToTime(double time, double offset, double* outTime, int32_t* dayCarry);
double fe_TD_ClockCounter(double time, double a, double b, double* outTime, int32_t* dayCarry);
double fe_TD_CalcLocalTimeAndDate(double date, double time, double offset, double* outDate, double* outTime);
double fe_ApplyDaysToDate(double* date, int32_t days);
KtxStatus fe_LocalDateTime(FrontEndDBase* db, double* date, double* time);
int32_t fe_FETimeMins(double time);
double fe_MinsFETime(int32_t minutes);
// text holds at least 16 characters.
KtxStatus fe_DateToString(double date, char* text);
