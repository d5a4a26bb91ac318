// The code of the key or message that the GUI thread is handling.
#include "road/gui/wm_windows.h"

namespace {
int32_t inputCode = 0;
} // namespace

void wm_SetDispatchedKey(int32_t code) { inputCode = code; }

int32_t wm_GetDispatchedKey() { return inputCode; }
