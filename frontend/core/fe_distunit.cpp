// The current distance unit of the settings page: the ski and hiking
// editions keep one, stored as 3 (statute miles) for the argument 1 and 4
// (kilometres) for any other (alone in this file, so that another edition's
// accessors take their place at the link).
#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_settings.h"

KtxStatus fe_SetCurrentDistUnit(FrontEndDBase* db, int32_t value)
{
    constexpr int32_t kStatuteMiles = 3;
    constexpr int32_t kKilometres = 4;
    pc_SetInt(db->settings, PC_DISTANCE_UNIT, value == 1 ? kStatuteMiles : kKilometres);
    return KTX_SUCCESS;
}

int32_t fe_GetCurrentDistUnit(FrontEndDBase* db) { return pc_GetInt(db->settings, PC_DISTANCE_UNIT); }
