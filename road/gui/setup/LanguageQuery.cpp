// The units page's language index (a file of its own, so that tests can
// give their own language).
#include "road/gui/setup/SetupPages.h"

int16_t wm_Win6GetLanguage() { return static_cast<int16_t>(wm_Win6Get()->language); }
