// The selection bar one service down: the column scrolls when the bar is
// on its third visible row and services follow; from the last service the
// focus goes back to the main menu (the column reset to the top after a
// scroll).
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/info/fe_mainmenu.h"

namespace {

KtxStatus redrawVisible(FrontEndDBase* db)
{
    const GnServicesList& list = GN_ServicesList;
    KtxStatus result = fe_gn::scrollColumnBar();
    for (int32_t row = 0; row < GN_VISIBLE_ROWS && !ktx_IsFatal(result); ++row) {
        const int32_t i = list.firstVisible + row;
        result = fe_SUB_GotoNearDrawSelectBar(db, i, i == list.selected && list.barShown == 1 ? 1 : 0);
    }
    return result;
}

} // namespace

KtxStatus fe_GotoNearDownSelectBar(FrontEndDBase* db)
{
    GnServicesList& list = GN_ServicesList;
    const int32_t n = list.listed, s = list.selected, f = list.firstVisible;
    // Down from the last row but one scrolls while rows remain below.
    if (n > GN_VISIBLE_ROWS && s == f + GN_VISIBLE_ROWS - 2 && f < n - GN_VISIBLE_ROWS) {
        list.firstVisible = f + 1;
        list.selected = s + 1;
        return redrawVisible(db);
    }
    if (s == n - 1) {
        KtxStatus result = fe_GotoNearCancelSelectBar(db);
        list.selected = -1;
        if (n > GN_VISIBLE_ROWS && f > 0) {
            list.firstVisible = 0;
            result = fe_Chain([result] { return result; }, [db] { return redrawVisible(db); });
        }
        return fe_Chain([result] { return result; }, [db] { return fe_FocusBackToMainMenuWin(db); });
    }
    const KtxStatus result = fe_SUB_GotoNearDrawSelectBar(db, s, 0);
    list.selected = (s + 1) % n;
    return fe_Chain([result] { return result; }, [db, &list] { return fe_SUB_GotoNearDrawSelectBar(db, list.selected, 1); });
}
