// The units page's time setting and distance unit (a file of their own, so
// that tests can give their own values).
#include "road/gui/setup/SetupPages.h"

int16_t wm_Win6GetTimeSetting() { return wm_Win6Get()->timeSetting; }

int32_t wm_Win6GetDistanceUnits() { return wm_Win6Get()->distanceUnit; }
