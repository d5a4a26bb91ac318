// Bitmap slot 28 of the marine edition: the six window-layout pictures
// (data/fe_layoutpictures_marine.inc) at images 0-5.
#include "frontend/info/fe_layoutexpand.h"

namespace {

#include "editions/marine/data/fe_layoutpictures_marine.inc"

constexpr int kImages[] = {0, 1, 2, 3, 4, 5};

} // namespace

constinit std::array<uint8_t, FE_LAYOUT_PICTURES * FE_LAYOUT_PICTURE_BYTES> Bitmap_72X96 =
    fe_ExpandLayoutPictures(kLayoutPalette, kLayoutIndexes, kImages);
