// The message box, the confirm box (window 32) and the notice popup, with
// the time-out thread (slot 7) that the message box, the notice and the
// autozoom question share. The requests and the operations the core calls
// are declared in wm_windows.h; these are the rest.
#pragma once

#include "road/gui/wm_windows.h"
#include "ui/win_types.h"

#include <cstdint>

// op 0 shows the box prepared by the last request (starting the 2 s
// time-out unless the request asked for none), op 1 hides it.
uint32_t wm_MsgBoxShowHide(int32_t op);
bool wm_MsgBoxIsShown();

// The confirm box laid out for the request (20 pixels wider) at (x, y).
uint32_t wm_ConfirmShowRequestAt(const MSGBOXREQUEST* request, int32_t x, int32_t y);
// op 0 shows the confirm box as the last request laid it out and makes it
// current; op 1 hides it, removes the callback and restores the window that
// was current before.
uint32_t wm_ConfirmShowHide(int32_t op);

// The notice popup ("Delete ...?", "Enter = Yes"): created once; op 0 shows
// it with a 2 s time-out posting 413, op 1 hides it. Callers set label 0's
// text on its frame before showing it.
uint32_t wm_NoticeShowHide(int32_t op);
bool wm_NoticeIsShown();
WD* wm_NoticeFrame();

// Starts the time-out thread: {type, code} is posted to the application
// queue after the seconds unless the run flag is cleared first. 1 when the
// thread runs, 0 when it could not be created.
int32_t wm_MsgBoxStartTimer(int32_t code, int32_t type, int32_t seconds);
// Writes the run flag (0 stops every running time-out at its next tick).
void wm_SetTimerFlag(int32_t value);
void* wm_MsgBoxTimerThread(void* argument);
// The tick's wait (10 ms by default); a null function restores it.
using MSGBOXTICKSLEEP = void (*)(int32_t milliseconds);
void wm_MsgBoxSetTickSleep(MSGBOXTICKSLEEP sleep);

// Whether window 8's page is shown (its key 211 closes the confirm box).
bool wm_Win8IsShown();
