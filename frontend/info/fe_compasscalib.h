// The compass calibration window (dialog 107): two steps, each started by
// the select key with a calibration command to the sensor board and ended
// when the board reports the step finished; a blinking LED shows a step
// running. After the second step the window closes and warning 77 is shown.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>

constexpr int32_t FE_DIALOG_COMPASS_CALIB = 107;

// The sub-commands of the compass calibration command.
constexpr int32_t FE_CALIB_START_STEP1 = 9;
constexpr int32_t FE_CALIB_START_STEP2 = 10;
constexpr int32_t FE_CALIB_ABORT = 11;

// The sensor board's calibration state: 1 calibrating, 2 step finished.
constexpr int32_t FE_CALIB_RUNNING = 1;
constexpr int32_t FE_CALIB_FINISHED = 2;

// The calibration state, in this order.
struct CompassCalibState {
    int32_t step;         // 1 or 2
    int32_t step1Sent;
    int32_t step1Running;
    int32_t step1Done;
    int32_t step2Sent;
    int32_t step2Running;
    int32_t step2Done;
    int32_t ledState;     // 0 off, 1 on
    uint32_t ledToggled;  // clock ticks of the last toggle
};
static_assert(sizeof(CompassCalibState) == 36);
extern CompassCalibState CalibInfo;

// The calibration state the sensor board reported last (0 none yet). The
// record of the front end holds no word for it: the answer that brings it
// sets it here.
extern int32_t fe_CompassCalibStatus;

KtxStatus fe_OpenCompassCalibWin(FrontEndDBase* db);
// 0x04000010 without the record.
KtxStatus fe_SelectOptOnCompassCalibWin(FrontEndDBase* db);
KtxStatus fe_LeaveOptOnCompassCalibWin(FrontEndDBase* db);
KtxStatus fe_UpdateCompassCalibWin(FrontEndDBase* db);
KtxStatus fe_CloseCompassCalibWin(FrontEndDBase* db);
// Marks the step's command as sent and sends COMMAND 12 with the
// sub-command, waiting for room in the queue; the queue's result.
KtxStatus fe_SendCompassCalibCommand(int32_t subCommand);
// Flips the LED when 101 ticks or more have passed since the last flip.
KtxStatus ToggleGreenLED();
