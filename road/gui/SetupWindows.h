// What the setup menu (window 3) and the operating mode selection (window
// 45) call of the setup pages, the dialogs and the goto menu.
#pragma once

#include "ui/graphics.h"
#include "ui/win_types.h"

#include <cstdint>

class CWin;
struct MSGBOXREQUEST;

// ---- The setup pages' windows ----
// The seven page handles (0-6) beside the setup menu's list.
CWin* wm_SetupSubPage(int32_t index);
// CWin::Init of the page with the description, data and position given.
void wm_SetupSubInit(CWin* page, WD* frame, const WinInitInfo* description, int16_t x, int16_t y, Screen* screen);
uint32_t wm_SetupSubCreate(CWin* page);
uint32_t wm_SetupSubShow(CWin* page);
uint32_t wm_SetupSubHide(CWin* page);

// ---- Windows created with the setup menu ----
uint32_t wm_Win37Create();
uint32_t wm_Win38Create();
uint32_t wm_LocalTimeCreate();
// The local time window (39): opened with the local time now, current.
uint32_t wm_LocalTimeOpen();
uint32_t wm_Win3HelpBarCreate();
uint32_t wm_SetupKeyBarCreate();
uint32_t wm_KeyHelpBarCreate();

// ---- The setup pages the menu opens ----
// Display page: 0 shows it, 1 hides it.
uint32_t wm_Win5ShowHide(int32_t mode);
// Car navigation page: 1 shows it, 0 hides it.
uint32_t wm_Win4ShowHide(int32_t mode);
// Route options of the other travel modes: instance 0 walking, 1 the
// outdoor modes.
uint32_t wm_Win46Open(int32_t instance);
uint32_t wm_Win6Open();
uint32_t wm_Win7Open();
uint32_t wm_Win8Open();

// ---- Help bar, goto menu, backlight, confirm box ----
// The setup menu's help bar: 0 shows it at (0,98), 1 hides it; nothing
// while help bars are off.
uint32_t wm_Win3PanelShowHide(int32_t mode);
// The same bar shown (0) or hidden (1) at another position (window 45's
// (0,129)).
uint32_t wm_Win3PanelShowHideAt(int32_t mode, int16_t x, int16_t y);
// The backlight window (36); it saves and restores the current window.
uint32_t wm_Win36Open();
// The confirm box at a position.
uint32_t wm_ConfirmShowRequestAt(const MSGBOXREQUEST* request, int32_t x, int32_t y);
// The setup pages' key legend: 0 shows it at the position, 1 hides it.
uint32_t wm_SetupKeyBarShowHide(int32_t mode, int16_t x, int16_t y);
// The battery saving window (37): its four switches of window 8's object.
uint32_t wm_Win37Open();
// The key legend panel of window 38, which the units page shows beside the
// local time window: 0 shows it at the position, 1 hides it; whether it is
// shown.
uint32_t wm_KeyHelpBarShowHide(int32_t mode, int16_t x, int16_t y);
bool wm_Win38LegendIsShown();
