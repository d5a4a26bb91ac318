// The descriptors of the photo window, whose pixels the photo is drawn
// into, of the key help bar above it and of the photo index strip.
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

uint32_t psgPhhelpPixels[240 * 30 / 2];
const WnInit psgPhhelpWn = window(0, 0, 240, 30, 0, kLight);
const DrawAreaInit psgPhhelpDAi[] = {
    DrawAreaInit{{3, 3, 234, 24, kLeft, kLight, kNavy}, kLight, kLight, kLight, kLight, kLight, kNavy}};
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> psgPhhelpWidgets;

} // namespace

WD psgPhotoWN;
WD psgPhIdxsWN;
const WinInitInfo psgPhIdxsInfo = describe(psgPhIdxsPixels, &psgPhIdxsWn, {.da = psgPhIdxsDAi}, psgPhIdxsWidgets);
WD psgPhhelpWN;
const WinInitInfo psgPhhelpInfo = describe(psgPhhelpPixels, &psgPhhelpWn, {.da = psgPhhelpDAi}, psgPhhelpWidgets);
const WinInitInfo psgPhotoInfo = describe(psgPhotoPixels, &psgPhotoWn, {}, psgPhotoWidgets);
