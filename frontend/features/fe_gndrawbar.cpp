// One cell of the column: the service's picture in a 24 x 24 field inside a
// raised border, white, or navy under the selection bar.
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"

#include "frontend/core/fe_navplan.h"

#include "ui/graphics.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

namespace {

// Paints a cell from the back to the front: border, field, then the service's picture. Drawing
// replaces what is there, so the bar is moved by painting one cell with it off and another with it
// on. Indexes outside the visible rows are skipped with success, which lets callers pass a service
// that has scrolled away.
constexpr int32_t kArea = 0;
constexpr int32_t kInk = 10;
constexpr uint16_t kWhite = 0xFFFF, kNavy = 0x0010, kShadow = 0x8410, kLight = 0xBDF7, kBlack = 0x0000;

// All rectangles share one ink whose colour is redefined here, so it has to be set again before
// each of them.
KtxStatus fill(uint16_t colour, WglRect box)
{
    WinColorInput ink{kInk, colour};
    const KtxStatus result = WN_DASetColor(&GotoNearMenuObjWD, kArea, &ink, &scrfull);
    return ktx_IsFatal(result) ? result : WN_DADrawRectangle(&GotoNearMenuObjWD, kArea, &box, &scrfull);
}

// The field's raised border: light above and to the left, shadowed below
// and to the right, on the column's grey.
KtxStatus border(int32_t x, int32_t y)
{
    constexpr int32_t s = fe_gn::kCellSide;
    // A light square 3 pixels larger on each side comes first and the strips cut into it, so their
    // order decides the corners. With a side of 24 it measures 30 x 30, and the black strip at x +
    // 25 covers the outer half of the shadow at x + 24 and x + 25.
    return fe_Chain([&] { return fill(kLight, {x - 3, y - 3, s + 6, s + 6}); },
                    [&] { return fill(kWhite, {x - 2, y + s, s + 4, 2}); },
                    [&] { return fill(kWhite, {x - 2, y - 2, 2, s + 4}); },
                    [&] { return fill(kShadow, {x - 2, y - 2, s + 4, 2}); },
                    [&] { return fill(kShadow, {x + s, y - 2, 2, s + 4}); },
                    [&] { return fill(kBlack, {x + s + 1, y - 3, 1, s + 5}); },
                    [&] { return fill(kBlack, {x - 2, y - 3, s + 4, 1}); });
}

} // namespace

KtxStatus fe_SUB_GotoNearDrawSelectBar(FrontEndDBase*, int32_t index, int32_t on)
{
    const GnServicesList& list = GN_ServicesList;
    const int32_t visible = list.listed < GN_VISIBLE_ROWS ? list.listed : GN_VISIBLE_ROWS;
    const int32_t row = index - list.firstVisible;
    if (row < 0 || row >= visible) {
        return KTX_SUCCESS;
    }
    const int32_t x = fe_gn::kCellX;
    // y grows upwards, so row 0 has the largest value: with four rows visible it lies at 4 *
    // GN_ROW_PIXELS - 30, and row 3 at GN_ROW_PIXELS - 30.
    const int32_t y = GN_ROW_PIXELS * visible - 30 - GN_ROW_PIXELS * row;
    DaBitmap bitmap{};
    WinPosition offset{};
    WinTransparency transparency{0, kLight};
    return fe_Chain([&] { return WN_DASetTransparency(&GotoNearMenuObjWD, kArea, &transparency); },
                    [&] { return WN_DASetGMode(&GotoNearMenuObjWD, kArea, GR_MODE_REPLACE, &scrfull); },
                    [&] { return border(x, y); },
                    [&] { return fill(on == 1 ? kNavy : kWhite, {x, y, fe_gn::kCellSide, fe_gn::kCellSide}); },
                    [&] { return GN_GetBitMap(index, on, &bitmap, &offset); },
                    [&] {
                        // offset.x is already the position within the column, while offset.y
                        // counts from the bottom of the cell.
                        return WN_DADrawBitmap(&GotoNearMenuObjWD, kArea, offset.x, y + offset.y, &bitmap, &scrfull);
                    });
}
