// The static descriptor of the runway view (navigation window 19).
#include "frontend/info/wm_runway.h"

#include "frontend/core/fe_windesc.h"

namespace {

using namespace fe_windesc;

// Lays out the runway view's window as constant tables, one table for each kind of widget. The
// builders below fill the repeated colours and alignments, and describe joins the tables, the
// pixel buffer and the widget storage into RunWayInfo. A widget is addressed by its position in
// its table, so the draw areas must stay in the order of kRunwayArea, kNameArea and kArrowArea,
// and the value fields in the order from kDistanceField to kTurnField.
constexpr DrawAreaInit area(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t background)
{
    return {{x, y, width, height, kLeft, background, kNavy}, background, background, background, background,
            background, kNavy};
}

// A value box's field; the ones with a label inside their width start at
// their left edge.
constexpr UpdFieldInit field(int32_t x, int32_t y, int32_t width, int32_t height, int32_t format, int32_t length,
                             int32_t decimals, uint32_t align = kField)
{
    return {{x, y, width, height, align, kLight, kNavy}, font(5), format, 0, length, decimals};
}

constexpr RectangleInit box(int32_t x, int32_t y, int32_t width, int32_t height)
{
    constexpr uint8_t kNoFill = 8;
    return {{x, y, width, height, kLeft | WGL_BORDER_OUTLINE, kLight, kLight}, 0, {0, 0}, 0, kNoFill, {0, 0}, 0,
            kNavy, kNavy, kNavy, kNavy};
}

// Gives a solid strip in a single grey; a width or height of 1 turns it into a line, as in rule(0,
// 47, 240, 1) across the window.
constexpr RectangleInit rule(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return {{x, y, width, height, kLeft, kGrey, kGrey}, 0, {0, 0}, 0, 0, {0, 0}, 0, kGrey, kGrey, kGrey, kGrey};
}

// Colours are 16 bits wide, so each 32-bit word holds two pixels and the 240 x 320 window needs
// 38400 words.
uint32_t RunWayPixels[240 * 320 / 2];
const WnInit RunWayWn = window(0, 0, 240, 320, 0, kLight);
const LabelInit RunWayTLi[] = {
    label(212, 276, 24, 11, kLeft, kLight, kNavy, 2, 49),  // "BRG"
    label(112, 285, 8, 11, kLeft, kLight, kNavy, 2, 13),   // "H"
    label(144, 285, 8, 11, kLeft, kLight, kNavy, 2, 34),   // the seconds mark
    label(64, 276, 16, 11, kLeft, kLight, kNavy, 2, 16),   // the distance's unit
    label(161, 30, 16, 11, kLeft, kLight, kNavy, 2, 16),   // the cross-track error's unit
    label(124, 30, 24, 11, kLeft, kLight, kNavy, 2, 68),   // "XTD"
    label(182, 30, 20, 11, kLeft, kLight, kNavy, 2, 68),   // "XTD" of "XTD LIM"
};
const LabelInit RunWayLLi[] = {
    label(7, 30, 56, 11, kLeft, kLight, kNavy, 2, 413),    // "COURSE"
    label(199, 278, 13, 11, kLeft, kLight, kNavy, 0, 99),  // the bearing's reference
    label(47, 7, 17, 11, kLeft, kLight, kNavy, 0, 99),     // the course's reference
    label(202, 30, 34, 11, kLeft, kLight, kNavy, 2, 607),  // "LIM"
};
const DrawAreaInit RunWayDAi[] = {area(6, 51, 228, 222, kLight), area(4, 302, 232, 15, kLight),
                                  area(76, 28, 25, 21, kLight)};
const BitmapInit RunWayBMi[] = {
    {{80, 297, 24, 24, 0x01000001u, kLight, kNavy}, wm_runway::kSymbols, wm_runway::kTabImage, {0, 0}, 0, 0},
};
// Left alignment keeps the digits away from labels lying inside the field: the time field spans x
// 84 to 152 and its labels start at 112 and 144.
const UpdFieldInit RunWayUFi[] = {
    field(8, 277, 54, 22, WIN_UF_AUTO_DECIMALS, 4, 2),     field(84, 277, 68, 22, WIN_UF_DURATION, 5, 0, kLeft),
    field(163, 278, 47, 22, WIN_UF_ANGLE, 4, 0, kLeft),    field(125, 6, 47, 22, WIN_UF_AUTO_DECIMALS, 4, 2),
    field(183, 6, 47, 22, WIN_UF_AUTO_DECIMALS, 4, 2),     field(11, 7, 47, 22, WIN_UF_ANGLE_2, 4, 0, kLeft),
    field(67, 7, 47, 22, WIN_UF_SIGNED_ANGLE, 4, 0),
};
// The lower boxes start at y 273 and are 24 high, so they share row 296 with the name box. The
// last rule fills column 120, left free between the boxes ending at 119 and starting at 121.
const RectangleInit RunWayRTi[] = {
    box(2, 296, 236, 23),  box(2, 273, 78, 24),  box(81, 273, 80, 24), box(162, 273, 76, 24),
    box(2, 3, 62, 42),     box(65, 3, 55, 42),   box(121, 3, 57, 42),  box(179, 3, 59, 42),
    rule(0, 47, 240, 1),   rule(0, 49, 240, 1),  rule(0, 271, 240, 1), rule(120, 3, 1, 42),
};
// The counts must follow the tables: 7 text labels, 4 language labels, 3 draw areas, 1 bitmap, 12
// rectangles and 7 fields. Adding a table row means raising its number here.
Widgets<7, 4, 3, 0, 1, 12, 7, 0, 0, 0> RunWayWidgets;

} // namespace

WD RunWayWD;

const WinInitInfo RunWayInfo = describe(RunWayPixels, &RunWayWn,
                                        {.tl = RunWayTLi, .ll = RunWayLLi, .da = RunWayDAi, .bm = RunWayBMi,
                                         .rt = RunWayRTi, .uf = RunWayUFi},
                                        RunWayWidgets);
