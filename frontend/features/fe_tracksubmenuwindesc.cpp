// The static descriptor of the track sub-menu: "Graph", "Save All" and
// "Delete", with ">" beside "Save All" (the marine edition's two rows
// replace this file).
#include "frontend/features/fe_track.h"

#include "frontend/features/fe_menuwindesc.h"

namespace {

using namespace fe_menuwindesc;

constexpr int32_t kTextGraph = 118;
constexpr int32_t kTextSaveAll = 552;
constexpr int32_t kTextDelete = 257;
constexpr int32_t kCodeMore = 12;  // ">"

uint32_t TrackSubMenuPixels[118 * 64 / 2];
const WnInit TrackSubMenuWn = window(0, 199, 118, 64, 2, kWhite);
const TextListInit TrackSubMenuTXi[] = {list(4, 5, 94, 3, kTextGraph, kTextSaveAll, kTextDelete)};
const LabelInit TrackSubMenuTLi[] = {label(100, 23, 12, 18, kCentre, kWhite, kNavy, 4, kCodeMore)};
Widgets<1, 0, 0, 1, 0, 0, 0, 0, 0, 0> TrackSubMenuWidgets;

} // namespace

WD TrackSubMenuWD;

const WinInitInfo TrackSubMenuInfo = describe(TrackSubMenuPixels, &TrackSubMenuWn,
                                              {.tl = TrackSubMenuTLi, .tx = TrackSubMenuTXi}, TrackSubMenuWidgets);
