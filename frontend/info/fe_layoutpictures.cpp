// Bitmap slot 28: the window-layout pictures, expanded at compile time from
// their palette indexes (data/fe_layoutpictures.inc) into the slot's 16-bit
// pixels, the high byte first; images 1-3 stay empty in this edition.
#include "frontend/core/fe_tables.h"

namespace {

#include "frontend/info/data/fe_layoutpictures.inc"

constexpr int kImages[] = {0, 4, 5};

constexpr std::array<uint8_t, FE_LAYOUT_PICTURES * FE_LAYOUT_PICTURE_BYTES> expand()
{
    std::array<uint8_t, FE_LAYOUT_PICTURES * FE_LAYOUT_PICTURE_BYTES> slot{};
    for (int picture = 0; picture < 3; ++picture) {
        size_t out = static_cast<size_t>(kImages[picture]) * FE_LAYOUT_PICTURE_BYTES;
        for (uint8_t pair : kLayoutIndexes[picture]) {
            for (uint8_t index : {static_cast<uint8_t>(pair >> 4), static_cast<uint8_t>(pair & 0x0F)}) {
                const uint16_t colour = kLayoutPalette[index];
                slot[out++] = static_cast<uint8_t>(colour >> 8);
                slot[out++] = static_cast<uint8_t>(colour & 0xFF);
            }
        }
    }
    return slot;
}

static_assert(sizeof kLayoutIndexes[0] * 4 == FE_LAYOUT_PICTURE_BYTES);

} // namespace

constinit std::array<uint8_t, FE_LAYOUT_PICTURES * FE_LAYOUT_PICTURE_BYTES> Bitmap_72X96 = expand();
