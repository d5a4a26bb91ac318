// The marine descriptors of the port-name search: a lower keyboard with no
// title above a names list ten pixels taller.
#include "frontend/info/fe_ports_internal.h"

#include "frontend/info/fe_setupdesc.h"

namespace {

using namespace fe_setupdesc;

// ---- Keyboard: the key pictures beside the typed text ----

constexpr int32_t kKeyboardY = 213;
uint32_t NewPortsPixels[240 * 50 / 2];
const WnInit NewPortsWn = window(0, kKeyboardY, 240, 50, kBorderMenu, kLight);
const DrawAreaInit NewPortsDAi[] = {
    area(60, 5, 28, 40, kLight),
    area(90, 12, 63, 25, kLight),
    area(162, 5, 28, 40, kLight),
};
Widgets<0, 0, 3, 0, 0, 0, 0, 0, 0, 0> NewPortsWidgets;

// ---- Names list: ten rows beside a scroll bar, in a frame ----

constexpr RectangleInit barBox(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t fill)
{
    return RectangleInit{{x, y, width, height, WIN_RECT_DEFAULT_ATTRIB, kBlack, fill}, 0, {1, 1}, 0, 0, {0, 0}, 0,
                         kBlack, kGrey, kWhite, kLight};
}
constexpr BitmapInit barArrow(int32_t x, int32_t y, uint8_t image)
{
    return {{x, y, 8, 8, 0x01000001u, kLight, kBlack}, 0, image, {0, 0}, 1, kLight};
}

uint32_t PortNamesPixels[240 * 214 / 2];
const WnInit PortNamesWn = window(0, 0, 240, 214, kBorderMenu, kLight);
const DrawAreaInit PortNamesDAi[] = {area(3, 3, 220, 208, kWhite)};
const RectangleInit PortNamesRTi[] = {
    frameRect(2, 2, 236, 210, kWhite),
    barBox(222, 196, 14, 14, kLight),
    barBox(222, 4, 14, 14, kLight),
    barBox(222, 18, 14, 178, kWhite),
    barBox(222, 18, 14, 14, kLight),
};
const BitmapInit PortNamesBMi[] = {barArrow(226, 199, 0), barArrow(226, 7, 1)};
Widgets<0, 0, 1, 0, 2, 5, 0, 0, 0, 0> PortNamesWidgets;

} // namespace

WD NewPortsWD, PortNamesWD;

const int32_t fe_ports::rowBase = 204;

const WinInitInfo NewPortsInfo = describe(NewPortsPixels, &NewPortsWn, {.da = NewPortsDAi}, NewPortsWidgets);
const WinInitInfo PortNamesInfo = describe(PortNamesPixels, &PortNamesWn,
                                           {.da = PortNamesDAi, .bm = PortNamesBMi, .rt = PortNamesRTi},
                                           PortNamesWidgets);
