// The city window recorded, for the tests of the windows that open it.
#include "road/gui/tests/address/address_calls.h"
#include "road/gui/tests/gui_calls.h"
#include "road/gui/wm_windows.h"

uint32_t wm_CityWinOpen()
{
    Gui().calls.push_back("wm_CityWinOpen");
    const auto found = AddressResults().find("wm_CityWinOpen");
    return found == AddressResults().end() ? 0x80000000u : found->second;
}
