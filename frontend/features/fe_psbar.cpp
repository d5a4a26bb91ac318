// The grid's selection bar: a 32 x 32 cell filled navy under the bar, the
// service's icon drawn again in it, and the moves of the bar.
#include "frontend/features/fe_portserv.h"
#include "frontend/features/fe_portserv_internal.h"

#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_navplan.h"

#include "chart/chart_neighbours.h"
#include "ui/graphics.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

// Keeps the highlight on one cell of the services grid and moves it by index arithmetic. The moves
// go through moveTo, which wipes the old cell, stores the new index and highlights the new cell.
// PortServSelBar is shared: fe_SetPortServices sets its count, columns and rows, and the
// sub-services box reads the selected index. Its drawn flag makes a repeated place or cancel do
// nothing.
SelBarInfo PortServSelBar{0, 0, 0, 0, PS_CELL, PS_CELL, 0};

namespace {

constexpr int32_t kArea = 0;
constexpr int32_t kInk = 10;
constexpr uint16_t kNavy = 0x0010, kLight = 0xBDF7;
constexpr uint8_t kSlot24 = 7;
constexpr uint8_t kGridImage24 = 3;
constexpr int32_t kRows24 = 24, kRowBytes24 = 3;

// The bar moved to an index: the old cell plain, the new one with the bar,
// the index kept in the front end.
KtxStatus moveTo(FrontEndDBase* db, int32_t index)
{
    SelBarInfo& bar = PortServSelBar;
    if (bar.count <= 0) {
        return KTX_SUCCESS;
    }
    // The old cell is wiped while bar.selected still names it; storing the index first would leave
    // the old highlight behind. Cancelling also clears drawn, without which fe_PS_PlaceSelectBar
    // would return at once.
    KtxStatus result = fe_PS_CancelSelectBar(db);
    bar.selected = index;
    db->portServicesSelection[0] = index;
    db->optEvent.itemIndex = index;
    return fe_Chain([result] { return result; }, [db] { return fe_PS_PlaceSelectBar(db); });
}

} // namespace

KtxStatus fe_PS_DrawSelectBar(FrontEndDBase*, int32_t index, int32_t on)
{
    const SelBarInfo& bar = PortServSelBar;
    if (index < 0 || index >= bar.count || index >= PS_SERVICES) {
        return KTX_SUCCESS;
    }
    const int32_t x = PS_CELL_STEP * (index % PS_COLUMNS);
    // Index 9 in three rows gives x = 33 * 2 = 66 and y = 33 * (3 - 1 - 1) = 33.
    const int32_t y = PS_CELL_STEP * (bar.rows - 1 - index / PS_COLUMNS);
    WinColorInput ink{kInk, on == 1 ? kNavy : kLight};
    WglRect cell{x, y, bar.cellWidth, bar.cellHeight};
    uint8_t* scratch = Bitmap_24x24R + kGridImage24 * FE_ICON24_BYTES;
    DaBitmap icon{kSlot24, kGridImage24, 1, 1};
    // The filled cell covers the old icon, so the icon is drawn last. Its offset of 4 and 2
    // matches the one in fe_SetPortServices, which keeps it on the same pixels.
    return fe_Chain([] { return WN_DASetGMode(&PortServObjWD, kArea, GR_MODE_REPLACE, &scrfull); },
                    [&] { return WN_DASetColor(&PortServObjWD, kArea, &ink, &scrfull); },
                    [&] { return WN_DADrawRectangle(&PortServObjWD, kArea, &cell, &scrfull); },
                    [&] {
                        return COL_ExpandBitmap(reinterpret_cast<const uint8_t*>(&fe_ps::Icons[index]), scratch,
                                                on == 1 ? 11 : 4, on == 1 ? 4 : 15, kRows24, kRowBytes24);
                    },
                    [&] { return WN_DADrawBitmap(&PortServObjWD, kArea, x + 4, y + 2, &icon, &scrfull); });
}

KtxStatus fe_PS_PlaceSelectBar(FrontEndDBase* db)
{
    SelBarInfo& bar = PortServSelBar;
    if (bar.drawn == 1 || bar.selected < 0 || bar.selected >= bar.count) {
        return KTX_SUCCESS;
    }
    bar.drawn = 1;
    return fe_PS_DrawSelectBar(db, bar.selected, 1);
}

KtxStatus fe_PS_CancelSelectBar(FrontEndDBase* db)
{
    SelBarInfo& bar = PortServSelBar;
    if (bar.drawn != 1) {
        return KTX_SUCCESS;
    }
    bar.drawn = 0;
    return fe_PS_DrawSelectBar(db, bar.selected, 0);
}

KtxStatus fe_PS_MoveUpSelectBar(FrontEndDBase* db)
{
    const SelBarInfo& bar = PortServSelBar;
    // Columns never exceeds count, so the sum stays at 0 or above. The wrap follows the index, not
    // the column: with 9 services, up from 8 gives 1, but up from 1 gives 3.
    return moveTo(db, bar.count > 0 ? (bar.selected + bar.count - bar.columns) % bar.count : 0);
}

KtxStatus fe_PS_MoveDownSelectBar(FrontEndDBase* db)
{
    const SelBarInfo& bar = PortServSelBar;
    // The reverse of the up move: with 9 services, down from 3 gives 10 % 9 = 1.
    return moveTo(db, bar.count > 0 ? (bar.selected + bar.columns) % bar.count : 0);
}

KtxStatus fe_PS_MoveLeftSelectBar(FrontEndDBase* db)
{
    const SelBarInfo& bar = PortServSelBar;
    // Adding count first avoids a negative remainder: from 0 of 9 the bar goes to 8.
    return moveTo(db, bar.count > 0 ? (bar.selected + bar.count - 1) % bar.count : 0);
}

KtxStatus fe_PS_MoveRightSelectBar(FrontEndDBase* db)
{
    const SelBarInfo& bar = PortServSelBar;
    return moveTo(db, bar.count > 0 ? (bar.selected + 1) % bar.count : 0);
}
