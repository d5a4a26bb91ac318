// The outdoor editions' built-in goto-nearest services: Port, Tide and
// Current, and the resorts, huts and parks of the place lists; result
// pictures centred on their place.
#include "frontend/features/fe_nearest_internal.h"
#include "frontend/features/fe_serviceicons.h"

namespace {

constexpr fe_gn::BuiltIn kBuiltIns[] = {
    {GN_PORT, 308, true, false, GN_PICTURE_PORT, 5, 13, {7, 1}, false, 0, GN_ICON_PORT, false, GN_PICTURE_PORT, 0x8010},
    {GN_TIDE, 284, true, false, GN_PICTURE_TIDE, 1, 1, {7, 1}, true, 5, GN_ICON_TIDE, true, 0, 0x8000},
    {GN_CURRENT, 285, true, false, GN_PICTURE_CURRENT, 12, 12, {7, 1}, true, 6, GN_ICON_CURRENT, true, 1, 0x001F},
    {GN_HUT, 361, true, true, GN_PICTURE_HUT, 9, 9, {7, 1}, false, 7, GN_ICON_HUT, false, GN_PICTURE_HUT, 0xE041},
    {GN_RESORT, 693, false, true, GN_PICTURE_RESORT, 14, 14, {7, 2}, false, 9, GN_ICON_RESORT, false,
     GN_PICTURE_RESORT, 0x001F},
    {GN_PARK, 741, false, true, GN_PICTURE_PARK, 0, 0, {7, 1}, false, 10, GN_ICON_PARK, false, GN_PICTURE_PARK, 0x5488},
};

} // namespace

std::span<const fe_gn::BuiltIn> fe_gn::builtIns() { return kBuiltIns; }

WinPosition fe_gn::highlightCorner(const WinPosition& place, int32_t side)
{
    return {place.x - side / 2, place.y - side / 2};
}
