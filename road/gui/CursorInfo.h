// The rest timing of the map cursor: once the cursor has rested a second
// the information about the place under it comes up on the map screen, and
// it goes again after the controller's time-out, on a move or when the
// cursor view stops the timing. Driven by the once-a-second code 417
// (wm_CursorInfoTick, declared with the other windows in wm_windows.h).
#pragma once

#include <cstdint>
#include <ctime>

// Op 0 starts the timing when it is not running; op 1 stops a running
// timing and has the controller remove the information (key 409); other
// ops do nothing. 0x80000000.
uint32_t wm_CursorInfoTimer(int32_t op);
// The cursor moved: the rest starts again at the next tick, and shown
// information is removed (key 409 to the controller). 0x80000000.
uint32_t wm_CursorInfoReset();
// Marks the information as shown (a window that shows its own).
void wm_CursorInfoMarkShown();
// The calendar clock of the timing (null: the system's time).
using CURSORCLOCK = std::time_t (*)();
void wm_CursorInfoSetClock(CURSORCLOCK clock);
