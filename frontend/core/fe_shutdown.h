// The power key's countdown and the orderly shutdown, the low-battery halt,
// the restart after a cyclic replay, and the requests to the
// power-management process.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>

// The prepared key event of the key coding (FeKeyEvent): chart/chart_frontend.h.

constexpr int32_t FE_KEY_INDEX_PWR = 10;
constexpr int32_t FE_KEY_PRESSED = 1;
constexpr int32_t FE_KEY_RELEASED = 2;

// A key event not meant for the handler.
constexpr KtxStatus FE_NOT_CONSUMED = 0x14000092u;

// The program's end on a battery state of external power or charging.
constexpr int FE_EXIT_BATTERY = 200;

// The countdown of the shutdown window.
struct ShutDownDescriptor {
    int32_t open;
    int32_t value;          // shown in the window
    uint32_t lastStep;      // tick of the last step
    uint32_t step;          // ticks between two steps
    int32_t closeX;         // passed to the window close
    int32_t closeY;
};
extern ShutDownDescriptor ShutDownDescr;

// The countdown window: one update field (index 0) showing the countdown,
// opened at (SHUTDOWN_WIN_X, SHUTDOWN_WIN_Y). The start-up builds the frame
// from its descriptor with the other windows.
constexpr int32_t SHUTDOWN_WIN_X = 40;
constexpr int32_t SHUTDOWN_WIN_Y = 100;
constexpr int32_t SHUTDOWN_WIN_WIDTH = 160;
constexpr int32_t SHUTDOWN_WIN_HEIGHT = 60;
constexpr int32_t SHUTDOWN_FIELD_COUNTDOWN = 0;
extern WD ShutDownWD;
extern const WinInitInfo ShutDownWinInitInfo;

// Every key event the key coding sees, before the status tables. PWR held
// more than 99 ticks opens the countdown window, and each further counted
// event at least a countdown step after the last one counts it down; at 0
// the device shuts down. Any other event closes an open window (the close's
// result), or answers FE_NOT_CONSUMED. The press time travels in the event;
// the key states are the key coding's.
KtxStatus wm_SHUTDOWN_KeyProcess(FrontEndDBase* db, const FeKeyEvent* key, const FeKeyInfo* keys);
int32_t wm_SHUTDOWN_IsOpen();

// The orderly low-battery halt.
KtxStatus fe_ExitSVX_OnBatteryLow(FrontEndDBase* db);
// The restart the end of a cyclic replay asks for.
KtxStatus wm_SystemRestartProcess(FrontEndDBase* db);

// Steps every orderly end shares: a route page of fewer than two points is
// formatted again as an empty route (under the page's lock); the backup
// task is asked for its final store and awaited, at most 1000 tries (a
// time-out goes on). Success or a fatal code.
KtxStatus fe_SUB_FormatShortRoute();
KtxStatus fe_SUB_WaitFinalStore();

// ---- Power-management process (System V segment key 1 under semaphore key 3) ----

// The record it reads: a command and its values.
constexpr int32_t PWRMGT_SAVING_ON = 0;
constexpr int32_t PWRMGT_SAVING_OFF = 1;
constexpr int32_t PWRMGT_STOP = 2;
struct PwrmgtRecord {
    int32_t command;
    int32_t secondOptionOff;    // 0 when the second option is active, else 1
    int32_t firstTime;
    int32_t firstOptionOff;     // 0 when the first option is active, else 1
    int32_t secondTime;
};
static_assert(sizeof(PwrmgtRecord) == 20);

// Option arguments are 1 for an active option, 0 for one that is not;
// with both 0 nothing is written and PWRMGT_NO_OPTION answered.
constexpr KtxStatus PWRMGT_NO_OPTION = 0x14000003u;

// Tells the power manager to stop. 0x04000012 when its semaphore or segment
// is missing (as for the two below).
KtxStatus Stop_Processes();
KtxStatus Send_Pwrmgt_Command_On(int32_t firstTime, int32_t secondOptionActive, int32_t secondTime,
                                 int32_t firstOptionActive);
KtxStatus Send_Pwrmgt_Command_Off();
