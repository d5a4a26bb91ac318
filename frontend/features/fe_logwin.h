// The log windows of the main menu's log item: the log menu (dialog 108)
// with the activity log's start and stop line and "Current", "Old...";
// its sub-menu (112) "View", "Save", "Delete" for the current log; the
// save window (110) of a log file; and the saved logs (111) with recall
// and delete. Each function takes the front-end record where it needs it
// and returns a result code; without one 0x04000010.
#pragma once

#include "frontend/core/fe_windows.h"
#include "frontend/features/fe_savedfiles.h"
#include "frontend/info/wm_dailylog.h"

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"

#include <cstdint>

constexpr int32_t FE_DIALOG_LOG_SAVE = 110;
constexpr int32_t FE_DIALOG_LOG_OLD = 111;

constexpr int32_t FE_QUESTION_OVERWRITE_LOG = 83;
constexpr int32_t FE_WARNING_LOG_STORED = 84;
constexpr int32_t FE_QUESTION_DELETE_LOG_FILE = 85;
constexpr int32_t FE_QUESTION_DELETE_LOG = 86;
constexpr int32_t FE_WARNING_NO_LOG_DATA = 87;     // "No Log Data" / "Present!"
constexpr int32_t FE_QUESTION_REPLACE_LOG = 88;
constexpr int32_t FE_WARNING_NO_LOG_FILES = 94;    // "No Old Log" / "Files Present!"

// ---- Log menu ----
KtxStatus fe_OpenLogMenuWin(FrontEndDBase* db);
KtxStatus fe_CloseLogMenuWin(FrontEndDBase* db);
KtxStatus fe_ShowLogMenuWin(FrontEndDBase* db);
KtxStatus fe_HideLogMenuWin(FrontEndDBase* db);
KtxStatus fe_GetIntoLogMenuWin(FrontEndDBase* db);
KtxStatus fe_OpenSubWinsOnLogMenuWin(FrontEndDBase* db);
KtxStatus fe_CloseSubWinsOnLogMenuWin(FrontEndDBase* db);
KtxStatus fe_ChageHilightOnLogMenuWin(FrontEndDBase* db, uint16_t background, uint16_t text);
KtxStatus fe_PrintStingOnLogMenuWin(FrontEndDBase* db, uint16_t background, uint16_t text);

// ---- Log sub-menu ----
KtxStatus fe_OpenLogSubMenuWin(FrontEndDBase* db);
KtxStatus fe_CloseLogSubMenuWin(FrontEndDBase* db);
KtxStatus fe_ShowLogSubMenuWin(FrontEndDBase* db);
KtxStatus fe_HideLogSubMenuWin(FrontEndDBase* db);
KtxStatus fe_GetIntoLogSubMenuWin(FrontEndDBase* db);
KtxStatus fe_OpenSubWinsOnLogSubMenuWin(FrontEndDBase* db);
KtxStatus fe_CloseSubWinsOnLogSubMenuWin(FrontEndDBase* db);
KtxStatus fe_ChageHilightOnLogSubMenuWin(FrontEndDBase* db, uint16_t background, uint16_t text);
KtxStatus fe_CloseAllOnLogSubMenuWin(FrontEndDBase* db);
// The current log cleared (question 86 answered).
KtxStatus fe_ProcessLogDelete(FrontEndDBase* db);
// The highlighted rows of the log menu's list and of the sub-menu.
int32_t fe_LogMenuRow();
int32_t fe_LogSubMenuRow();
// 1 when the current log holds no data.
int32_t fe_LogIsEmpty(const FrontEndDBase* db);

// ---- Save ----
KtxStatus fe_OpenLogSaveWin(FrontEndDBase* db);
KtxStatus fe_CloseLogSaveWin(FrontEndDBase* db);
KtxStatus fe_GetIntoLogSaveWin(FrontEndDBase* db);
KtxStatus fe_CloseAllOnLogSaveWin(FrontEndDBase* db);
// *exists = 1 when a log file of the name is on the card, compared without
// case.
KtxStatus fe_CheckFileNameOnLogSaveWin(const char* name, int32_t* exists);
KtxStatus fe_OverWriteAlarmOnLogSaveWin(FrontEndDBase* db);
KtxStatus fe_ProcessLogStore(FrontEndDBase* db, const char* name);
const char* fe_LogSaveName();
// The save window's state: open, and the first key still to come.
bool bglIsLogSaveWinOpen();
extern bool bwkLogSaveDownKey;

// ---- Saved logs ----
KtxStatus fe_OpenLogOldListWin(FrontEndDBase* db);
KtxStatus fe_CloseLogOldListWin(FrontEndDBase* db);
KtxStatus fe_CloseAllLogOldListWins(FrontEndDBase* db);
KtxStatus fe_GetIntoLogOldListWin(FrontEndDBase* db);
KtxStatus fe_ClearOptOnLogOldListWin(FrontEndDBase* db);
KtxStatus fe_PrintPageOnLogOldListWin(FrontEndDBase* db);
KtxStatus fe_PrintRowOnLogOldListWin(int32_t row, uint16_t background, uint16_t text);
KtxStatus fe_RecallOldLog(FrontEndDBase* db);
KtxStatus fe_RecallOnLogOldListWin(FrontEndDBase* db);
KtxStatus fe_DeleteOnLogOldListWin(FrontEndDBase* db);
const char* fe_SelectedLogFile();
// The saved logs' state: open, and the highlighted row.
bool bglLogOldListWinOpen();
extern int32_t iglCurrLogOldLisItem;
