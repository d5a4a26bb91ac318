// The search windows' records of the location being chosen, apart from any
// window so that each search window reaches them alone.
#include "road/gui/wm_windows.h"
#include "road/userdata/CAddressSearch.h"
#include "road/userdata/CRecentLocations.h"

namespace {

ADDRESS currentAddress;
SELECTEDADDRESS selectedAddress;
SELECTEDPOI selectedPoi;
RecentLocation selectedPoiEntry;

} // namespace

ADDRESS* wm_GetCurrentAddress() { return &currentAddress; }

SELECTEDADDRESS* wm_GetSelectedAddress() { return &selectedAddress; }

SELECTEDPOI* wm_GetSelectedPoi() { return &selectedPoi; }

RecentLocation* wm_GetSelectedPoiEntry() { return &selectedPoiEntry; }
