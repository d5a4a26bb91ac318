// The static descriptor of the route legs list and its pages: the frame,
// the scroll bar of the two pages (left and right buttons, track, thumb,
// arrows), the rows and the header; page 0 the distances in 10 rows of 17
// pixels, page 1 the positions in 5 rows of 35 (the marine edition's four
// pages replace this file).
#include "frontend/features/fe_routewin.h"
#include "frontend/features/fe_routewin_internal.h"

#include "frontend/features/fe_menuwindesc.h"

namespace {

using namespace fe_menuwindesc;
using fe_routewin::HeaderText;

constexpr uint8_t kArrowTable = 0;  // Bitmap_08x08: image 2 left, 3 right
constexpr int32_t kTextDistance = 175, kTextPartial = 620, kTextTotal = 388, kTextPosition = 164;
constexpr int32_t kUnitFont = 8;

uint32_t RouteCurrentListPixels[240 * 231 / 2];
const WnInit RouteCurrentListWn = window(0, 32, 240, 231, 2, kWhite);
const RectangleInit RouteCurrentListRTi[] = {
    rectangle(4, 5, 230, 221, kOutline, kWhite, false), rectangle(6, 6, 14, 14, kRaised, kLight),
    rectangle(218, 6, 14, 14, kRaised, kLight),  rectangle(20, 6, 198, 14, kOutline, kLight),
    rectangle(20, 6, 99, 14, kRaised, kLight),
};
const BitmapInit RouteCurrentListBMi[] = {
    bitmap(9, 9, 8, 8, kArrowTable, 2, kLight),
    bitmap(221, 9, 8, 8, kArrowTable, 3, kLight),
};
const DrawAreaInit RouteCurrentListDAi[] = {area(6, 21, 226, 171, kWhite), area(6, 192, 226, 32, kWhite)};
Widgets<0, 0, 2, 0, 2, 5, 0, 0, 0, 0> RouteCurrentListWidgets;

} // namespace

WD RouteCurrentListWD;

const WinInitInfo RouteCurrentListInfo =
    describe(RouteCurrentListPixels, &RouteCurrentListWn,
             {.da = RouteCurrentListDAi, .bm = RouteCurrentListBMi, .rt = RouteCurrentListRTi},
             RouteCurrentListWidgets);

const fe_routewin::LegsLayout fe_routewin::legsLayout = {
    2,
    {{10, 17, 152, 4, fe_PrintPage01RowOnRouteCurrentListWin, 4,
      {{120, 16, 4, HeaderText::Language, kTextDistance},
       {110, 2, 3, HeaderText::Language, kTextPartial},
       {175, 2, 3, HeaderText::Language, kTextTotal},
       {195, 16, kUnitFont, HeaderText::DistanceUnit, 0}}},
     {5, 35, 136, 4, fe_PrintPage02RowOnRouteCurrentListWin, 1, {{120, 2, 4, HeaderText::Language, kTextPosition}}}},
    false,
};
