// The descriptors of the guide's header (site name and telephone), its menu
// bar, the port list with its frame, and the shared vertical scroll bar.
#include "frontend/psg/psg_internal.h"

#include "frontend/core/fe_windesc.h"

#include "ui/wn_api.h"

namespace {

using namespace fe_windesc;

constexpr DrawAreaInit area(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t background, uint16_t ink)
{
    return DrawAreaInit{{x, y, width, height, kLeft, background, ink}, background, background, background,
                        background, background, ink};
}

// ---- Header: the site's name and telephone ----

uint32_t PSG3PortInfoPixels[240 * 35 / 2];
const WnInit PSG3PortInfoWn = window(0, 285, 240, 35, 2, kLight);
const DrawAreaInit PSG3PortInfoDAi[] = {area(3, 3, 234, 29, kLight, kNavy)};
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> PSG3PortInfoWidgets;

// ---- Menu bar ----

uint32_t PSG3MenuPixels[240 * 28 / 2];
const WnInit PSG3MenuWn = window(0, 257, 240, 28, 2, kLight);
const DrawAreaInit PSG3MenuDAi[] = {area(6, 4, 228, 20, kLight, kNavy)};
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> PSG3MenuWidgets;

// ---- Port list ----

uint32_t PSG3PortPixels[240 * 100 / 2];
const WnInit PSG3PortWn = window(0, 157, 240, 100, 0, kLight);
const DrawAreaInit PSG3PortDAi[] = {area(4, 4, 216, 90, kLight, kNavy)};
const RectangleInit PSG3PortRTi[] = {{{2, 2, 236, 96, kLeft | WGL_BORDER_OUTLINE, kLight, kLight}, 0, {0, 0}, 0, 8,
                                      {0, 0}, 0, kNavy, kNavy, kNavy, kNavy}};
Widgets<0, 0, 1, 0, 0, 1, 0, 0, 0, 0> PSG3PortWidgets;

// ---- Shared vertical scroll bar, beside the port list ----

uint32_t ScrlBarPixels[16 * psg::kPortBarHeight / 2];
const WnInit ScrlBarWn = window(psg::kPortBarX, psg::kPortBarY, 15, psg::kPortBarHeight, 0, kLight);
const ScrollParts ScrlBar = scrollParts(1, 1, psg::kPortBarHeight - 2);
Widgets<0, 0, 0, 0, 2, 4, 0, 0, 0, 0> ScrlBarWidgets;

} // namespace

WD PSG3PortInfoWD;
WD PSG3MenuWD;
WD PSG3PortWD;
WD ScrlBarWD;

const WinInitInfo PSG3PortInfoInfo = describe(PSG3PortInfoPixels, &PSG3PortInfoWn, {.da = PSG3PortInfoDAi},
                                              PSG3PortInfoWidgets);
const WinInitInfo PSG3MenuInfo = describe(PSG3MenuPixels, &PSG3MenuWn, {.da = PSG3MenuDAi}, PSG3MenuWidgets);
const WinInitInfo PSG3PortInfo = describe(PSG3PortPixels, &PSG3PortWn, {.da = PSG3PortDAi, .rt = PSG3PortRTi},
                                          PSG3PortWidgets);
const WinInitInfo ScrlBarInfo = describe(ScrlBarPixels, &ScrlBarWn, {.bm = ScrlBar.arrows, .rt = ScrlBar.rectangles},
                                         ScrlBarWidgets);
