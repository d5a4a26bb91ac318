// The window set-up creates the EXIT key bar and the mode title bar under
// these names; the start-up configuration shows the title bar while the
// travel mode is chosen and the chart reload hides it.
#include "road/gui/ModeBars.h"
#include "road/gui/wm_windows.h"

uint32_t wm_Win34Create() { return wm_ExitKeyBarCreate(); }
uint32_t wm_Win34CreatePanel() { return wm_ModeTitleBarCreate(wm_ModeTitleBar()); }
uint32_t wm_Win34Show() { return wm_ModeTitleBarShow(wm_ModeTitleBar()); }
uint32_t wm_Win34Hide() { return wm_ModeTitleBarHide(wm_ModeTitleBar()); }
