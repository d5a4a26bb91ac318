// The descriptor of the photo window: the photo is drawn into its pixels.
#include "frontend/psg/psg_photo.h"

#include "frontend/core/fe_windesc.h"

#include "ui/wn_api.h"

namespace {

using namespace fe_windesc;

uint32_t psgPhotoPixels[PSG_PHOTO_WIDTH * PSG_PHOTO_HEIGHT / 2];
const WnInit psgPhotoWn = window(0, 30, PSG_PHOTO_WIDTH, PSG_PHOTO_HEIGHT, 0, kBlack);
Widgets<0, 0, 0, 0, 0, 0, 0, 0, 0, 0> psgPhotoWidgets;

} // namespace

WD psgPhotoWN;
const WinInitInfo psgPhotoInfo = describe(psgPhotoPixels, &psgPhotoWn, {}, psgPhotoWidgets);
