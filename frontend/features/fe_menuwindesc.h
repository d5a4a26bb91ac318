// The building blocks that the menu and saved-file windows share: a text
// list of 18-pixel rows in the menu colours, a plain drawing area, a frame
// or filled rectangle, the frame of a name field, a bitmap and the PAGE key
// picture.
#pragma once

#include "frontend/core/fe_windesc.h"

namespace fe_menuwindesc {

using namespace fe_windesc;

constexpr uint32_t kListAttributes = 0x01000001u | WIN_TX_NO_FRAME | WIN_TX_NO_GAP | WIN_TX_HIGHLIGHT_COLORS;
constexpr uint32_t kOutline = WIN_RECT_DEFAULT_ATTRIB | WGL_BORDER_OUTLINE;
constexpr uint32_t kRaised = WIN_RECT_DEFAULT_ATTRIB | WGL_BORDER_BEVEL2_RAISED;

// One column of up to four language texts, navy on white, highlighted
// yellow on navy.
constexpr TextListInit list(int32_t x, int32_t y, int32_t width, int32_t rows, int32_t first, int32_t second = 0,
                            int32_t third = 0, int32_t fourth = 0)
{
    return {{x, y, width, 18 * rows, kListAttributes, kWhite, kNavy},
            font(4),
            {0, 0, 0, 0},
            rows,
            rows,
            1,
            width,
            18,
            0,
            0,
            0,
            {},
            {},
            {first, second, third, fourth},
            kWhite,
            kNavy,
            kYellow,
            {}};
}

constexpr DrawAreaInit area(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t background)
{
    return {{x, y, width, height, 0x01000001u, background, kNavy}, background, background, background, background,
            background, kNavy};
}

// A frame (no fill) or a filled rectangle.
constexpr RectangleInit rectangle(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t attributes,
                                  uint16_t fill, bool filled = true)
{
    return {{x, y, width, height, attributes, kGrey, fill}, 0, {1, 1}, 0, static_cast<uint8_t>(filled ? 0 : 8), {1, 1},
            0, kGrey, kGrey, kLight, kWhite};
}

// The black frame around a name field.
constexpr RectangleInit frame(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return {{x, y, width, height, kOutline, kBlack, kWhite}, 0, {1, 1}, 0, 8, {0, 0}, 0, kBlack, kBlack, kBlack, kBlack};
}

constexpr BitmapInit bitmap(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t table, uint8_t image,
                            uint16_t background)
{
    return {{x, y, width, height, 0x01000001u, background, kBlack}, table, image, {0, 0}, 1, background};
}

constexpr BitmapInit pageKey(int32_t x, int32_t y, uint16_t background)
{
    return {{x, y, FE_KEY_PICTURE_WIDTH, FE_KEY_PICTURE_HEIGHT, 0x01000001u, background, kBlack},
            FE_KEY_PICTURE_TABLE,
            0,
            {0, 0},
            0,
            0};
}

} // namespace fe_menuwindesc
