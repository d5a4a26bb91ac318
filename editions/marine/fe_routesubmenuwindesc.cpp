// The static descriptor of the marine route sub-menu: "Goto WP..." above
// "Save", "Reverse", "Delete" and "Set Speed", with ">" beside "Save" and
// beside "Set Speed".
#include "frontend/features/fe_routewin.h"
#include "frontend/features/fe_routewin_internal.h"

#include "frontend/features/fe_menuwindesc.h"

namespace {

using namespace fe_menuwindesc;

constexpr int32_t kTextGotoWp = 546;
constexpr int32_t kTextSave = 626;
constexpr int32_t kTextReverse = 74;
constexpr int32_t kTextDelete = 257;
constexpr int32_t kTextSetSpeed = 595;
constexpr int32_t kCodeMore = 12;  // ">"

// Two pixels share a word, so the 118 by 102 window takes 6018 words; the size has to follow
// RouteSubMenuWn.
uint32_t RouteSubMenuPixels[118 * 102 / 2];
const WnInit RouteSubMenuWn = window(0, 161, 118, 102, 2, kWhite);
const RectangleInit RouteSubMenuRTi[] = {rectangle(4, 4, 110, 94, kOutline, kWhite, false)};
// "Goto WP..." is a list of its own at y 78, above the four-row list that starts at 6. The number
// before the texts is the row count and has to match them.
const TextListInit RouteSubMenuTXi[] = {
    list(6, 78, 99, 1, kTextGotoWp),
    list(6, 6, 94, 4, kTextSave, kTextReverse, kTextDelete, kTextSetSpeed),
};
// y grows upwards, so the label at 59 stands beside the top row of the lower list, "Save", and the
// one at 6 beside its bottom row, "Set Speed".
const LabelInit RouteSubMenuTLi[] = {
    label(101, 59, 10, 17, kCentre, kWhite, kNavy, 4, kCodeMore),
    label(101, 6, 10, 17, kCentre, kWhite, kNavy, 4, kCodeMore),
};
Widgets<2, 0, 0, 2, 0, 1, 0, 0, 0, 0> RouteSubMenuWidgets;

} // namespace

WD RouteSubMenuWD;

const WinInitInfo RouteSubMenuInfo =
    describe(RouteSubMenuPixels, &RouteSubMenuWn, {.tl = RouteSubMenuTLi, .tx = RouteSubMenuTXi, .rt = RouteSubMenuRTi},
             RouteSubMenuWidgets);

// "Set Speed" is the bottom entry of the lower list; if another text ends that list, this value
// has to change with it.
const int32_t fe_routewin::kSubMenuLastRow = fe_routewin::kRowSpeed;
