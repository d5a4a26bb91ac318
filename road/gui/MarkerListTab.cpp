// The goto menu's MARKER tab: 0 opens the marker list, 1 closes it, 2 gives
// it the focus.
#include "road/gui/GotoMenu.h"
#include "road/gui/MarkerList.h"

uint32_t wm_MarkerListOpen(int32_t mode) { return wm_MarkerListShowHide(mode); }
