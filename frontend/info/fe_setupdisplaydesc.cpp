// The static descriptor of the display setup with safety depth: mode,
// safety depth and depth contours, photo overlay, chart rotation, chart
// details, easy view, over-zoom, presentation and the own-ship icon (the
// edition's label) in seven text lists.
#include "frontend/info/fe_displaysetup.h"
#include "frontend/info/fe_setupdesc.h"

namespace {

using namespace fe_setupdesc;

constexpr int32_t kTextMode = 75;
constexpr int32_t kTextSafetyDepth = 467;
constexpr int32_t kTextDepthContours = 329;
constexpr int32_t kTextPhotoOverlay = 572;
constexpr int32_t kTextRotation = 205;
constexpr int32_t kTextChartDetail = 543;
constexpr int32_t kTextEasyView = 223;
constexpr int32_t kTextOverZoom = 160;
constexpr int32_t kTextPresentation = 337;
constexpr int32_t kTextInternational = 338;
constexpr int32_t kTextUs = 339;
constexpr int32_t kRowWidth = 130, kModeWidth = 88, kLongRowWidth = 150, kRowHeight = 17;
// The rows of the two- and three-item lists, 18 pixels apart.
constexpr int32_t kItemStep = 18;

constexpr LabelInit more(int32_t y) { return label(222, y, 10, kRowHeight, kCentre, kLight, kNavy, 4, kCodeMore); }

uint32_t SetupDisplayMainPixels[240 * 198 / 2];
const WnInit SetupDisplayMainWn = window(0, 65, 240, 198, kBorderRaised, kLight);
const LabelInit SetupDisplayMainTLi[] = {more(172), more(154), more(136), more(118), more(82)};
// 0 mode, 1 safety depth, 2 depth contours, 3 photo overlay, 4 GPS icons.
const DrawAreaInit SetupDisplayMainDAi[] = {
    area(96, 172, 126, kRowHeight, kWhite), area(146, 154, 76, kRowHeight, kWhite),
    area(146, 136, 76, kRowHeight, kWhite), area(146, 118, 76, kRowHeight, kWhite), area(138, 5, 90, 22, kLight)};
const TextListInit SetupDisplayMainTXi[] = {
    rowList(5, 172, kModeWidth, kRowHeight, {kTextMode}),
    rowList(5, 136, kRowWidth, kItemStep, {kTextSafetyDepth, kTextDepthContours}),
    rowList(5, 118, kRowWidth, kRowHeight, {kTextPhotoOverlay}),
    rowList(5, 100, kRowWidth, kRowHeight, {kTextRotation}),
    rowList(5, 82, kLongRowWidth, kRowHeight, {kTextChartDetail}),
    rowList(5, 28, kRowWidth, kItemStep, {kTextEasyView, kTextOverZoom, kTextPresentation}),
    rowList(5, 7, kRowWidth, kRowHeight, {fe_OwnShipIconText})};
const RectangleInit SetupDisplayMainRTi[] = {frameRect(3, 3, 234, 192, kLight)};
// 0 easy view, 1 over-zoom, 2 presentation, 3 rotation.
const ChoiceListInit SetupDisplayMainCLi[] = {choice(161, 64, 56, 16), choice(161, 46, 56, 16),
                                              choice(137, 28, 90, 16, kTextInternational, kTextUs),
                                              choice(161, 100, 56, 16)};
Widgets<5, 0, 5, 7, 0, 1, 0, 0, 0, 4> SetupDisplayMainWidgets;

} // namespace

WD SetupDisplayMainWD;

const WinInitInfo SetupDisplayMainWinInitInfo =
    describe(SetupDisplayMainPixels, &SetupDisplayMainWn,
             {.tl = SetupDisplayMainTLi, .da = SetupDisplayMainDAi, .tx = SetupDisplayMainTXi,
              .rt = SetupDisplayMainRTi, .cl = SetupDisplayMainCLi},
             SetupDisplayMainWidgets);
