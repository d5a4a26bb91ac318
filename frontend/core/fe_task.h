// The front-end task: its loop, the coding of messages into events, the
// event processing with its redraw, the periodic work, and the small
// accessors on the front-end record and the settings page.
#pragma once

#include "chart/chart_frontend.h"
#include "chart/drch.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_status.h"

#include <cstdint>

// Statuses that end the processing of an event: a chart file went away.
constexpr KtxStatus FE_CHART_FILE_GONE = 0x10010013u;
constexpr KtxStatus FE_CHART_FILE_ABSENT = 0x1000810Du;
// Card check results.
constexpr KtxStatus FE_CARD_INSERTED = 0x18000122u;
constexpr KtxStatus FE_CARD_REMOVED = 0x18000123u;
// No aerial photo covers the current view.
constexpr KtxStatus FE_NO_AERIAL_PHOTO = 0x1004000Eu;

// Queue kinds of the coding.
constexpr int FE_SOURCE_ALARM = 1;
constexpr int FE_SOURCE_KBD = 2;
constexpr int FE_SOURCE_ANSWER = 3;
constexpr int FE_SOURCE_MERGE = 5;

// The MERGE code of a drawing that is ready.
constexpr uint8_t FE_MERGE_READY = 'U';

// Front-end copies of the chart-draw task's tide and current stations
// (feTideInfoList, feCurrInfoList) and TC_FixStat: chart/chart_frontend.h.
// The chart-draw task's lists (under TCL_SEM): chart/drch.h.

// The processor of each status (none for TUTORIAL and MOB).
constexpr int32_t FE_STATUS_COUNT = 11;
using FeStatusProcessor = KtxStatus (*)(int32_t event, FrontEndDBase* db);
extern FeStatusProcessor fe_StatusProcessors[FE_STATUS_COUNT];

// The back-end data handler of an answer kind in a status; null when the
// status takes no answer of that kind.
using FeBeDataHandler = KtxStatus (*)(const uint8_t* message, FrontEndDBase* db, int32_t* event);
FeBeDataHandler fe_BeDataHandlerOf(int32_t status, int32_t kind);

void* Task_Frontend(void* argument);
// One pass of the task loop after start-up: the card check, then one message
// or the idle work. The loop repeats it forever.
KtxStatus fe_TaskLoopPass(FrontEndDBase* db);
// The card check of the loop: loads or unloads the charts; 1 when the chart
// set changed.
int32_t fe_SUB_CardCheck(FrontEndDBase* db);

KtxStatus fe_EventCoding(int source, KtxFeqBuffer* message, FrontEndDBase* db, int32_t suspended);
KtxStatus fe_AlarmCoding(const KtxFeqBuffer* message, FrontEndDBase* db, int32_t* event);
KtxStatus fe_AlarmCodOnMobStatus(const KtxFeqBuffer* message, FrontEndDBase* db, int32_t* event);
KtxStatus fe_AlarmCodingManagement(const KtxFeqBuffer* message, FrontEndDBase* db, int32_t* event);
KtxStatus fe_BeDataCoding(const KtxFeqBuffer* message, FrontEndDBase* db, int32_t* event);
KtxStatus fe_MergeCoding(const KtxFeqBuffer* message, FrontEndDBase* db);
KtxStatus fe_SUB_EventProcessing(int32_t event, FrontEndDBase* db);
KtxStatus fe_SUB_CommonProcessing(FrontEndDBase* db);
KtxStatus Display_Dynamic_T_C(FrontEndDBase* db);

// ---- Accessors ----
int32_t fe_GetDispModeFromConstDB();
int32_t fe_GetPresentationModeFromConstDB();
int32_t GetKBLock_On3D_Status(FrontEndDBase* db);
KtxStatus fe_KeylockWinOpen(FrontEndDBase* db);
KtxStatus fe_KeylockWinClose(FrontEndDBase* db);
KtxStatus fe_CheckBatteryPresence();
void fe_ResetSatellitesData();
KtxStatus fe_GetChartCode(char* text);
KtxStatus fe_xp_FillPLTKLayerInfo(uint8_t* info);
