#include "road/gui/tests/address/address_calls.h"

#include "road/gui/StreetOrPoiMenu.h"
#include "road/gui/tests/gui_calls.h"
#include "road/gui/wm_windows.h"

namespace {
uint32_t recorded(const std::string& name, const std::string& call)
{
    Gui().calls.push_back(call);
    const auto found = AddressResults().find(name);
    return found == AddressResults().end() ? 0x80000000u : found->second;
}
uint32_t recorded(const std::string& name) { return recorded(name, name); }
} // namespace

std::map<std::string, uint32_t>& AddressResults()
{
    static std::map<std::string, uint32_t> results;
    return results;
}

uint32_t wm_Win21Clear() { return recorded("wm_Win21Clear"); }
uint32_t wm_StreetWinOpen() { return recorded("wm_StreetWinOpen"); }
uint32_t wm_Win19Open() { return recorded("wm_Win19Open"); }
uint32_t wm_CityWinOpen() { return recorded("wm_CityWinOpen"); }
