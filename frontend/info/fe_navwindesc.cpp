// The static descriptors of the full-screen navigation pages built at
// start-up: the satellites page and the ship position page.
#include "frontend/info/fe_navwin.h"

#include "frontend/info/fe_infodesc.h"

#include "frontend/core/fe_navplan_calls.h"
#include "frontend/core/fe_status_calls.h"
#include "frontend/core/fe_windesc.h"

#include "ui/win_textarea.h"

namespace {

using namespace fe_windesc;
using fe_infodesc::area;
using fe_infodesc::box;
using fe_infodesc::kNoFill;
using fe_infodesc::rule;

constexpr int32_t kNoBorder = 0;
constexpr uint32_t kBars = 0x01000000u | WIN_PB_LEFT_TO_RIGHT | WGL_BORDER_OUTLINE;

// The language base comes last here so that it can default to 0, although the initialiser stores
// it before the length and decimals. Only the date field passes one.
constexpr UpdFieldInit field(int32_t x, int32_t y, int32_t width, int32_t height, int32_t fontIndex, int32_t format,
                             int32_t length, int32_t decimals, int32_t langBase = 0)
{
    return {{x, y, width, height, kField, kLight, kBlack}, font(fontIndex), format, langBase, length, decimals};
}

// A text area without a border or a fill pattern.
constexpr TextAreaInit textArea(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t background,
                                uint16_t ink)
{
    // The five colours after the box are all the background and only the last is the ink, so no
    // edge or pattern colour stands out from the page.
    return {{x, y, width, height, 0x02000000u | WGL_BORDER_NONE, background, ink}, background, background,
            background, background, background, ink};
}

// The language labels of the month names that the date fields show.
constexpr int32_t kFirstMonthCode = 18;

// ---- Satellites page ----

uint32_t SatellitesPixels[240 * 320 / 2];
// The window covers the whole 240 x 320 screen. The pixel buffer above has 240 * 320 / 2 = 38400
// words of 32 bits, which is 16 bits for each pixel.
const WnInit SatellitesWn = window(0, 0, 240, 320, kNoBorder, kLight);
// The first four labels stand around the sky plot at its top, bottom, right and left, since y
// grows upwards. Moving the plot means moving them too.
const LabelInit SatellitesTLi[] = {
    label(163, 203, 8, 11, kLeft, kLight, kNavy, 2, 1),  label(163, 66, 8, 11, kLeft, kLight, kNavy, 2, 2),
    label(229, 136, 8, 11, kLeft, kLight, kNavy, 2, 3),  label(94, 136, 8, 11, kLeft, kLight, kNavy, 2, 4),
    label(168, 28, 14, 11, kLeft, kLight, kNavy, 2, 15),
};
const LabelInit SatellitesLLi[] = {
    label(20, 250, 36, 15, kLeft, kLight, kNavy, 3, 110),  label(20, 225, 36, 15, kLeft, kLight, kNavy, 3, 111),
    label(168, 39, 68, 11, kLeft, kLight, kNavy, 2, 654),  label(21, 38, 54, 11, kLeft, kLight, kNavy, 2, 65),
    label(96, 38, 66, 11, kLeft, kLight, kNavy, 2, 32),    label(4, 298, 232, 18, kCentre, kLight, kNavy, 5, 15),
};
// The first area must stay at index 0, because FE_SAT_AREA names it as the surface for the signal
// column and the plot. It spans x 4 to 235 and y 51 to 219.
const DrawAreaInit SatellitesDAi[] = {area(4, 51, 232, 169, kWhite, kBlack), area(200, 234, 24, 36, kLight, kBlack)};
const TextAreaInit SatellitesTAi[] = {textArea(150, 275, 72, 18, kLight, kNavy)};
// Position in this array is the field number: latitude is field 0 and longitude field 1.
// Reordering the entries changes the numbers that refreshing code has to use.
const UpdFieldInit SatellitesUFi[] = {
    field(65, 246, 130, 20, 4, WIN_UF_LATITUDE, 11, 3),  field(65, 222, 130, 20, 4, WIN_UF_LONGITUDE, 12, 3),
    field(13, 272, 102, 20, 4, WIN_UF_DATE_MONTH_NAME, 8, 0, kFirstMonthCode),
    field(4, 7, 72, 32, 6, WIN_UF_UP_TO_999, 4, 1),      field(80, 8, 84, 32, 6, WIN_UF_ANGLE_2, 4, 0),
    field(169, 5, 60, 25, 5, WIN_UF_SIGNED_BY_SIZE, 4, 0),
};
// Rows are stacked downwards from the top, 14 pixels apart with bars 9 high, which leaves 5
// between them. Row 0 lies at y = 208 and row 11 at 208 - 154 = 54, so all twelve stay inside
// drawing area 0, which starts at y = 51.
constexpr ProgBarInit snrBar(int32_t row)
{
    return {{44, 208 - 14 * row, 50, 9, kBars, kWhite, kNavy}, {0, 0, 0, 0}, 60, 0, 1, kNavy};
}
// One bar for each of the FE_SAT_ROWS (12) rows; the two counts have to change together.
const ProgBarInit SatellitesPBi[] = {snrBar(0), snrBar(1), snrBar(2), snrBar(3), snrBar(4),  snrBar(5),
                                     snrBar(6), snrBar(7), snrBar(8), snrBar(9), snrBar(10), snrBar(11)};
// The boxes frame the fields and are placed by hand. The latitude field at 65, 246 of 130 x 20,
// for instance, sits in the box at 62, 244 of 136 x 24, with 3 pixels free at the sides and 2
// above and below. A moved field needs its box moved as well.
const RectangleInit SatellitesRTi[] = {
    rule(49),           rule(219),           rule(270),          rule(296),          box(11, 271, 106, 23),
    box(147, 272, 78, 23), box(62, 244, 136, 24), box(62, 220, 136, 24), box(2, 3, 75, 45), box(78, 3, 88, 45),
    box(167, 3, 70, 45),
};
// The counts equal the lengths of the arrays above: 5 text labels, 6 language labels, 2 drawing
// areas, 11 rectangles, 6 update fields and 12 bars. An entry added to an array needs its count
// raised here.
Widgets<5, 6, 2, 0, 0, 11, 6, 12, 0, 0> SatellitesWidgets;
Widget SatellitesTAWidgets[1];
TextAreaControl SatellitesTAs[1];

// ---- Ship position page ----

uint32_t LATInfoPixels[240 * 320 / 2];
const WnInit LATInfoWn = window(0, 0, 240, 320, kNoBorder, kLight);
const LabelInit LATInfoLLi[] = {
    label(50, 295, 153, 20, kCentre, kLight, kNavy, 5, 424), label(10, 280, 135, 15, kLeft, kLight, kNavy, 4, 417),
    label(10, 226, 135, 15, kLeft, kLight, kNavy, 4, 418),   label(10, 170, 220, 15, kLeft, kLight, kNavy, 4, 414),
    label(20, 20, 96, 13, kLeft, kLight, kNavy, 3, 421),     label(140, 88, 45, 13, kLeft, kLight, kNavy, 3, 114),
    label(21, 90, 45, 13, kLeft, kLight, kNavy, 3, 113),     label(187, 88, 48, 13, kLeft, kLight, kNavy, 2, 65),
    label(40, 146, 45, 15, kLeft, kLight, kNavy, 3, 419),    label(155, 148, 45, 15, kLeft, kLight, kNavy, 3, 420),
    label(79, 56, 60, 11, kLeft, kLight, kNavy, 2, 32),
};
// These two small areas lie at the right end of the latitude and longitude rows, in that order,
// and hold the calibration marks.
const DrawAreaInit LATInfoDAi[] = {area(223, 252, 11, 18, kLight, kNavy), area(223, 199, 11, 18, kLight, kNavy)};
// Each text area sits 3 pixels inside its box: 17, 123 of 98 x 18 within 14, 120 of 104 x 24.
const TextAreaInit LATInfoTAi[] = {textArea(17, 123, 98, 18, kLight, kNavy), textArea(132, 123, 98, 18, kLight, kNavy)};
const UpdFieldInit LATInfoUFi[] = {
    field(5, 243, 220, 31, 6, WIN_UF_LATITUDE, 5, 3),   field(3, 190, 220, 31, 6, WIN_UF_LONGITUDE, 7, 3),
    field(9, 50, 85, 35, 7, WIN_UF_ANGLE_2, 7, 3),      field(141, 51, 90, 34, 7, WIN_UF_UP_TO_999, 7, 3),
    field(120, 9, 78, 78, 6, WIN_UF_EAST_WEST, 4, 1),
};
const RectangleInit LATInfoRTi[] = {
    rule(45),           rule(114),           box(2, 186, 236, 96), box(14, 120, 104, 24), box(129, 120, 104, 24),
    box(5, 47, 114, 64), box(121, 47, 114, 64), box(116, 5, 86, 38), box(2, 140, 236, 46),
};
// The zeros stand for kinds this page does not have, text labels and progress bars among them; the
// others are 11 language labels, 2 drawing areas, 9 rectangles and 5 update fields.
Widgets<0, 11, 2, 0, 0, 9, 5, 0, 0, 0> LATInfoWidgets;
Widget LATInfoTAWidgets[2];
TextAreaControl LATInfoTAs[2];

// The descriptor with its text areas, a kind the shared building blocks leave out.
WinInitInfo withTextAreas(WinInitInfo info, int32_t count, const TextAreaInit* init, Widget* widgets,
                          TextAreaControl* controls)
{
    // The descriptor arrives by value, is extended and is returned, so this can wrap describe() in
    // the initialiser of a constant. The widget and control arrays passed in need one element for
    // each text area.
    fe_DescribeWidgets(&info, WK_TEXT_AREA, count, init, widgets, controls);
    return info;
}

} // namespace

WD SatellitesWD;
WD LATInfoWD;

const WinInitInfo SatellitesInfo = withTextAreas(
    describe(SatellitesPixels, &SatellitesWn,
             {.tl = SatellitesTLi, .ll = SatellitesLLi, .da = SatellitesDAi, .rt = SatellitesRTi,
              .uf = SatellitesUFi, .pb = SatellitesPBi},
             SatellitesWidgets),
    1, SatellitesTAi, SatellitesTAWidgets, SatellitesTAs);
// The designated initialisers leave out .tl and .pb, in line with the zero counts in
// LATInfoWidgets. The 2 is the length of the three text area arrays.
const WinInitInfo LATInfoInfo = withTextAreas(
    describe(LATInfoPixels, &LATInfoWn,
             {.ll = LATInfoLLi, .da = LATInfoDAi, .rt = LATInfoRTi, .uf = LATInfoUFi}, LATInfoWidgets),
    2, LATInfoTAi, LATInfoTAWidgets, LATInfoTAs);
