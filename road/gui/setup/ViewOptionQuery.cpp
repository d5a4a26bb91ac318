// The view cycle's options: rows 0-3 of the information windows page for
// the current travel mode (a file of its own, so that tests can give their
// own options).
#include "road/gui/setup/SetupPages.h"
#include "road/gui/wm_windows.h"

bool wm_Win7GetViewOption(int32_t option) { return option >= 0 && option < 4 && wm_IsInfoWindowOn(option); }
