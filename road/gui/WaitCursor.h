// The wait cursor, animated by a thread of its own while the GUI thread is
// busy.
#pragma once

#include "road/gui/CWin.h"

#include <cstdint>

class CWaitCursorWin : public CWin {
public:
    int16_t frames = 1;
    WD* Frame() { return frame; }
};

// At the GUI thread's start: the semaphores, the thread (slot 6), the frame.
uint32_t wm_WaitCursorStart();
// Makes the caller's object the wait cursor and starts the animation.
uint32_t wm_WaitCursorInit(CWaitCursorWin* cursor);
uint32_t wm_WaitCursorRun();
// Ends the animation and waits until the cursor is hidden.
uint32_t wm_WaitCursorStop();
uint32_t wm_WaitCursorCancel();
// One step of the animation (the thread's): the first `frames` pieces.
uint32_t wm_WaitCursorDrawStep(CWaitCursorWin* cursor);
// Whether the wait cursor is on the screen.
bool wm_WaitCursorIsShown();
