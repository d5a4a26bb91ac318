// The static descriptor of the outdoor display setup: elevation contours,
// photo overlay, chart rotation, chart details, over-zoom and the GPS icon,
// one text list a row.
#include "frontend/info/fe_setupdesc.h"

namespace {

using namespace fe_setupdesc;

// Lays out the outdoor display setup as constant tables, which describe() ties to the pixel buffer
// and the widget storage in one WinInitInfo. Positions in the tables matter, because the page's
// code reaches lists, areas and choices by index. Except for the icon row, a row's parts share one
// y, so moving a row means changing its text list together with its value area, label or choice.
constexpr int32_t kTextContours = 683;
constexpr int32_t kTextPhotoOverlay = 572;
constexpr int32_t kTextRotation = 205;
constexpr int32_t kTextChartDetail = 543;
constexpr int32_t kTextOverZoom = 160;
constexpr int32_t kTextGpsIcon = 749;
// The long width is for the chart details row, which has no value area: it ends at 155, while the
// others stop at 135, short of the areas from 136 on.
constexpr int32_t kRowWidth = 130, kLongRowWidth = 150, kRowHeight = 17;

constexpr LabelInit more(int32_t x, int32_t y) { return label(x, y, 10, kRowHeight, kCentre, kLight, kNavy, 4, kCodeMore); }

// Two pixels share a 32-bit word: 240 * 123 / 2 gives 14760 words, so the buffer has to grow with
// the window.
uint32_t LVXSetupDisplayMainPixels[240 * 123 / 2];
const WnInit LVXSetupDisplayMainWn = window(0, 140, 240, 123, kBorderRaised, kLight);
const LabelInit LVXSetupDisplayMainTLi[] = {more(224, 99), more(224, 81), more(223, 45)};
// 0 the GPS icons, 1 the contours, 2 the photo overlay.
const DrawAreaInit LVXSetupDisplayMainDAi[] = {area(136, 4, 90, 22, kLight), area(143, 99, 81, kRowHeight, kWhite),
                                               area(143, 81, 81, kRowHeight, kWhite)};
const TextListInit LVXSetupDisplayMainTXi[] = {
    rowList(5, 99, kRowWidth, kRowHeight, {kTextContours}),     rowList(5, 81, kRowWidth, kRowHeight, {kTextPhotoOverlay}),
    rowList(5, 63, kRowWidth, kRowHeight, {kTextRotation}),     rowList(5, 45, kLongRowWidth, kRowHeight, {kTextChartDetail}),
    rowList(5, 27, kRowWidth, kRowHeight, {kTextOverZoom}),     rowList(5, 7, kRowWidth, kRowHeight, {kTextGpsIcon})};
const RectangleInit LVXSetupDisplayMainRTi[] = {frameRect(3, 3, 234, 117, kLight)};
// 0 over-zoom, 1 rotation.
const ChoiceListInit LVXSetupDisplayMainCLi[] = {choice(176, 27, 58, 16), choice(176, 63, 58, 17)};
// The non-zero counts equal the array lengths: three labels, three areas, six text lists, one
// rectangle and two choice lists.
Widgets<3, 0, 3, 6, 0, 1, 0, 0, 0, 2> LVXSetupDisplayMainWidgets;

} // namespace

WD LVXSetupDisplayMainWD;

const WinInitInfo LVXSetupDisplayMainWinInitInfo =
    describe(LVXSetupDisplayMainPixels, &LVXSetupDisplayMainWn,
             {.tl = LVXSetupDisplayMainTLi, .da = LVXSetupDisplayMainDAi, .tx = LVXSetupDisplayMainTXi,
              .rt = LVXSetupDisplayMainRTi, .cl = LVXSetupDisplayMainCLi},
             LVXSetupDisplayMainWidgets);
