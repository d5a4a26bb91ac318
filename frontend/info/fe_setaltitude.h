// The set-altitude window (dialog 106): the user enters the present
// altitude, which is sent to the sensor board as the reference of its
// barometric altimeter.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>

constexpr int32_t FE_DIALOG_SET_ALTITUDE = 106;
// The dialog the window names while it closes after a leave.
constexpr int32_t FE_DIALOG_SET_ALTITUDE_CLOSING = 70;
// The highest altitude the field takes, in metres.
constexpr double FE_ALTITUDE_LIMIT_METRES = 8848.0;

// The altitude reference last sent: set (1) and the altitude in metres.
// The front end's record holds no words for it, so they are kept here.
struct FeAltitudeReference {
    int32_t set;
    double metres;
};
extern FeAltitudeReference fe_AltitudeReference;

// 1 while the window was opened from outside the dialog status.
extern int32_t FromNavStatus;

// Each answers 0x04000010 without the record.
KtxStatus fe_OpenSetAltitudeWin(FrontEndDBase* db);
KtxStatus fe_UpdateSetAltitudeWin(FrontEndDBase* db);
KtxStatus fe_MoveOptOnSetAltitudeWin(FrontEndDBase* db);
KtxStatus fe_SelectOptOnSetAltitudeWin(FrontEndDBase* db);
KtxStatus fe_LeaveOptOnSetAltitudeWin(FrontEndDBase* db);
KtxStatus fe_CloseSetAltitudeWin(FrontEndDBase* db);
// Keeps the reference and sends COMMAND 11 with the whole metres
// (truncated) and the word 77, waiting for room in the queue.
KtxStatus fe_SendAltitudeRef(FrontEndDBase* db, double metres);
KtxStatus fe_OpenSetAltitudeHelpWin(FrontEndDBase* db);
KtxStatus fe_CloseSetAltitudeHelpWin(FrontEndDBase* db);

extern WD SetAltitudeWD;
extern WinInitInfo SetAltitudeWinInitInfo;
