// The statuses that bring the device from power-on to the chart (VOID,
// ENTRY, STARTUP), the demo tour and the position calibration, and the
// answer kinds the navigation engine is asked for at each status change.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstddef>
#include <cstdint>

// Window ids of this module.
constexpr int32_t FE_WIN_NONE = 1;
constexpr int32_t FE_WIN_SATELLITES = 16;
constexpr int32_t FE_WIN_BACKGROUND = 20;
constexpr int32_t FE_WIN_WARNING = 21;
constexpr int32_t FE_WIN_CALIBRATION = 24;

// Dialog ids the start-up statuses test.
constexpr int32_t FE_DIALOG_NONE = 1;
constexpr int32_t FE_DIALOG_GOTO_MENU = 3;
constexpr int32_t FE_DIALOG_PORT_SERVICES = 40;
constexpr int32_t FE_DIALOG_CHART_MODE = 49;
constexpr int32_t FE_DIALOG_LOAD_CHART = 50;

// A load-chart selection that ends the event.
constexpr KtxStatus FE_LDCHA_ALREADY = 0x140000A9u;
// Views of the chart manager the demo tells apart.
constexpr KtxStatus FE_VIEW_OTHER_MAP = 0x10008106u;
constexpr KtxStatus FE_VIEW_OTHER_ZOOM = 0x10008107u;
constexpr KtxStatus FE_VIEW_NO_CLOSER = 0x10008109u;
// The bad-value mark of a field counts as success.
constexpr KtxStatus FE_FIELD_BAD_VALUE = 0x10000401u;
// The calibration may move the position at most this far (nautical miles).
constexpr double FE_CALIBRATION_LIMIT = 2.0;
constexpr int32_t FE_WARNING_CALIBRATION_TOO_FAR = 32;

// ---- Commands and answer selection ----
KtxStatus fe_SendCommand(int32_t code, const uint8_t* parameters, size_t bytes);
KtxStatus fe_SendPositionTrim(const uint8_t* settings);
// The three groups of a packed time offset (+-HHMMSS).
void fe_SplitTimeOffset(double offset, int32_t* hours, int8_t* minutes, uint8_t* seconds);
KtxStatus fe_SelectBackEndDataMessages(int32_t from, int32_t to);
KtxStatus fe_SelectSatellitesData();
KtxStatus fe_UnSelectSatellitesData();
KtxStatus fe_SUB_ActivateBarometer();
KtxStatus fe_DeActivateSensor();

// ---- VOID, ENTRY, STARTUP ----
KtxStatus fe_ProcessOnVoidStatus(int32_t event, FrontEndDBase* db);
KtxStatus fe_ProcessOnEntryStatus(int32_t event, FrontEndDBase* db);
KtxStatus fe_ProcessOnStartupStatus(int32_t event, FrontEndDBase* db);
KtxStatus fe_OpenMainWarningWindow(FrontEndDBase* db);
KtxStatus fe_CloseMainWarningWindow(FrontEndDBase* db);
KtxStatus fe_ENTRY_ProcessNewWindowEvent(FrontEndDBase* db);
KtxStatus fe_ENTRY_ProcessNewChartEvent(FrontEndDBase* db);
KtxStatus fe_SUB_NavStatusTransition(FrontEndDBase* db);
KtxStatus fe_SUB_ActivateGotoMenu(FrontEndDBase* db);
// The fix alarm on the start-up screens: the input and fix states are noted.
KtxStatus fe_SUB_NoteFixAlarm(FrontEndDBase* db);

// ---- DEMO ----
KtxStatus fe_ProcessOnDemoStatus(int32_t event, FrontEndDBase* db);
KtxStatus fe_DemoInit(FrontEndDBase* db);
KtxStatus fe_DemoSuspend(int32_t* event, FrontEndDBase* db);
KtxStatus fe_SUB_GlobalView(FrontEndDBase* db);
KtxStatus fe_SUB_CheckExit(FrontEndDBase* db);
KtxStatus fe_DEMO_ProcessLeaveEvent(FrontEndDBase* db);
KtxStatus fe_SUB_ClosePortService(FrontEndDBase* db);
extern int32_t gPortIdx;

// ---- CALIB ----
KtxStatus fe_ProcessOnCalibStatus(int32_t event, FrontEndDBase* db);
KtxStatus fe_CalibStatusTransition(FrontEndDBase* db);
KtxStatus fe_SetCalibrationOff(FrontEndDBase* db);
KtxStatus fe_ActivateCalibWindow(FrontEndDBase* db);
KtxStatus fe_UpdateCalibWindow(FrontEndDBase* db);
KtxStatus fe_SUB_CloseCalibWindow(FrontEndDBase* db);
KtxStatus fe_SUB_ExitFromCalibStatus(FrontEndDBase* db);
KtxStatus fe_SUB_FromCalibToPlanStatus(FrontEndDBase* db);
