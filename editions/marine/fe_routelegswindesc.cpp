// The static descriptor of the marine route legs list, shorter above the
// speed-and-fuel strip, and its four pages: distances, times, fuel and
// bearing in 8 rows of 18 pixels, positions in 4 rows of 36.
#include "frontend/features/fe_routewin.h"
#include "frontend/features/fe_routewin_internal.h"

#include "frontend/features/fe_menuwindesc.h"

namespace {

using namespace fe_menuwindesc;
using fe_routewin::HeaderText;

constexpr uint8_t kArrowTable = 0;  // Bitmap_08x08: image 2 left, 3 right
constexpr int32_t kTextDistance = 175, kTextPartial = 620, kTextTotal = 388, kTextPosition = 164, kTextTime = 34,
                  kTextFuel = 100, kTextBearing = 174;
constexpr int32_t kUnitFont = 8, kHeadFont = 4, kSubFont = 3, kRowFont = 4, kNumberFont = 10;

// Half a word for each pixel of the 240 by 201 window, 24120 words in all. The size is written
// again in RouteCurrentListWn, so the two have to change together.
uint32_t RouteCurrentListPixels[240 * 201 / 2];
const WnInit RouteCurrentListWn = window(0, 62, 240, 201, 2, kWhite);
// The bar at the bottom is laid end to end: a 14 pixel button from x 6, the track from 20 to 218,
// and the second button from 218. The last rectangle lies over the left half of the track, 99 of
// its 198 pixels.
const RectangleInit RouteCurrentListRTi[] = {
    rectangle(4, 5, 230, 191, kOutline, kWhite, false), rectangle(6, 6, 14, 14, kRaised, kLight),
    rectangle(218, 6, 14, 14, kRaised, kLight),  rectangle(20, 6, 198, 14, kOutline, kLight),
    rectangle(20, 6, 99, 14, kRaised, kLight),
};
// Each 8 pixel arrow is centred in its 14 pixel button with a margin of 3, so the buttons at 6 and
// 218 give 9 and 221. Moving a button means moving its arrow too.
const BitmapInit RouteCurrentListBMi[] = {
    bitmap(9, 9, 8, 8, kArrowTable, 2, kLight),
    bitmap(221, 9, 8, 8, kArrowTable, 3, kLight),
};
// y grows upwards: the first area holds the rows from 21 to 162 and the second, for the header
// texts, starts right above it at 162.
const DrawAreaInit RouteCurrentListDAi[] = {area(6, 21, 226, 141, kWhite), area(6, 162, 226, 32, kWhite)};
// Third, fifth and sixth are the numbers of draw areas, bitmaps and rectangles, equal to the
// lengths of the arrays above.
Widgets<0, 0, 2, 0, 2, 5, 0, 0, 0, 0> RouteCurrentListWidgets;

constexpr fe_routewin::LegsHeaderText partial{110, 2, kSubFont, HeaderText::Language, kTextPartial};
constexpr fe_routewin::LegsHeaderText total{175, 2, kSubFont, HeaderText::Language, kTextTotal};

} // namespace

WD RouteCurrentListWD;

const WinInitInfo RouteCurrentListInfo =
    describe(RouteCurrentListPixels, &RouteCurrentListWn,
             {.da = RouteCurrentListDAi, .bm = RouteCurrentListBMi, .rt = RouteCurrentListRTi},
             RouteCurrentListWidgets);

// The number before each list of header texts is written by hand and has to match the list. The
// first row reaches the top of the 141 pixel row area on both kinds of page: 123 + 18 = 141 and
// 105 + 36 = 141, so a new row height needs a new first y.
const fe_routewin::LegsLayout fe_routewin::legsLayout = {
    4,
    {{8, 18, 123, kRowFont, fe_PrintPage01RowOnRouteCurrentListWin, 4,
      {{120, 16, kHeadFont, HeaderText::Language, kTextDistance},
       partial,
       total,
       {195, 16, kUnitFont, HeaderText::DistanceUnit, 0}}},
     {8, 18, 123, kNumberFont, fe_PrintPage02RowOnRouteCurrentListWin, 3,
      {{145, 16, kHeadFont, HeaderText::Language, kTextTime}, partial, total}},
     {8, 18, 123, kNumberFont, fe_PrintPage03RowOnRouteCurrentListWin, 4,
      {{110, 16, kHeadFont, HeaderText::Language, kTextFuel},
       {110, 2, kSubFont, HeaderText::FuelUnit, 0},
       {180, 16, kHeadFont, HeaderText::Language, kTextBearing},
       {180, 2, kSubFont, HeaderText::BearingReference, 0}}},
     {4, 36, 105, kRowFont, fe_PrintPage04RowOnRouteCurrentListWin, 1,
      {{120, 2, kHeadFont, HeaderText::Language, kTextPosition}}}},
    true,
};
