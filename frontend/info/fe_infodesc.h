// Building blocks of the information pages' descriptors: a drawing area, a
// value field, a separator across the page and the outline of a value box.
#pragma once

#include "frontend/core/fe_windesc.h"

namespace fe_infodesc {

constexpr uint8_t kNoFill = 8;

constexpr DrawAreaInit area(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t background, uint16_t ink)
{
    return {{x, y, width, height, fe_windesc::kLeft, background, ink}, background, background, background, background,
            background, ink};
}

constexpr UpdFieldInit field(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t attributes, int32_t fontIndex,
                             int32_t format, int32_t length, int32_t decimals)
{
    return {{x, y, width, height, attributes, fe_windesc::kLight, fe_windesc::kBlack},
            fe_windesc::font(fontIndex),
            format,
            0,
            length,
            decimals};
}

constexpr RectangleInit rule(int32_t y)
{
    using namespace fe_windesc;
    return {{0, y, FE_SCREEN_WIDTH, 1, kLeft, kGrey, kGrey}, 0, {0, 0}, 0, 0, {0, 0}, 0, kGrey, kGrey, kGrey, kGrey};
}

constexpr RectangleInit box(int32_t x, int32_t y, int32_t width, int32_t height)
{
    using namespace fe_windesc;
    return {{x, y, width, height, kLeft | WGL_BORDER_OUTLINE, kLight, kLight}, 0, {0, 0}, 0, kNoFill, {0, 0}, 0,
            kNavy, kNavy, kNavy, kNavy};
}

} // namespace fe_infodesc
