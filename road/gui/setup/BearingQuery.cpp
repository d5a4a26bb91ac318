// The units page's bearing (a file of its own, so that tests can give their
// own value).
#include "road/gui/setup/SetupPages.h"

int32_t wm_Win6GetBearing() { return wm_Win6Get()->bearing; }
