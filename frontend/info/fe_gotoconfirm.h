// The goto and delete confirmation (dialog 105) of the list windows: goto
// or delete an entry of the current markers or the route legs, open or
// delete a saved marker group, route, track or log.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"

#include <cstdint>

constexpr int32_t FE_DIALOG_GOTO_CONFIRM = 105;
// The openers.
constexpr int32_t FE_CONFIRM_MARKERS = 1;
constexpr int32_t FE_CONFIRM_ROUTE_LEGS = 2;
constexpr int32_t FE_CONFIRM_MARKER_GROUPS = 3;
constexpr int32_t FE_CONFIRM_ROUTES = 4;
constexpr int32_t FE_CONFIRM_TRACKS = 5;
constexpr int32_t FE_CONFIRM_LOGS = 6;

KtxStatus fe_OpenGotoConfirmWin(FrontEndDBase* db, int32_t opener);
KtxStatus fe_CloseGotoConfirmWin(FrontEndDBase* db);
KtxStatus fe_MoveOptOnGotoConfirmWin(FrontEndDBase* db, FeOptEvent* option);
KtxStatus fe_SelectOptOnGotoConfirmWin(FrontEndDBase* db, FeOptEvent* option);
KtxStatus fe_LeaveOptOnGotoConfirmWin(FrontEndDBase* db, FeOptEvent* option);
KtxStatus fe_RefreshGotoConfirmWin();
// The opener (0 while closed) and the selected choice.
int32_t fe_GetGotoConfirmOpener();
int32_t fe_GetGotoConfirmChoice();
