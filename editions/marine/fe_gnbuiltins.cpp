// The marine built-in goto-nearest services: Port, Tide and Current, their
// pictures set further into the cell; result pictures drawn with their
// corner at the place's pixel, as the chart draws its port icons.
#include "frontend/features/fe_nearest_internal.h"
#include "frontend/features/fe_serviceicons.h"

namespace {

constexpr fe_gn::BuiltIn kBuiltIns[] = {
    {GN_PORT, 308, true, false, GN_PICTURE_PORT, 5, 13, {7, 2}, false, 0, GN_ICON_PORT, false, GN_PICTURE_PORT, 0x8010},
    {GN_TIDE, 284, true, false, GN_PICTURE_TIDE, 1, 1, {8, 1}, true, 5, GN_ICON_TIDE, true, 0, 0x8000},
    {GN_CURRENT, 285, true, false, GN_PICTURE_CURRENT, 12, 12, {8, 1}, true, 6, GN_ICON_CURRENT, true, 1, 0x001F},
};

} // namespace

std::span<const fe_gn::BuiltIn> fe_gn::builtIns() { return kBuiltIns; }

WinPosition fe_gn::highlightCorner(const WinPosition& place, int32_t) { return place; }
