// The grid of a spotted place's principal services (dialog 40): built for
// the place, opened at the top of the screen with the box of the first
// service's sub-services, moved through with the arrows and left back to
// PLAN.
#include "frontend/features/fe_portserv.h"
#include "frontend/features/fe_portserv_internal.h"

#include "frontend/features/fe_planwin.h"
#include "frontend/features/fe_spot.h"

#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_view.h"
#include "frontend/core/fe_windows.h"

#include "chart/chart_neighbours.h"
#include "ui/graphics.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <algorithm>

// Shows a spotted place's services as a grid of icons and takes the screen from PLAN to the grid
// and back. fe_SetPortServices must come first: it fills the service tree, the tokens, the icons
// and PortServSelBar, which the bar moves and the sub-services box then read.
// fe_OpenPortServWindow opens the grid, closes the plan window and rescales the chart;
// fe_PortServMoveOptEvent handles the arrows; fe_ProcessLeavePortServEvent brings the plan window
// back. Window y counts upwards, so the first row has the largest y.
int32_t PortServTokens[PS_SERVICES][2];
BPTreeNode PortServTree[PS_TREE_NODES];
BPIcon fe_ps::Icons[PS_SERVICES];

namespace {

constexpr int32_t kArea = 0;
constexpr uint8_t kSlot24 = 7;
// The selection bar in fe_psbar.cpp expands into this same image, so it holds one icon at a time
// and each must be drawn before the next is expanded.
constexpr uint8_t kGridImage24 = 3;
constexpr int32_t kRows24 = 24, kRowBytes24 = 3;
constexpr int32_t kUp = 1, kDown = 2, kLeft = 3, kRight = 4;

bool shown(const WD& frame)
{
    return frame.windowControl.state == WST_SHOWN || frame.windowControl.state == WST_SHOWN_GC;
}

// The spotted place's code in the icon list of its kind.
bool spottedPort(const FrontEndDBase* db, PortCode* code)
{
    int32_t stage = -1;
    switch (db->spotSearchKind) {
    case FE_SPOT_PORT:
    case FE_SPOT_ICONS_1: stage = 0; break;
    case FE_SPOT_ICONS_2: stage = 1; break;
    case FE_SPOT_ICONS_3: stage = 2; break;
    default: return false;
    }
    const FePortIconList& list = db->portIcons[stage];
    const int32_t index = static_cast<int32_t>(db->selectedItem);
    // The stored count is clamped as well, so the index cannot run past the icons array. On false
    // *code keeps its old value.
    if (index < 0 || index >= std::clamp(list.count, 0, FE_PORT_ICONS)) {
        return false;
    }
    *code = list.icons[index].code;
    return true;
}

} // namespace

KtxStatus fe_ps::chartAnswer(KtxStatus status)
{
    if (status == KTX_SUCCESS || !ktx_IsFatal(status)) {
        return status;
    }
    return BP_NO_SERVICES;
}

KtxStatus fe_SetPortServices(FrontEndDBase* db)
{
    PortCode code = 0;
    if (!spottedPort(db, &code)) {
        return BP_NO_SERVICES;
    }
    KtxStatus result = bp_GetPortBPServices(&db->portServicesContext, code, PortServTree, PS_TREE_NODES);
    if (!fe_ps::listUsable(result)) {
        return fe_ps::chartAnswer(result);
    }
    static int32_t list[1 + 2 * PS_SERVICES];
    result = bp_GetPortPrincipalServices(PortServTree, list, PS_SERVICES);
    if (!fe_ps::listUsable(result)) {
        return fe_ps::chartAnswer(result);
    }
    // The list holds a count and then token pairs: service 0 sits in list[1] and list[2], service
    // 1 in list[3] and list[4].
    const int32_t count = std::clamp(list[0], 0, PS_SERVICES);
    if (count == 0) {
        return BP_NO_SERVICES;
    }
    for (int32_t i = 0; i < count; ++i) {
        PortServTokens[i][0] = list[1 + 2 * i];
        PortServTokens[i][1] = list[2 + 2 * i];
        result = bp_GetIcon(&db->portServicesContext, PortServTokens[i][0], PortServTokens[i][1], &fe_ps::Icons[i]);
        // Even a non-fatal icon answer ends the build here, before PortServSelBar and the grid's
        // frame are touched.
        if (result != KTX_SUCCESS) {
            return fe_ps::chartAnswer(result);
        }
    }
    SelBarInfo& bar = PortServSelBar;
    // Nine services give 7 columns and (9 + 6) / 7 = 2 rows. With fewer than seven, columns equals
    // the count, which the wrap in fe_PS_MoveUpSelectBar relies on.
    bar = SelBarInfo{count, std::min(count, PS_COLUMNS), (count + PS_COLUMNS - 1) / PS_COLUMNS, 0, PS_CELL, PS_CELL, 0};
    db->portServicesSelection[0] = 0;
    db->portServicesSelection[1] = count;
    db->optEvent.itemIndex = 0;
    db->optEvent.itemCount = count;
    result = fe_Chain([&bar] { return fe_ps::createGrid(bar.rows); },
                      [] { return WN_DAClearAll(&PortServObjWD, kArea, &scrfull); },
                      [] { return WN_DASetGMode(&PortServObjWD, kArea, GR_MODE_REPLACE, &scrfull); });
    uint8_t* scratch = Bitmap_24x24R + kGridImage24 * FE_ICON24_BYTES;
    DaBitmap icon{kSlot24, kGridImage24, 1, 1};
    for (int32_t i = 0; i < count && !ktx_IsFatal(result); ++i) {
        const int32_t x = 4 + PS_CELL_STEP * (i % PS_COLUMNS);
        // The row is flipped because y grows upwards: with nine icons in two rows, icon 0 goes to
        // (4, 35) and icon 8 to (37, 2).
        const int32_t y = 2 + PS_CELL_STEP * (bar.rows - 1 - i / PS_COLUMNS);
        result = fe_Chain(
            [&] {
                // The pair 4 and 15 is the one fe_PS_DrawSelectBar passes for a cell without the
                // bar. Change both together, or a cell would look different once the bar has left
                // it.
                return COL_ExpandBitmap(reinterpret_cast<const uint8_t*>(&fe_ps::Icons[i]), scratch, 4, 15, kRows24,
                                        kRowBytes24);
            },
            [&] { return WN_DADrawBitmap(&PortServObjWD, kArea, x, y, &icon, &scrfull); });
    }
    return result;
}

KtxStatus fe_OpenPortServWindow(FrontEndDBase* db)
{
    SelBarInfo& bar = PortServSelBar;
    bar.selected = 0;
    // fe_PS_PlaceSelectBar draws nothing while drawn is 1, so a flag left over from an earlier
    // showing has to be cleared first.
    bar.drawn = 0;
    db->portServicesSelection[0] = 0;
    KtxStatus result = fe_Chain([db] { return fe_PS_PlaceSelectBar(db); },
                                [&bar] { return fe_WD_OpenWin(&PortServObjWD, 0, fe_ps::gridY(bar.rows)); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The grid shows even when the first service has no sub-services; the
    // windows under it then stay as they are.
    result = fe_SetSubPortServices(db);
    if (result != KTX_SUCCESS) {
        return result;
    }
    const int32_t bottom = db->statusBarOpen != 0 ? FE_STATUS_BAR_HEIGHT : 0;
    return fe_Chain([] { return fe_RemoveCoordsWindows(); },
                    [db] {
                        // Kept before the plan window closes, so that leaving the grid can reopen
                        // the same kind.
                        db->previousWindowId = db->currentWindowId;
                        return fe_CloseCurrentPlanWindow(db);
                    },
                    [db, bottom, &bar] { return fe_ShuttleRescaling(db, bottom, fe_ps::gridHeight(bar.rows)); },
                    [db] { return fe_OpenServObjWin(db); });
}

KtxStatus fe_PortServMoveOptEvent(FrontEndDBase* db)
{
    const SelBarInfo& bar = PortServSelBar;
    const int32_t direction = db->optEvent.direction;
    // With seven services or fewer there is a single row, so up and down leave the grid instead of
    // moving the bar.
    if (bar.count < PS_COLUMNS + 1 && (direction == kUp || direction == kDown)) {
        return fe_ProcessLeavePortServEvent(db);
    }
    KtxStatus result = KTX_SUCCESS;
    switch (direction) {
    case kUp: result = fe_PS_MoveUpSelectBar(db); break;
    case kDown: result = fe_PS_MoveDownSelectBar(db); break;
    case kLeft: result = fe_PS_MoveLeftSelectBar(db); break;
    case kRight: result = fe_PS_MoveRightSelectBar(db); break;
    default: return KTX_SUCCESS;
    }
    // The box still belongs to the previous service and is closed before fe_SetSubPortServices
    // initialises its frame again with a new size and place. The move's own result enters the
    // chain first so that it is not lost.
    result = fe_Chain([result] { return result; }, [db] { return fe_CloseServObjWin(db); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    // A service without sub-services keeps the bar on it and the box closed.
    result = fe_SetSubPortServices(db);
    return result == KTX_SUCCESS ? fe_OpenServObjWin(db) : result;
}

KtxStatus fe_ClosePortServObjWin(FrontEndDBase*)
{
    return shown(PortServObjWD) ? fe_WD_CloseWin(&PortServObjWD, -1, -1) : KTX_SUCCESS;
}

KtxStatus fe_ProcessLeavePortServEvent(FrontEndDBase* db)
{
    db->optEvent.dialogId = FE_DIALOG_NONE;
    const int32_t bottom = db->statusBarOpen != 0 ? FE_STATUS_BAR_HEIGHT : 0;
    // The box and the grid go first, then the chart is rescaled with 0 in place of the grid's
    // height. A fatal answer returns below with the status unchanged, although the dialog id is
    // already cleared.
    KtxStatus result = fe_Chain([db] { return fe_CloseServObjWin(db); }, [db] { return fe_ClosePortServObjWin(db); },
                                [db] { return fe_PS_CancelSelectBar(db); },
                                [db, bottom] { return fe_ShuttleRescaling(db, bottom, 0); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    PortServSelBar.drawn = 0;
    const int32_t shownBefore = db->previousWindowId;
    db->currentWindowId = FE_PLAN_NONE;
    result = fe_Chain([db, shownBefore] {
        // If no plan window was open before (FE_PLAN_NONE), the generic one is opened instead.
        return fe_OpenCurrentPlanWindow(db, shownBefore == FE_PLAN_NONE ? FE_PLAN_GENERIC : shownBefore);
    }, [db] { return fe_ActivateCoordsWindows(db); });
    // Set whatever the reopening answered, so the front end is back in PLAN even if a window
    // failed to open.
    db->status = FE_ST_PLAN;
    db->previousStatus = FE_ST_DIALOG;
    return result;
}
