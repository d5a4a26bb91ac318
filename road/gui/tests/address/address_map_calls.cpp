// The map's countries and places as the address and city tests set them,
// and the street window recorded: the windows before the street window
// over the test's own places.
#include "road/gui/NameLists.h"
#include "road/gui/StreetOrPoiMenu.h"
#include "road/gui/tests/address/address_calls.h"
#include "road/gui/tests/gui_calls.h"

uint32_t wm_StreetWinOpen() { return AddressRecorded("wm_StreetWinOpen", "wm_StreetWinOpen"); }

bool namelist_BuildCountries(std::vector<MYSTRING>& names, std::vector<int32_t>& firstNumbers,
                             std::vector<int32_t>& secondNumbers)
{
    names = TestMap().countries;
    firstNumbers.assign(names.size(), 0);
    secondNumbers.assign(names.size(), 0);
    return !names.empty();
}

bool namelist_BuildForCity(const MYSTRING& country, std::vector<MYSTRING>& names, std::vector<int32_t>& ids)
{
    Gui().calls.push_back("namelist_BuildForCity " + country);
    names = TestMap().cities;
    ids.assign(names.size(), 0);
    return !names.empty();
}
