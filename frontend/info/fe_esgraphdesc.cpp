// The static descriptors of the depth graph's windows (the profile with its
// scale, the latest depth and the water temperature) and their build at
// start-up.
#include "frontend/info/fe_esgraph.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_windesc.h"

#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

namespace {

using namespace fe_windesc;

// Sets out three windows as constant tables and creates them. Each window has a pixel buffer, a
// window record, its widget records and a Widgets object, which describe ties into one
// WinInitInfo. fe_InitWinESGraph then hands each WinInitInfo to WN_WinCreate together with the WD
// that stands for the window from then on. The buffers hold two 16-bit pixels to a word, hence
// width * height / 2: 240 x 136 takes 16320 words.
constexpr DrawAreaInit area(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return {{x, y, width, height, kLeft, kWhite, kNavy}, kWhite, kWhite, kWhite, kWhite, kWhite, kNavy};
}

constexpr RectangleInit frame(int32_t x, int32_t y, int32_t width, int32_t height)
{
    constexpr uint8_t kNoFill = 8;
    return {{x, y, width, height, kLeft | WGL_BORDER_OUTLINE, kLight, kLight}, 0, {0, 0}, 0, kNoFill, {0, 0}, 0,
            kNavy, kNavy, kNavy, kNavy};
}

constexpr UpdFieldInit field(int32_t x, int32_t y, int32_t width, int32_t height, int32_t fontIndex, int32_t format,
                             int32_t length, int32_t decimals)
{
    return {{x, y, width, height, kField, kLight, kNavy}, font(fontIndex), format, 0, length, decimals};
}

// ---- The profile and its scale: 240 x 136 ----

uint32_t ESGraphPixels[240 * 136 / 2];
const WnInit ESGraphWn = window(0, 0, 240, 136, 0, kLight);
const DrawAreaInit ESGraphDAi[] = {area(7, 7, 184, 122), area(196, 6, 38, 124)};
// Each frame surrounds its draw area, so the two must be moved together: the first leaves 2 pixels
// on every side (5 to 193 around 7 to 191), the second 1 pixel.
const RectangleInit ESGraphRTi[] = {frame(5, 5, 188, 126), frame(195, 5, 40, 126)};
// The counts must agree with the arrays given to describe: the third is the draw areas, the sixth
// the rectangles.
Widgets<0, 0, 2, 0, 0, 2, 0, 0, 0, 0> ESGraphWidgets;

// ---- The latest depth: 86 x 30 ----

uint32_t ESLastValPixels[86 * 30 / 2];
const WnInit ESLastValWn = window(0, 0, 86, 30, 1, kLight);
const UpdFieldInit ESLastValUFi[] = {field(2, 3, 64, 25, 5, WIN_UF_UP_TO_999, 4, 1)};
// Starts at x 66, exactly where the value field ends (2 + 64).
const LabelInit ESLastValLLi[] = {label(66, 1, 18, 15, kLeft, kLight, kNavy, 3, 49)};
Widgets<0, 1, 0, 0, 0, 0, 1, 0, 0, 0> ESLastValWidgets;

// ---- The water temperature: 46 x 23 ----

uint32_t WaterTempPixels[46 * 23 / 2];
const WnInit WaterTempWn = window(0, 0, 46, 23, 1, kLight);
const UpdFieldInit WaterTempUFi[] = {field(2, 0, 22, 18, 4, WIN_UF_SIGNED, 2, 0)};
// The two labels follow the value without overlap: the field ends at 24, the first label runs from
// 25 to 32 and the second starts at 32.
const LabelInit WaterTempTLi[] = {label(25, 8, 7, 11, kLeft, kLight, kNavy, 2, 33),
                                  label(32, 3, 11, 15, kLeft, kLight, kNavy, 4, 50)};
Widgets<2, 0, 0, 0, 0, 0, 1, 0, 0, 0> WaterTempWidgets;

} // namespace

WD ESGraphWD;
WD ESLastValWD;
WD WaterTempWD;

const WinInitInfo ESGraphInfo =
    describe(ESGraphPixels, &ESGraphWn, {.da = ESGraphDAi, .rt = ESGraphRTi}, ESGraphWidgets);
// Designated initialisers must keep the order of the members' declaration, so .ll stays before
// .uf.
const WinInitInfo ESLastValInfo =
    describe(ESLastValPixels, &ESLastValWn, {.ll = ESLastValLLi, .uf = ESLastValUFi}, ESLastValWidgets);
const WinInitInfo WaterTempInfo =
    describe(WaterTempPixels, &WaterTempWn, {.tl = WaterTempTLi, .uf = WaterTempUFi}, WaterTempWidgets);

KtxStatus fe_InitWinESGraph()
{
    // The graph window is created before its profile area is refreshed, since the refresh works on
    // ESGraphWD.
    return fe_Chain([] { return WN_WinCreate(&ESGraphWD, &ESGraphInfo); },
                    [] { return WN_DARefresh(&ESGraphWD, FE_ES_PROFILE_AREA, &scrfull); },
                    [] { return WN_DARefresh(&ESGraphWD, FE_ES_PROFILE_AREA, &scrfull); },
                    [] { return WN_WinCreate(&ESLastValWD, &ESLastValInfo); },
                    [] { return WN_WinCreate(&WaterTempWD, &WaterTempInfo); });
}
