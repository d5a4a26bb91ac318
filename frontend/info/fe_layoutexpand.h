// Bitmap slot 28's window-layout pictures, stored by the generator as
// palette indexes (two a byte, the left pixel in the high nibble), expanded
// at compile time into the slot's 16-bit pixels, the high byte first; an
// edition's pictures go to their image numbers, the other images stay empty.
#pragma once
#include "frontend/core/fe_tables.h"

#include <array>
#include <cstddef>
#include <cstdint>

constexpr size_t FE_LAYOUT_INDEX_BYTES = FE_LAYOUT_PICTURE_BYTES / 4;

template <size_t N>
constexpr std::array<uint8_t, FE_LAYOUT_PICTURES * FE_LAYOUT_PICTURE_BYTES> fe_ExpandLayoutPictures(
    const uint16_t (&palette)[16], const uint8_t (&indexes)[N][FE_LAYOUT_INDEX_BYTES], const int (&images)[N])
{
    static_assert(N <= FE_LAYOUT_PICTURES);
    std::array<uint8_t, FE_LAYOUT_PICTURES * FE_LAYOUT_PICTURE_BYTES> slot{};
    for (size_t picture = 0; picture < N; ++picture) {
        size_t out = static_cast<size_t>(images[picture]) * FE_LAYOUT_PICTURE_BYTES;
        for (uint8_t pair : indexes[picture]) {
            for (uint8_t index : {static_cast<uint8_t>(pair >> 4), static_cast<uint8_t>(pair & 0x0F)}) {
                const uint16_t colour = palette[index];
                slot[out++] = static_cast<uint8_t>(colour >> 8);
                slot[out++] = static_cast<uint8_t>(colour & 0xFF);
            }
        }
    }
    return slot;
}
