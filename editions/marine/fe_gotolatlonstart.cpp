// Goto latitude/longitude: left at the first latitude position gives the
// focus back to the main menu, the window still shown.
#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_goto_internal.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/info/fe_mainmenu.h"

#include "ui/wn_api.h"

namespace {
constexpr int32_t kLatitude = 0;
constexpr int32_t kMenuSubItem = 7;
} // namespace

KtxStatus fe_goto::latLonLeftOfFirst(FrontEndDBase* db)
{
    const KtxStatus result = fe_Chain([] { return WN_TFSelect(&GotoLatLonObjWD, kLatitude, 0, &scrfull); },
                                      [db] { return fe_FocusBackToMainMenuWin(db); });
    if (!ktx_IsFatal(result)) {
        db->optEvent.itemKind = kMenuSubItem;
    }
    return result;
}
