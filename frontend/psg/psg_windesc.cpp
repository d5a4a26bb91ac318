// The descriptors of the guide's header (site name and telephone), its menu
// bar, the port list with its frame, the shared vertical scroll bar, and
// the service categories' icon row, type list and its scroll bar, and the
// service details with theirs.
#include "frontend/psg/psg_internal.h"

#include "frontend/core/fe_windesc.h"

#include "ui/wn_api.h"

namespace {

using namespace fe_windesc;

// Only the position, size and two colours vary between the draw areas here. The background fills
// every colour field but the last, which takes the ink, and the alignment is kLeft throughout.
constexpr DrawAreaInit area(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t background, uint16_t ink)
{
    return DrawAreaInit{{x, y, width, height, kLeft, background, ink}, background, background, background,
                        background, background, ink};
}

// ---- Header: the site's name and telephone ----

// Under a photo it is made lower down and taller for two or three port
// names: its pixels hold the tallest.
uint32_t PSG3PortInfoPixels[240 * 55 / 2];
// y grows upwards, so a lower start means lower on the screen. All three header variants end at y
// 320 (285 + 35, 277 + 43, 265 + 55), and the extra height extends downwards over the menu bar's
// place, which ends at 285.
const WnInit PSG3PortInfoWn = window(0, 285, 240, 35, 2, kLight);
const DrawAreaInit PSG3PortInfoDAi[] = {area(3, 3, 234, 29, kLight, kNavy)};
const WnInit PSG3PortInfo2Wn = window(0, 277, 240, 43, 2, kLight);
const DrawAreaInit PSG3PortInfo2DAi[] = {area(3, 3, 234, 37, kLight, kNavy)};
const WnInit PSG3PortInfo3Wn = window(0, 265, 240, 55, 2, kLight);
const DrawAreaInit PSG3PortInfo3DAi[] = {area(3, 3, 234, 49, kLight, kNavy)};
// The third count is the draw areas, the fifth the bitmaps and the sixth the rectangles. Each has
// to agree with the arrays given to describe() for the same window.
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> PSG3PortInfoWidgets;

// ---- Menu bar ----

uint32_t PSG3MenuPixels[240 * 28 / 2];
const WnInit PSG3MenuWn = window(0, 257, 240, 28, 2, kLight);
const DrawAreaInit PSG3MenuDAi[] = {area(6, 4, 228, 20, kLight, kNavy)};
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> PSG3MenuWidgets;

// ---- Port list ----

uint32_t PSG3PortPixels[240 * 100 / 2];
// Covers y 157 to 257, directly below the menu bar. The icon row and the top of the type list use
// the same part of the screen.
const WnInit PSG3PortWn = window(0, 157, 240, 100, 0, kLight);
const DrawAreaInit PSG3PortDAi[] = {area(4, 4, 216, 90, kLight, kNavy)};
const RectangleInit PSG3PortRTi[] = {{{2, 2, 236, 96, kLeft | WGL_BORDER_OUTLINE, kLight, kLight}, 0, {0, 0}, 0, 8,
                                      {0, 0}, 0, kNavy, kNavy, kNavy, kNavy}};
Widgets<0, 0, 1, 0, 0, 1, 0, 0, 0, 0> PSG3PortWidgets;

// ---- Shared vertical scroll bar, beside the port list ----

uint32_t ScrlBarPixels[16 * psg::kPortBarHeight / 2];
// The window is 15 pixels wide but its buffer counts 16 per row, because a uint32_t holds two
// pixels and a row takes whole words.
const WnInit ScrlBarWn = window(psg::kPortBarX, psg::kPortBarY, 15, psg::kPortBarHeight, 0, kLight);
// Starts one pixel in and is two shorter than the window, which leaves a one-pixel margin at both
// ends.
const ScrollParts ScrlBar = scrollParts(1, 1, psg::kPortBarHeight - 2);
Widgets<0, 0, 0, 0, 2, 4, 0, 0, 0, 0> ScrlBarWidgets;

// ---- Service categories: the icon row, the type list and its scroll bar ----

uint32_t PsgMCatBmpsPixels[240 * 34 / 2];
const WnInit PsgMCatBmpsWn = window(0, 223, 240, 34, 0, kLight);
const DrawAreaInit PsgMCatBmpsDAi[] = {area(2, 2, 236, 30, kLight, kNavy)};
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> PsgMCatBmpsWidgets;

uint32_t PsgMCatInfoPixels[240 * 223 / 2];
const WnInit PsgMCatInfoWn = window(0, 0, 240, 223, 0, kWhite);
// The area runs to x 238, so it passes beneath the type scroll bar's window, which starts at x
// 224.
const DrawAreaInit PsgMCatInfoDAi[] = {area(0, 2, 238, 221, kWhite, kNavy)};
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> PsgMCatInfoWidgets;

// A scroll bar's four parts inside an outline of the window's size.
struct OutlinedBarParts {
    // The four scroll bar parts keep indices 0 to 3, as in a plain bar, and the outline is index
    // 4.
    RectangleInit rectangles[5];
    BitmapInit arrows[2];
};
constexpr OutlinedBarParts outlinedBar(int32_t width, int32_t height)
{
    // Centres the 15-pixel-wide parts: a width of 15 gives x = 1 and a width of 17 gives x = 2.
    // The length leaves one pixel at each end for the outline, so 98 becomes 96.
    const ScrollParts parts = scrollParts(1 + (width - 15) / 2, 1, height - 2);
    return OutlinedBarParts{{parts.rectangles[0], parts.rectangles[1], parts.rectangles[2], parts.rectangles[3],
                             {{0, 0, width, height, kLeft | WGL_BORDER_OUTLINE, kLight, kLight}, 0, {0, 0}, 0, 0,
                              {0, 0}, 0, kNavy, kNavy, kNavy, kNavy}},
                            {parts.arrows[0], parts.arrows[1]}};
}
constexpr int32_t kTypeBarHeight = 221;
uint32_t PsgSrvTypeScrllPixels[16 * kTypeBarHeight / 2];
const WnInit PsgSrvTypeScrllWn = window(224, 0, 15, kTypeBarHeight, 0, kLight);
const OutlinedBarParts PsgSrvTypeScrll = outlinedBar(15, kTypeBarHeight);
Widgets<0, 0, 0, 0, 2, 5, 0, 0, 0, 0> PsgSrvTypeScrllWidgets;

// ---- Service details: title, list, the object's name and attributes ----

uint32_t PsgDetalPixels[240 * 320 / 2];
const WnInit PsgDetalWn = window(0, 0, 240, 320, 0, kWhite);
// From the top of the screen down: title, list, object name, attributes. The gaps between them
// hold the list's outline (y 197 to 300) and the separator line (from y 172).
const DrawAreaInit PsgDetalDAi[] = {area(0, 300, 240, 20, kWhite, kNavy), area(2, 200, 222, 98, kWhite, kNavy),
                                    area(0, 177, 240, 20, kWhite, kNavy), area(0, 0, 240, 172, kWhite, kNavy)};
const RectangleInit PsgDetalRTi[] = {{{0, 197, 240, 103, kLeft | WGL_BORDER_OUTLINE, kWhite, kWhite}, 0, {0, 0}, 0,
                                      0, {0, 0}, 0, kNavy, kNavy, kNavy, kNavy}};
const LineInit PsgDetalLNi[] = {{{1, 172, 239, 2, 0x01000000u | WIN_LINE_DOUBLE_HORIZONTAL, kNavy, kNavy}, {0, 0, 0, 0}}};
Widgets<0, 0, 4, 0, 0, 1, 0, 0, 0, 0> PsgDetalWidgets;
// Storage for the one separator line, which the counts of PsgDetalWidgets do not include. A second
// line would need both arrays and the count in withLine() raised together.
Widget PsgDetalLNWidgets[1];
LineControl PsgDetalLNs[1];

// The descriptor with its separator line, a kind the shared building
// blocks leave out.
WinInitInfo withLine(WinInitInfo info)
{
    fe_DescribeWidgets(&info, WK_LINE, 1, PsgDetalLNi, PsgDetalLNWidgets, PsgDetalLNs);
    return info;
}

constexpr int32_t kDetailBarWidth = 17, kDetailBarHeight = 98;
// The odd width of 17 is rounded up to 18 pixels per row, again to fill whole words.
uint32_t PsgDetalScrllPixels[(kDetailBarWidth + 1) * kDetailBarHeight / 2];
// Shares y 200 to 298 with the list area, so the bar stands level with the rows it scrolls.
const WnInit PsgDetalScrllWn = window(222, 200, kDetailBarWidth, kDetailBarHeight, 0, kLight);
const OutlinedBarParts PsgDetalScrll = outlinedBar(kDetailBarWidth, kDetailBarHeight);
Widgets<0, 0, 0, 0, 2, 5, 0, 0, 0, 0> PsgDetalScrllWidgets;

} // namespace

// These globals start zeroed and become windows only once WN_WinCreate or WN_WinInit is given one
// with its descriptor below.
WD PSG3PortInfoWD;
WD PSG3MenuWD;
WD PSG3PortWD;
WD ScrlBarWD;
WD PsgMCatBmpsWD;
WD PsgMCatInfoWD;
WD PsgSrvTypeScrllWD;
WD PsgDetalWD;
WD PsgDetalScrllWD;

const WinInitInfo PSG3PortInfoInfo = describe(PSG3PortInfoPixels, &PSG3PortInfoWn, {.da = PSG3PortInfoDAi},
                                              PSG3PortInfoWidgets);
// Indexed by the number of port names less one. Entry 0 copies PSG3PortInfoInfo, which must stay
// defined above it, since initialisation follows file order. All three share one pixel buffer and
// one widget set, so only one can be in use at a time.
const WinInitInfo PSG3PortInfoByNames[3] = {
    PSG3PortInfoInfo,
    describe(PSG3PortInfoPixels, &PSG3PortInfo2Wn, {.da = PSG3PortInfo2DAi}, PSG3PortInfoWidgets),
    describe(PSG3PortInfoPixels, &PSG3PortInfo3Wn, {.da = PSG3PortInfo3DAi}, PSG3PortInfoWidgets)};
const WinInitInfo PSG3MenuInfo = describe(PSG3MenuPixels, &PSG3MenuWn, {.da = PSG3MenuDAi}, PSG3MenuWidgets);
// Despite the similar name, this describes the port list; the header's descriptor is
// PSG3PortInfoInfo.
const WinInitInfo PSG3PortInfo = describe(PSG3PortPixels, &PSG3PortWn, {.da = PSG3PortDAi, .rt = PSG3PortRTi},
                                          PSG3PortWidgets);
// Designated initialisers must follow the order of the members' declaration, so .bm stays before
// .rt.
const WinInitInfo ScrlBarInfo = describe(ScrlBarPixels, &ScrlBarWn, {.bm = ScrlBar.arrows, .rt = ScrlBar.rectangles},
                                         ScrlBarWidgets);
const WinInitInfo PsgMCatBmpsInfo = describe(PsgMCatBmpsPixels, &PsgMCatBmpsWn, {.da = PsgMCatBmpsDAi},
                                              PsgMCatBmpsWidgets);
const WinInitInfo PsgMCatInfoInfo = describe(PsgMCatInfoPixels, &PsgMCatInfoWn, {.da = PsgMCatInfoDAi},
                                              PsgMCatInfoWidgets);
const WinInitInfo PsgSrvTypeScrllInfo = describe(PsgSrvTypeScrllPixels, &PsgSrvTypeScrllWn,
                                                  {.bm = PsgSrvTypeScrll.arrows, .rt = PsgSrvTypeScrll.rectangles},
                                                  PsgSrvTypeScrllWidgets);
// describe() sets up the areas and the outline first, then withLine() adds the separator to that
// result before it is stored as a constant.
const WinInitInfo PsgDetalInfo = withLine(describe(PsgDetalPixels, &PsgDetalWn,
                                                   {.da = PsgDetalDAi, .rt = PsgDetalRTi}, PsgDetalWidgets));
// Has its own pixels and widgets, so this window can exist alongside the type list's bar, which is
// built from the same kinds of parts.
const WinInitInfo PsgDetalScrllInfo = describe(PsgDetalScrllPixels, &PsgDetalScrllWn,
                                               {.bm = PsgDetalScrll.arrows, .rt = PsgDetalScrll.rectangles},
                                               PsgDetalScrllWidgets);
