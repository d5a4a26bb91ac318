// Goto latitude/longitude left: the goto item of the main menu inactive and
// the menu closed with the window; the dispatch then leaves the menu.
#include "frontend/features/fe_goto.h"

#include "frontend/core/fe_navplan.h"

#include "ui/wn_api.h"

namespace {
constexpr int32_t kSubGotoInactive = 4;
} // namespace

KtxStatus fe_GotoLatLonLeaveEvent(FrontEndDBase* db)
{
    const int32_t field = db->optEvent.itemKind == 1 ? 1 : 0;
    return fe_Chain([field] { return WN_TFSelect(&GotoLatLonObjWD, field, 0, &scrfull); },
                    [db] {
                        fe_DeactivateSubGoto(&db->optEvent, kSubGotoInactive);
                        return fe_CloseDialogGotoMenu(db);
                    });
}
