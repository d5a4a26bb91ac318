// The column opened while the main menu highlights its goto-nearest item:
// the first four services without a selection, or "No Services !".
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_windows.h"

#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <algorithm>

namespace {

constexpr int32_t kArea = 0;
constexpr int32_t kTextNoServices = 140;
constexpr int32_t kMessageY = 239;

} // namespace

// Reports through subItem which of the two outcomes is on screen. A fatal error while the column
// is drawn leaves subItem as the caller had it.
KtxStatus fe_OpenGotoNearestWindow(FrontEndDBase* db, int32_t* subItem)
{
    GnServicesList& list = GN_ServicesList;
    list.firstVisible = 0;
    // The count is also 0 when the port data is not present, so the message covers that case as
    // well as an empty list.
    const int32_t listed = fe_GNServicesListed(db);
    if (listed == 0) {
        *subItem = GN_COLUMN_NONE;
        db->optEvent.dialogId = FE_DIALOG_GOTO_MENU;
        return fe_Chain([] { return WN_LLSetLangCode(&MessageWD, 0, kTextNoServices, &scrfull); },
                        [] { return fe_WD_OpenWin(&MessageWD, 0, kMessageY); });
    }
    // Opening drops an earlier selection; fe_GotoNearPlaceSelectBar later picks the first visible
    // service because of the -1.
    list.selected = -1;
    list.barShown = 0;
    KtxStatus result = fe_Chain([] { return WN_WinGetGCControl(&GotoNearMenuObjWD); },
                                [] { return WN_DAClearAll(&GotoNearMenuObjWD, kArea, &scrfull); },
                                [] { return fe_gn::scrollColumnBar(); });
    // With firstVisible at 0 the row number is also the service index. Two listed services draw
    // two rows, and a fatal result ends the loop.
    for (int32_t i = 0; i < std::min(listed, GN_VISIBLE_ROWS) && !ktx_IsFatal(result); ++i) {
        result = fe_SUB_GotoNearDrawSelectBar(db, i, 0);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    *subItem = GN_COLUMN_SHOWN;
    // A column already on screen has just been redrawn in place, so it is not opened a second
    // time.
    return fe_gn::shown(GotoNearMenuObjWD) ? KTX_SUCCESS : fe_WD_OpenWin(&GotoNearMenuObjWD, -1, -1);
}
