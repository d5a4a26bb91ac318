// The object id of a point of interest named in a place, as the use-as menu
// finds it: its first id in the point-of-interest theme's name index, the
// theme the controller takes the point's position from.
#include "road/gui/AddressEntryWin.h"
#include "road/gui/PoiCategoriesWin.h"

int32_t wm_PoiCatCollect(int32_t cityIndex, const std::string& name) { return wm_FindNameId(cityIndex, name); }
