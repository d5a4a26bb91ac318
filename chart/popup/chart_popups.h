// The small chart popups over the front end's rotated chart window: the
// abbreviation box, the operation-in-progress box and the port-name popup
// with the list of names collected while the redraw places port, tide and
// current icons.
#pragma once

#include "chart/popup/mesg_win.h"
#include "platform/ktx_status.h"

#include <cstdint>

// Language strings of the operation-in-progress box.
constexpr int32_t OPER_WIN_TEXT_1 = 318;   // "Operation in"
constexpr int32_t OPER_WIN_TEXT_2 = 319;   // "progress..."
constexpr int32_t OPER_WIN_PART_CHARS = 20;

constexpr int PORTS_POPUP_ENTRIES = 100;
constexpr int PORTS_NAME_CHARS = 50;
// The stored position is the icon's plus the edition's popup centre, found
// within its reach on each axis, inclusive (chart/dam_edition.h).
constexpr int PORTS_CENTRED_CHARS = 20;
constexpr int PORTS_PADDED_BYTES = 23;         // a centred name: at most 22 characters
constexpr int PORTS_SPLIT_LENGTH = 24;          // names this long or longer take two lines
constexpr int32_t PORTS_COLLECT_ANSWER = static_cast<int32_t>(0x80000000u);

struct PortsPopUpInfo {
    int32_t x;
    int32_t y;
    char name[PORTS_NAME_CHARS];
};
static_assert(sizeof(PortsPopUpInfo) == 60);

extern MesgWin AbbrvStingWin;
extern MesgWin OperationInProgressWin;
extern MesgWin PortsPopUpWinDescr;
extern PortsPopUpInfo PortsPopUpInfoArray[PORTS_POPUP_ENTRIES];
extern uint8_t ucPortsCounter;
extern int32_t IsAbbrWinOpen;
extern int32_t IsPortWinOpen;

KtxStatus AbbrvStingWin_Init();
KtxStatus AbbrvStingWin_Open(XpPoint* point, const char* text);
KtxStatus AbbrvStingWin_Close();

KtxStatus OperationInProgress_Init();
KtxStatus OperationInProgress_Open(XpPoint* point, const WinPosition* position, int32_t automatic,
                                   int32_t argument);
KtxStatus OperationInProgress_OpenAtBestPos(XpPoint* point);
KtxStatus OperationInProgress_OpenAtGivenPos(const WinPosition* position);
KtxStatus OperationInProgress_OpenInCenter();
KtxStatus OperationInProgress_Close();

KtxStatus Ports_PopUPWin_Init();
void Ports_PopUpWinInitializeArray();
int32_t Ports_PopUpWinCollect(int32_t x, int32_t y, const char* name);
// name: room for PORTS_NAME_CHARS + 1 bytes.
int32_t Ports_PopUPWin_Search(int32_t x, int32_t y, int32_t* found, char* name);
// name: room for PORTS_PADDED_BYTES bytes.
void Ports_PaddSpacesToName(char* name);
KtxStatus Ports_PopUPWin_Open(XpPoint* point, const char* text);
KtxStatus Ports_PopUPWin_Close();
