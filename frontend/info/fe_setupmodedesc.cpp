// The static descriptors of the program mode page and of the main menu's
// car-navigation item.
#include "frontend/info/fe_setupdesc.h"

namespace {

using namespace fe_setupdesc;

constexpr int32_t kTextMarine = 349;   // "Vivodi Dizizizid"
constexpr int32_t kTextSki = 348;      // "Dav Ivuvodeva"
constexpr int32_t kTextHiking = 737;   // "Zaridi Razudivev"
constexpr int32_t kTextRoad = 256;     // "Zud Orezuzuru"

// ---- Program mode: the four programs, one a row ----

uint32_t SetupModePixels[240 * 86 / 2];
const WnInit SetupModeWn = window(0, 177, 240, 86, kBorderRaised, kLight);
const TextListInit SetupModeTXi[] = {rowList(6, 6, 228, 19, {kTextMarine, kTextSki, kTextHiking, kTextRoad})};
const RectangleInit SetupModeRTi[] = {frameRect(3, 3, 234, 80, kLight)};
Widgets<0, 0, 0, 1, 0, 1, 0, 0, 0, 0> SetupModeWidgets;

// ---- Car-navigation item: one row below the main menu ----

uint32_t CarNavigMenuItemPixels[(115 + 1) / 2 * 25];
const WnInit CarNavigMenuItemWn = window(0, 238, 115, 25, kBorderMenu, kWhite);
const DrawAreaInit CarNavigMenuItemDAi[] = {area(2, 0, 111, 23, kWhite)};
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> CarNavigMenuItemWidgets;

} // namespace

WD SetupModeWD, CarNavigMenuItemWD;

const WinInitInfo SetupModeInfo =
    describe(SetupModePixels, &SetupModeWn, {.tx = SetupModeTXi, .rt = SetupModeRTi}, SetupModeWidgets);
const WinInitInfo CarNavigMenuItemInfo =
    describe(CarNavigMenuItemPixels, &CarNavigMenuItemWn, {.da = CarNavigMenuItemDAi}, CarNavigMenuItemWidgets);
