// The static descriptor of the compass page (navigation window 28): the
// dial under the turning rose, and the bottom row of three boxes: the
// edition's first cell, the bearing with its reference, the time.
#include "frontend/info/fe_setupdesc.h"
#include "frontend/info/wm_instruments_internal.h"

namespace {

using namespace fe_setupdesc;

constexpr int32_t kTextBearing = 669;
constexpr int32_t kTextLocalTime = 430;
constexpr int32_t kCodeMagneticMark = 25;
constexpr uint8_t kDialTable = 37;

// Builds a number field of the bottom row in font 5, without decimals; length is the room in
// characters.
constexpr UpdFieldInit number(int32_t x, int32_t y, int32_t width, int32_t height, int32_t format, int32_t length)
{
    return {{x, y, width, height, kField, kLight, kBlack}, font(5), format, 0, length, 0};
}

// Two 16-bit pixels share a word, hence half of 240 * 320.
uint32_t CompassPixels[240 * 320 / 2];
const WnInit CompassWn = window(0, 0, 240, 320, kNoBorder, kLight);
// The position in the array is the label's index: showHeading rewrites label 1 when the reference
// changes, so the mark given here is just the starting text.
const LabelInit CompassTLi[] = {
    wm_compass::kFirstCell.unit,
    label(137, 7, 12, 13, kLeft, kLight, kNavy, 2, kCodeMagneticMark),
};
// Entry 2 is the time's title, which showTime switches between local time and GMT.
const LabelInit CompassLLi[] = {
    wm_compass::kFirstCell.title,
    label(77, 40, 72, 13, kLeft, kLight, kNavy, 2, kTextBearing),
    label(155, 40, 80, 13, kLeft, kLight, kNavy, 2, kTextLocalTime),
};
// Area 0 takes the time and area 1 the rose. Area 1 is 234 wide, and the rose's centre of 117 is
// half of that, so the two must change together.
const DrawAreaInit CompassDAi[] = {area(157, 15, 78, 20, kLight), area(3, 61, 234, 257, kLight, kBlack)};
const BitmapInit CompassBMi[] = {{{10, 80, 220, 220, 0x01000001u, kLight, kBlack}, kDialTable, 0, {0, 0}, 0, 0}};
const RectangleInit CompassRTi[] = {frameRect(2, 4, 72, 53, kLight), frameRect(74, 4, 78, 53, kLight),
                                    frameRect(152, 4, 86, 53, kLight)};
const UpdFieldInit CompassUFi[] = {wm_compass::kFirstCell.value,
                                   number(79, 9, 68, 30, WIN_UF_ANGLE_2, 3)};
// The counts follow the arrays above: 2 text labels, 3 titles, 2 areas, 1 bitmap, 3 frames and 2
// fields. An added entry needs its count raised too.
Widgets<2, 3, 2, 0, 1, 3, 2, 0, 0, 0> CompassWidgets;

} // namespace

WD CompassWD;
const WinInitInfo CompassInfo = describe(
    CompassPixels, &CompassWn,
    {.tl = CompassTLi, .ll = CompassLLi, .da = CompassDAi, .bm = CompassBMi, .rt = CompassRTi, .uf = CompassUFi},
    CompassWidgets);
