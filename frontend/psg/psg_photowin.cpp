// The descriptors of the photo window, whose pixels the photo is drawn
// into, and of the photo index strip.
#include "frontend/psg/psg_photo.h"

#include "frontend/core/fe_windesc.h"

#include "ui/wn_api.h"

namespace {

using namespace fe_windesc;

uint32_t psgPhotoPixels[PSG_PHOTO_WIDTH * PSG_PHOTO_HEIGHT / 2];
const WnInit psgPhotoWn = window(0, 30, PSG_PHOTO_WIDTH, PSG_PHOTO_HEIGHT, 0, kBlack);
Widgets<0, 0, 0, 0, 0, 0, 0, 0, 0, 0> psgPhotoWidgets;

uint32_t psgPhIdxsPixels[240 * 24 / 2];
const WnInit psgPhIdxsWn = window(0, 233, 240, 24, 0, kLight);
const DrawAreaInit psgPhIdxsDAi[] = {
    DrawAreaInit{{3, 3, 234, 18, kLeft, kLight, kNavy}, kLight, kLight, kLight, kLight, kLight, kNavy}};
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> psgPhIdxsWidgets;

} // namespace

WD psgPhotoWN;
WD psgPhIdxsWN;
const WinInitInfo psgPhIdxsInfo = describe(psgPhIdxsPixels, &psgPhIdxsWn, {.da = psgPhIdxsDAi}, psgPhIdxsWidgets);
const WinInitInfo psgPhotoInfo = describe(psgPhotoPixels, &psgPhotoWn, {}, psgPhotoWidgets);
