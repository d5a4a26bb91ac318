// Bitmap slot 28: the window-layout pictures (data/fe_layoutpictures.inc);
// images 1-3 stay empty in this edition.
#include "frontend/info/fe_layoutexpand.h"

namespace {

#include "frontend/info/data/fe_layoutpictures.inc"

constexpr int kImages[] = {0, 4, 5};

} // namespace

constinit std::array<uint8_t, FE_LAYOUT_PICTURES * FE_LAYOUT_PICTURE_BYTES> Bitmap_72X96 =
    fe_ExpandLayoutPictures(kLayoutPalette, kLayoutIndexes, kImages);
