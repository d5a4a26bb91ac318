// The descriptors of the pilot book's page window, its scroll bar and the
// buttons under them (Index, Next, Previous, and the Index stand-in shown
// while the index page is open).
#include "frontend/psg/psg_internal.h"

#include "frontend/core/fe_windesc.h"

#include "ui/wn_api.h"

namespace {

using namespace fe_windesc;

// Lays out six windows as static data: the page, its scroll bar and four button windows. For each
// one a pixel buffer, a size and place, widget templates and a widget store are joined by
// describe() into the info object that goes with its WD. The bar lies over the right edge of the
// page window, and three buttons of 80 pixels fill the 240 pixel row below it. Buffers, templates
// and stores have static storage because they are handed over by address.
constexpr DrawAreaInit area(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t background)
{
    return DrawAreaInit{{x, y, width, height, kLeft, background, kNavy}, background, background, background,
                        background, background, kNavy};
}

// ---- The page ----

uint32_t PSG3PilotBookPixels[240 * 234 / 2];
const WnInit PSG3PilotBookWn = window(0, 0, 240, 234, 0, kWhite);
const DrawAreaInit PSG3PilotBookDAi[] = {area(1, 1, 239, 233, kWhite)};
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> PSG3PilotBookWidgets;

// ---- The scroll bar beside it: an outline under the bar's four parts ----

constexpr int32_t kBarHeight = 233;
// The outline has to stay rectangle 0 and the four bar parts 1 to 4, since setBar() attaches the
// scroll bar from rectangle 1 onwards.
struct BarParts {
    RectangleInit rectangles[5];
    BitmapInit arrows[2];
};
constexpr BarParts barParts()
{
    const ScrollParts parts = scrollParts(0, 0, kBarHeight);
    return BarParts{{{{0, 0, 14, kBarHeight, kLeft | WGL_BORDER_OUTLINE, kLight, kLight}, 0, {0, 0}, 0, 0, {0, 0}, 0,
                      kNavy, kNavy, kNavy, kNavy},
                     parts.rectangles[0], parts.rectangles[1], parts.rectangles[2], parts.rectangles[3]},
                    {parts.arrows[0], parts.arrows[1]}};
}
// Two 16-bit pixels share a word, so 14 * 233 / 2 gives 1631 words; a new window size needs the
// same change here.
uint32_t PSG3PBScrlPixels[14 * kBarHeight / 2];
const WnInit PSG3PBScrlWn = window(225, 1, 14, kBarHeight, 0, kLight);
const BarParts PSG3PBScrlParts = barParts();
// The 2 and the 5 match the arrows and rectangles of BarParts and must change with them.
Widgets<0, 0, 0, 0, 2, 5, 0, 0, 0, 0> PSG3PBScrlWidgets;

// ---- The buttons ----

constexpr WnInit buttonWindow(int32_t x) { return window(x, 234, 80, 23, 0, kLight); }
// Shared by all four button windows. The 74 by 17 area leaves a 3 pixel rim inside 80 by 23, and
// fe_PrintMenuItem fills exactly this size.
const DrawAreaInit ButtonDAi[] = {area(3, 3, 74, 17, kLight)};

uint32_t PSG3PilotIdxPixels[80 * 23 / 2];
const WnInit PSG3PilotIdxWn = buttonWindow(0);
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> PSG3PilotIdxWidgets;

uint32_t PSG3PilotNxtPixels[80 * 23 / 2];
const WnInit PSG3PilotNxtWn = buttonWindow(80);
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> PSG3PilotNxtWidgets;

uint32_t PSG3PilotPrvPixels[80 * 23 / 2];
const WnInit PSG3PilotPrvWn = buttonWindow(160);
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> PSG3PilotPrvWidgets;

uint32_t PSG3PilotGenPixels[80 * 23 / 2];
// Same place as the Index button, so either of the two can stand at the left of the row.
const WnInit PSG3PilotGenWn = buttonWindow(0);
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> PSG3PilotGenWidgets;

} // namespace

WD PSG3PilotBook;
WD PSG3PBScrl;
WD PSG3PilotIdx;
WD PSG3PilotNxt;
WD PSG3PilotPrv;
WD PSG3PilotGen;

const WinInitInfo PSG3PilotBookInfo = describe(PSG3PilotBookPixels, &PSG3PilotBookWn, {.da = PSG3PilotBookDAi},
                                               PSG3PilotBookWidgets);
const WinInitInfo PSG3PBScrlInfo = describe(PSG3PBScrlPixels, &PSG3PBScrlWn,
                                            {.bm = PSG3PBScrlParts.arrows, .rt = PSG3PBScrlParts.rectangles},
                                            PSG3PBScrlWidgets);
const WinInitInfo PSG3PilotIdxInfo = describe(PSG3PilotIdxPixels, &PSG3PilotIdxWn, {.da = ButtonDAi},
                                              PSG3PilotIdxWidgets);
const WinInitInfo PSG3PilotNxtInfo = describe(PSG3PilotNxtPixels, &PSG3PilotNxtWn, {.da = ButtonDAi},
                                              PSG3PilotNxtWidgets);
const WinInitInfo PSG3PilotPrvInfo = describe(PSG3PilotPrvPixels, &PSG3PilotPrvWn, {.da = ButtonDAi},
                                              PSG3PilotPrvWidgets);
const WinInitInfo PSG3PilotGenInfo = describe(PSG3PilotGenPixels, &PSG3PilotGenWn, {.da = ButtonDAi},
                                              PSG3PilotGenWidgets);
