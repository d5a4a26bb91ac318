// The descriptors of the photo window, whose pixels the photo is drawn
// into, of the key help bar above it and of the photo index strip. The help
// bar's key pictures and separators are placed for each mode before the bar
// is created; with a single key it takes the one-key descriptor.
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
// The key texts in the row under the key pictures.
const DrawAreaInit psgPhhelpDAi[] = {
    DrawAreaInit{{3, 17, 234, 11, kLeft, kLight, kNavy}, kLight, kLight, kLight, kLight, kLight, kNavy}};
Widgets<0, 0, 1, 0, PSG_HELP_PICTURES, PSG_HELP_SEPARATORS, 0, 0, 0, 0> psgPhhelpWidgets;
Widgets<0, 0, 1, 0, 1, 0, 0, 0, 0, 0> psgPhhelpOneKeyWidgets;

} // namespace

BitmapInit psgPhhelpPictures[PSG_HELP_PICTURES];
RectangleInit psgPhhelpSeparators[PSG_HELP_SEPARATORS];
BitmapInit psgPhhelpOneKey[1];

WD psgPhotoWN;
WD psgPhIdxsWN;
const WinInitInfo psgPhIdxsInfo = describe(psgPhIdxsPixels, &psgPhIdxsWn, {.da = psgPhIdxsDAi}, psgPhIdxsWidgets);
WD psgPhhelpWN;
const WinInitInfo psgPhhelpInfo =
    describe(psgPhhelpPixels, &psgPhhelpWn, {.da = psgPhhelpDAi, .bm = psgPhhelpPictures, .rt = psgPhhelpSeparators},
             psgPhhelpWidgets);
const WinInitInfo psgPhhelpOneKeyInfo =
    describe(psgPhhelpPixels, &psgPhhelpWn, {.da = psgPhhelpDAi, .bm = psgPhhelpOneKey}, psgPhhelpOneKeyWidgets);
const WinInitInfo psgPhotoInfo = describe(psgPhotoPixels, &psgPhotoWn, {}, psgPhotoWidgets);
