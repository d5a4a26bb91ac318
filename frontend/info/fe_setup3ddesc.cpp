// The static descriptors of the 3D display setup (peaks, heights, huts and
// the photo texture, each on or off) and of its preview.
#include "frontend/info/fe_setupdesc.h"

namespace {

using namespace fe_setupdesc;

// Describes a page of four text rows with an "On"/"Off" choice beside each, and an empty white
// preview box that is filled at run time. The text numbers and their order repeat the labels of
// the edition's layout, so a change to one needs the same change in the other.
constexpr int32_t kTextPeaks = 359;
constexpr int32_t kTextHeights = 360;
constexpr int32_t kTextHut = 361;
constexpr int32_t kTextPhoto = 534;

uint32_t Setup_3D_DisplayMainPixels[240 * 86 / 2];
const WnInit Setup_3D_DisplayMainWn = window(0, 177, 240, 86, kBorderRaised, kLight);
const TextListInit Setup_3D_DisplayMainTXi[] = {
    rowList(6, 8, 135, 18, {kTextPeaks, kTextHeights, kTextHut, kTextPhoto})};
const RectangleInit Setup_3D_DisplayMainRTi[] = {frameRect(3, 3, 234, 80, kLight)};
// Top row first: y falls by 18, the row height, from 61 to 7, so choice list n stands beside row
// n.
const ChoiceListInit Setup_3D_DisplayMainCLi[] = {choice(160, 61, 74, 16), choice(160, 43, 74, 16),
                                                  choice(160, 25, 74, 16), choice(160, 7, 74, 16)};
Widgets<0, 0, 0, 1, 0, 1, 0, 0, 0, 4> Setup_3D_DisplayMainWidgets;

Preview<130, 80> Setup_3D_DisplayPreview(110, 117);

} // namespace

WD Setup_3D_DisplayMainWD, Setup_3D_DisplayPreviewWD;

const WinInitInfo Setup_3D_DisplayMainWinInitInfo =
    describe(Setup_3D_DisplayMainPixels, &Setup_3D_DisplayMainWn,
             {.tx = Setup_3D_DisplayMainTXi, .rt = Setup_3D_DisplayMainRTi, .cl = Setup_3D_DisplayMainCLi},
             Setup_3D_DisplayMainWidgets);
// Must stay below the preview object, since info() takes the addresses of its members.
const WinInitInfo Setup_3D_DisplayPreviewWinInitInfo = Setup_3D_DisplayPreview.info();
