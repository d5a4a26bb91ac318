// The static descriptors of the place-name search: the keyboard above the
// name list with its scroll bar.
#include "frontend/info/fe_ports_internal.h"

#include "frontend/info/fe_setupdesc.h"

namespace {

using namespace fe_setupdesc;

// ---- Keyboard: the key pictures beside the typed text, the title above ----

uint32_t NewPortsPixels[240 * 60 / 2];
const WnInit NewPortsWn = window(FE_NEW_PORTS_X, FE_NEW_PORTS_Y, 240, 60, kBorderMenu, kLight);
const DrawAreaInit NewPortsDAi[] = {
    area(60, 5, 28, 28, kLight),
    area(90, 10, 63, 25, kLight),
    area(162, 5, 28, 28, kLight),
    area(5, 34, 230, 20, kLight),
};
Widgets<0, 0, 4, 0, 0, 0, 0, 0, 0, 0> NewPortsWidgets;

// ---- Name list: ten rows beside a scroll bar, in a frame ----

// A raised, filled box of the bar.
constexpr RectangleInit barBox(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t fill)
{
    return RectangleInit{{x, y, width, height, WIN_RECT_DEFAULT_ATTRIB, kBlack, fill}, 0, {1, 1}, 0, 0, {0, 0}, 0,
                         kBlack, kGrey, kWhite, kLight};
}
constexpr BitmapInit barArrow(int32_t x, int32_t y, uint8_t image)
{
    return {{x, y, 8, 8, 0x01000001u, kLight, kBlack}, 0, image, {0, 0}, 1, kLight};
}

uint32_t PortNamesPixels[240 * 204 / 2];
const WnInit PortNamesWn = window(0, 0, 240, 204, kBorderMenu, kLight);
const DrawAreaInit PortNamesDAi[] = {area(3, 3, 220, 198, kWhite)};
// The frame, then the scroll bar: the two arrow boxes, the track and the thumb.
const RectangleInit PortNamesRTi[] = {
    frameRect(2, 2, 236, 200, kWhite),
    barBox(222, 186, 14, 14, kLight),
    barBox(222, 4, 14, 14, kLight),
    barBox(222, 18, 14, 168, kWhite),
    barBox(222, 18, 14, 14, kLight),
};
const BitmapInit PortNamesBMi[] = {barArrow(226, 189, 0), barArrow(226, 7, 1)};
Widgets<0, 0, 1, 0, 2, 5, 0, 0, 0, 0> PortNamesWidgets;

} // namespace

WD NewPortsWD, PortNamesWD;

const int32_t fe_ports::rowBase = 197;

const WinInitInfo NewPortsInfo = describe(NewPortsPixels, &NewPortsWn, {.da = NewPortsDAi}, NewPortsWidgets);
const WinInitInfo PortNamesInfo = describe(PortNamesPixels, &PortNamesWn,
                                           {.da = PortNamesDAi, .bm = PortNamesBMi, .rt = PortNamesRTi},
                                           PortNamesWidgets);
