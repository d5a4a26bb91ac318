// The street window recorded: the windows before it tested on their own.
#include "road/gui/StreetOrPoiMenu.h"
#include "road/gui/tests/address/address_calls.h"

uint32_t wm_StreetWinOpen() { return AddressRecorded("wm_StreetWinOpen", "wm_StreetWinOpen"); }
