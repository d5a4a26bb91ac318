// The static descriptors of the load-chart list and of the chart
// information page.
#include "frontend/info/fe_setupdesc.h"
#include "frontend/info/wm_ldcha.h"

#include "frontend/core/fe_tables.h"

#include "ui/win_textarea.h"

namespace {

using namespace fe_setupdesc;

// Lays out two windows as static tables: the chart list over part of the screen, and the chart
// information over 240 x 320 pixels. Constant tables hold places, colours and text codes; the
// pixel buffers, widget stores and WD records beside them are the writable part. describe ties
// both into the WinInitInfo that a window is created from, so a table, its store and its count
// have to change together.
constexpr int32_t kTextLoadChart = 278;
constexpr int32_t kTextChartName = 296;
constexpr int32_t kCodeProduct = 65;
constexpr int32_t kCodeColon = 66;
constexpr int32_t kBannerTable = 11;   // 230 x 30

constexpr int32_t kButton = 14;
constexpr uint32_t kBarAttributes = WIN_ATTR_NO_PATTERN | WGL_CORNERS_SQUARE;

constexpr RectangleInit bar(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t border)
{
    return {{x, y, width, height, kBarAttributes | border, kGrey, kLight}, 0, {1, 1}, 0, 0, {1, 1}, 0,
            kGrey, kGrey, kLight, kWhite};
}
constexpr RectangleInit button(int32_t x, int32_t y) { return bar(x, y, kButton, kButton, WGL_BORDER_BEVEL2_RAISED); }

constexpr BitmapInit arrow(int32_t x, int32_t y, int32_t image)
{
    // The 8 x 8 arrow is centred by placing it 3 pixels inside its 14 x 14 button, as 3 + 8 + 3 =
    // 14: button(217, 129) goes with arrow(220, 132).
    return {{x, y, 8, 8, WIN_BITMAP_DEFAULT_ATTRIB, 0, kLight}, 0, static_cast<uint8_t>(image), {0, 0}, 1, kLight};
}

// ---- Load chart: the title row and five rows of charts, two scroll bars ----

uint32_t LoDiChartPixels[240 * 170 / 2];
// The buffer above packs two 16-bit pixels into a 32-bit word, 240 * 170 / 2 = 20400 words, so it
// has to follow any change of the window's width or height.
const WnInit LoDiChartWn = window(0, 93, 240, 170, kBorderMenu, kLight);
const LabelInit LoDiChartLLi[] = {label(12, 147, 200, 18, kLeft, kLight, kNavy, 5, kTextLoadChart)};
// The area ends at x 9 + 207 = 216, just before the vertical bar that starts at 217.
const DrawAreaInit LoDiChartDAi[] = {area(9, 24, 207, 119, kWhite)};
// The frame, the vertical bar's arrow boxes, track and thumb, then the
// horizontal bar's.
const RectangleInit LoDiChartRTi[] = {
    frameRect(7, 9, 226, 136, kLight),
    button(217, 129),
    button(217, 23),
    bar(217, 37, kButton, 92, WGL_BORDER_OUTLINE),
    bar(217, 37, kButton, 28, WGL_BORDER_BEVEL2_RAISED),
    button(9, 10),
    button(204, 10),
    bar(23, 10, 181, kButton, WGL_BORDER_OUTLINE),
    bar(23, 10, 28, kButton, WGL_BORDER_BEVEL2_RAISED),
};
// The arrows keep the order of their buttons in the rectangle table: the vertical bar's pair, then
// the horizontal bar's. Each track fills the gap between its buttons, 37 + 92 = 129 and 23 + 181 =
// 204, so moving a button means resizing its track.
const BitmapInit LoDiChartBMi[] = {arrow(220, 132, 0), arrow(220, 26, 1), arrow(12, 13, 2), arrow(207, 13, 3)};
// The counts repeat the table lengths: one label, one drawing area, four bitmaps and nine
// rectangles.
Widgets<0, 1, 1, 0, 4, 9, 0, 0, 0, 0> LoDiChartWidgets;

// ---- Chart information: name, product and the source charts ----

uint32_t ChartInfoPixels[240 * 320 / 2];
const WnInit ChartInfoWn = window(0, 0, 240, 320, kNoBorder, kLight);
const LabelInit ChartInfoTLi[] = {label(147, 270, 72, 15, kLeft, kLight, kNavy, 4, kCodeProduct),
                                  label(219, 270, 9, 15, kLeft, kLight, kNavy, 4, kCodeColon)};
const LabelInit ChartInfoLLi[] = {label(12, 270, 132, 15, kLeft, kLight, kNavy, 4, kTextChartName),
                                  label(85, 5, 130, 13, kLeft, kLight, kNavy, 2, kTextChangePage)};
const DrawAreaInit ChartInfoDAi[] = {area(8, 38, 224, 207, kWhite)};
// The banner shows what its slot holds: transparent where it is black.
const BitmapInit ChartInfoBMi[] = {
    {{5, 285, 230, 30, WIN_BITMAP_DEFAULT_ATTRIB, kLight, kBlack}, kBannerTable, 0, {0, 0}, 1, kBlack},
    setupKey(55, 2, FE_SETUP_KEY_UP_DOWN),
};
// The line lies where the drawing area ends, at y 38 + 207 = 245.
const RectangleInit ChartInfoRTi[] = {line(0, 245, 240, 1)};
Widgets<2, 2, 1, 0, 2, 1, 0, 0, 0, 0> ChartInfoWidgets;
constexpr TextAreaInit text(int32_t x, int32_t y, int32_t width)
{
    return {{x, y, width, 20, 0x02000000u | WGL_BORDER_NONE, kWhite, kBlack}, kWhite, kWhite, kWhite, kWhite, kWhite,
            kBlack};
}
const TextAreaInit ChartInfoTAi[] = {text(10, 250, 140), text(147, 250, 80)};
Widget ChartInfoTAWidgets[2];
TextAreaControl ChartInfoTAs[2];

WinInitInfo withTextAreas(WinInitInfo info)
{
    // The count 2 has to match the length of the three arrays passed. The function works on its
    // own copy and returns it, which lets the constant below be built in one expression.
    fe_DescribeWidgets(&info, WK_TEXT_AREA, 2, ChartInfoTAi, ChartInfoTAWidgets, ChartInfoTAs);
    return info;
}

} // namespace

WD LoDiChartWD, ChartInfoWD;

const WinInitInfo LoDiChartInfo =
    describe(LoDiChartPixels, &LoDiChartWn,
             {.ll = LoDiChartLLi, .da = LoDiChartDAi, .bm = LoDiChartBMi, .rt = LoDiChartRTi}, LoDiChartWidgets);
const WinInitInfo ChartInfoInfo = withTextAreas(
    describe(ChartInfoPixels, &ChartInfoWn,
             {.tl = ChartInfoTLi, .ll = ChartInfoLLi, .da = ChartInfoDAi, .bm = ChartInfoBMi, .rt = ChartInfoRTi},
             ChartInfoWidgets));
