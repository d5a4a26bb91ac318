// The units page's time offset (a file of its own, so that tests can give
// their own value).
#include "road/gui/setup/SetupPages.h"

int16_t wm_Win6GetTimeOffset() { return wm_Win6Get()->timeOffset; }
