// The selection bar one service up: the column scrolls when the bar is on
// its second visible row and services lie above; from the first service
// the focus goes back to the main menu.
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/info/fe_mainmenu.h"

KtxStatus fe_GotoNearUpSelectBar(FrontEndDBase* db)
{
    GnServicesList& list = GN_ServicesList;
    const int32_t n = list.listed, s = list.selected, f = list.firstVisible;
    if (n > GN_VISIBLE_ROWS && f > 0 && s == f + 1) {
        list.firstVisible = f - 1;
        list.selected = s - 1;
        KtxStatus result = fe_gn::scrollColumnBar();
        for (int32_t row = 0; row < GN_VISIBLE_ROWS && !ktx_IsFatal(result); ++row) {
            const int32_t i = list.firstVisible + row;
            result = fe_SUB_GotoNearDrawSelectBar(db, i, i == list.selected ? 1 : 0);
        }
        return result;
    }
    if (s <= 0) {
        const KtxStatus result = fe_GotoNearCancelSelectBar(db);
        list.selected = -1;
        return fe_Chain([result] { return result; }, [db] { return fe_FocusBackToMainMenuWin(db); });
    }
    const KtxStatus result = fe_SUB_GotoNearDrawSelectBar(db, s, 0);
    list.selected = s - 1;
    return fe_Chain([result] { return result; }, [db, &list] { return fe_SUB_GotoNearDrawSelectBar(db, list.selected, 1); });
}
