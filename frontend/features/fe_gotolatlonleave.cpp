// Goto latitude/longitude left: back to the find menu.
#include "frontend/features/fe_goto.h"

#include "frontend/core/fe_navplan.h"

#include "ui/wn_api.h"

// Deselects the focused field, counting any itemKind but 1 as latitude, closes both windows, and
// points the event record at the find menu only on success.
KtxStatus fe_GotoLatLonLeaveEvent(FrontEndDBase* db)
{
    const int32_t field = db->optEvent.itemKind == 1 ? 1 : 0;
    const KtxStatus result = fe_Chain([field] { return WN_TFSelect(&GotoLatLonObjWD, field, 0, &scrfull); },
                                      [db] { return fe_CloseGotoLatLonWindow(db); });
    if (!ktx_IsFatal(result)) {
        db->optEvent.dialogId = FE_DIALOG_FIND_MENU;
    }
    return result;
}
