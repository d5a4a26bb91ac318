// The widget core: the control head every control starts with, its eight
// states, the generic handlers of the control classes, the drivers through
// which every class draws, refreshes and shows itself, and small utilities.
#pragma once

#include "ui/win_dispatch.h"

// ---- Record access ----

ControlCore* win_WidgetGetCtrlCore(const Widget* widget);
GrContext* win_WidgetGetGC(const Widget* widget);
void* win_GetDrawAreaPointer(const Widget* widget);

KtxStatus win_ControlCoreReset(ControlCore* core);
KtxStatus win_ControlCoreInit(ControlCore* core, int32_t kind, const ControlInitHead* init);
KtxStatus win_CtrlCoreSetAttrib(ControlCore* core, int32_t kind, uint32_t value);
// The attribute bits a kind accepts.
uint32_t win_AttribMask(int32_t kind);

// SetColor of the classes whose slots are 0 (colour 1) and 1 (colour 2).
KtxStatus win_SetTwoColors(ControlCore* core, const WinColorInput* color);

// The last step of every kind's init: with a parent, checks it and appends the widget (state 3).
KtxStatus win_AttachToParent(Widget* widget, Widget* parent, ControlCore* core);

// ---- Generic handlers ----

KtxStatus win_GenCtrlAttachGC(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_GenCtrlDetachGC(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_GenCtrlAttachWin(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_GenCtrlDetachWin(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_GenCtrlGetDimension(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_GenCtrlGetPosition(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_GenCtrlHide(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_GenCtrlKbdIgnore(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_GenCtrlRefreshReq(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_GenCtrlSetPosition(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_GenCtrlSetRefreshMode(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_GenCtrlShow(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_GenCtrlSetUsePttrnFlag(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_GenCtrlDraw(Widget* widget, void* input, void* output, Screen* screen);

void win_GenCtrlAttachWinNucleus(ControlCore* core, Widget* widget, Widget* window);
void win_GenCtrlDetachWinNucleus(ControlCore* core, Widget* widget);
KtxStatus win_GenCtrlSetAttrib(Widget* widget, uint32_t value, WglDrawFunction draw, Screen* screen);

// ---- Drivers ----

KtxStatus win_DrawObject(Widget* widget, Screen* screen, WglDrawFunction draw);
KtxStatus win_RefreshObject(Widget* widget, Screen* screen, WglRefreshFunction refresh, WglDrawFunction draw);
KtxStatus win_ShowObject(Widget* widget, Screen* screen, WglDrawFunction show);
KtxStatus win_UpdRefreshNoData(Widget* widget, Screen* screen, WglDrawFunction update);
KtxStatus win_UpdRefreshWithData(Widget* widget, Screen* screen, WglUpdateFunction update, void* data);

// Sets every control of a window drawn in it back to not drawn and draws
// it again, in list order, skipping one (or none).
void win_RedrawWindowChildren(Widget* window, const Widget* skip, Screen* screen);

// ---- Utilities ----

// Point test (both ends included), through the rotation context when one is
// given: mode 1 turns the point, other modes straighten it.
KtxStatus win_CheckPoint(const WglRect* area, const GrRotContext* rotation, int32_t mode, GrPoint point,
                         GrPoint* out, int32_t* inside);
// Corners (x, y), (x, y + h), (x + w, y + h), (x + w, y): flag 1 when inside.
KtxStatus win_CheckRectArea(const WglRect* area, const GrRotContext* rotation, int32_t mode, const WglRect* rect,
                            int32_t flags[4]);
KtxStatus win_BoundNumericValue(int32_t width, int32_t decimals, int32_t isSigned, double* value);
double win_RoundsDegMin(double degrees, double minutes, int32_t decimals, double* outDegrees, double* outMinutes);
void win_CondAngle0To359(int32_t* angle);

// ---- Class tables ----

// A control class's table: the events every control class has, with the
// class's own Draw, Refresh, ResetAttrib, SetAttrib and SetColor, and its
// further events.
constexpr WinEventTable win_ControlEventTable(WinClassHandler draw, WinClassHandler refresh,
                                              WinClassHandler resetAttrib, WinClassHandler setAttrib,
                                              WinClassHandler setColor, std::initializer_list<WinEventEntry> own)
{
    WinEventTable table = win_MakeEventTable({
        {WEV_AttachGC, win_GenCtrlAttachGC},
        {WEV_AttachWin, win_GenCtrlAttachWin},
        {WEV_DetachGC, win_GenCtrlDetachGC},
        {WEV_DetachWin, win_GenCtrlDetachWin},
        {WEV_Draw, draw},
        {WEV_GetDimension, win_GenCtrlGetDimension},
        {WEV_GetPosition, win_GenCtrlGetPosition},
        {WEV_Hide, win_GenCtrlHide},
        {WEV_KbdIgnore, win_GenCtrlKbdIgnore},
        {WEV_Refresh, refresh},
        {WEV_RefreshReq, win_GenCtrlRefreshReq},
        {WEV_ResetAttrib, resetAttrib},
        {WEV_SetAttrib, setAttrib},
        {WEV_SetColor, setColor},
        {WEV_SetPosition, win_GenCtrlSetPosition},
        {WEV_SetRefreshMode, win_GenCtrlSetRefreshMode},
        {WEV_Show, win_GenCtrlShow},
        {WEV_SetUsePttrnFlag, win_GenCtrlSetUsePttrnFlag},
    });
    for (const WinEventEntry& entry : own) {
        table[static_cast<std::size_t>(entry.code - 1)] = entry.handler;
    }
    return table;
}
