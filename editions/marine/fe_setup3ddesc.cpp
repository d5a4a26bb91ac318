// The marine descriptors of the 3D display setup (names, navigation aids
// and the photo texture, each on or off) and of its preview.
#include "frontend/info/fe_setupdesc.h"

namespace {

using namespace fe_setupdesc;

constexpr int32_t kTextNames = 117;
constexpr int32_t kTextNavaids = 466;
constexpr int32_t kTextPhoto = 534;

// Two pixels to a word, 8160 words for 240 by 68; it has to follow the size in the window below.
uint32_t Setup_3D_DisplayMainPixels[240 * 68 / 2];
const WnInit Setup_3D_DisplayMainWn = window(0, 195, 240, 68, kBorderRaised, kLight);
const TextListInit Setup_3D_DisplayMainTXi[] = {rowList(6, 8, 135, 18, {kTextNames, kTextNavaids, kTextPhoto})};
const RectangleInit Setup_3D_DisplayMainRTi[] = {frameRect(3, 3, 234, 62, kLight)};
// One choice for each text row, from the top down: with rows 18 apart above a base of 8, the y
// values are 8 + 2 * 18 = 44, 8 + 18 = 26 and 8. The order has to stay that of the texts.
const ChoiceListInit Setup_3D_DisplayMainCLi[] = {choice(160, 44, 74, 16), choice(160, 26, 74, 16),
                                                  choice(160, 8, 74, 16)};
Widgets<0, 0, 0, 1, 0, 1, 0, 0, 0, 3> Setup_3D_DisplayMainWidgets;

Preview<130, 60> Setup_3D_DisplayPreview(110, 136);

} // namespace

WD Setup_3D_DisplayMainWD, Setup_3D_DisplayPreviewWD;

const WinInitInfo Setup_3D_DisplayMainWinInitInfo =
    describe(Setup_3D_DisplayMainPixels, &Setup_3D_DisplayMainWn,
             {.tx = Setup_3D_DisplayMainTXi, .rt = Setup_3D_DisplayMainRTi, .cl = Setup_3D_DisplayMainCLi},
             Setup_3D_DisplayMainWidgets);
// Has to stay below the preview object it asks, since objects in one file are initialised in the
// order of their definitions.
const WinInitInfo Setup_3D_DisplayPreviewWinInitInfo = Setup_3D_DisplayPreview.info();
