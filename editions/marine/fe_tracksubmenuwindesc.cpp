// The static descriptor of the marine track sub-menu: "Save All" over
// "Delete" in a frame, with ">" beside "Save All".
#include "frontend/features/fe_track.h"

#include "frontend/features/fe_menuwindesc.h"

namespace {

using namespace fe_menuwindesc;

constexpr int32_t kTextSaveAll = 552;
constexpr int32_t kTextDelete = 257;
constexpr int32_t kCodeMore = 12;  // ">"

uint32_t TrackSubMenuPixels[118 * 46 / 2];
const WnInit TrackSubMenuWn = window(0, 217, 118, 46, 2, kWhite);
const RectangleInit TrackSubMenuRTi[] = {rectangle(4, 3, 110, 40, kOutline, kWhite, false)};
const TextListInit TrackSubMenuTXi[] = {list(6, 5, 94, 2, kTextSaveAll, kTextDelete)};
const LabelInit TrackSubMenuTLi[] = {label(100, 23, 12, 18, kCentre, kWhite, kNavy, 4, kCodeMore)};
Widgets<1, 0, 0, 1, 0, 1, 0, 0, 0, 0> TrackSubMenuWidgets;

} // namespace

WD TrackSubMenuWD;

const WinInitInfo TrackSubMenuInfo =
    describe(TrackSubMenuPixels, &TrackSubMenuWn, {.tl = TrackSubMenuTLi, .tx = TrackSubMenuTXi, .rt = TrackSubMenuRTi},
             TrackSubMenuWidgets);
