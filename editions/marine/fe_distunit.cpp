// The marine edition's current distance unit: one unit while the chart mode
// is the ship's (1), another in every other mode, each stored unchanged.
#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_settings.h"

namespace {

size_t unitWord(const FrontEndDBase* db)
{
    return db->chartMode == FE_CHART_MODE_SEA ? PC_DISTANCE_UNIT_A : PC_DISTANCE_UNIT_B;
}

} // namespace

KtxStatus fe_SetCurrentDistUnit(FrontEndDBase* db, int32_t value)
{
    pc_SetInt(db->settings, unitWord(db), value);
    return KTX_SUCCESS;
}

int32_t fe_GetCurrentDistUnit(FrontEndDBase* db) { return pc_GetInt(db->settings, unitWord(db)); }
