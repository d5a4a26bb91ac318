// The route sub-menu's moves: up and down between "Goto WP..." and the
// rows of the second list, which wrap to it at both ends, the preview of
// the old row closed and of the new one opened; left and right on "Save"
// into the save window. The second list ends at the edition's last row.
#include "frontend/features/fe_routewin.h"
#include "frontend/features/fe_routewin_internal.h"

#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"

namespace {

using namespace fe_routewin;

int32_t next(int32_t row, bool down)
{
    if (row == kRowGoto) {
        return down ? kRowSave : kSubMenuLastRow;
    }
    if (down) {
        return row == kSubMenuLastRow ? kRowGoto : row + 1;
    }
    return row == kRowSave ? kRowGoto : row - 1;
}

} // namespace

KtxStatus fe_MoveOptOnRouteSubMenuWin(FrontEndDBase* db, FeOptEvent* option)
{
    using namespace fe_menuwin;
    switch (option->direction) {
    case kUp:
    case kDown: {
        const bool down = option->direction == kDown;
        return fe_Chain([db] { return fe_CloseSubWinsOnRouteSubMenuWin(db); },
                        [down, option] {
                            iglRouteSubMenuRow = next(iglRouteSubMenuRow, down);
                            bglRouteSubMenuTxFirst = iglRouteSubMenuRow == kRowGoto;
                            bglRouteSubMenuTxSecond = bglRouteSubMenuTxFirst ? 0 : option->direction;
                            return showSubMenuRow();
                        },
                        [db] { return fe_OpenSubWinsOnRouteSubMenuWin(db); });
    }
    case kLeft:
    case kRight: return iglRouteSubMenuRow == kRowSave ? fe_GetIntoRouteSaveWin(db) : KTX_SUCCESS;
    default: return KTX_SUCCESS;
    }
}
