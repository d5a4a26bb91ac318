// The key-lock notice: shown while the keys are locked (both zoom keys held
// together lock and unlock them), also over the 3D view.
#include "frontend/info/wi_battery.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_setup_internal.h"

#include "frontend/core/fe_3dview.h"

namespace {

constexpr int32_t kX = 16, kY = 144;

void setWords(FrontEndDBase* db, int32_t in3D, int32_t value)
{
    db->keyLockShown = value;
    if (in3D && db->keyLockOn3D) {
        *db->keyLockOn3D = value;
    }
}

} // namespace

KtxStatus KBLOCK_WinOpen(FrontEndDBase* db, int32_t in3D)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    if (in3D) {
        I3D_StopMoving();
    }
    setWords(db, in3D, 1);
    return fe_setup::openAt(&KBLOCK_WD, kX, kY);
}

KtxStatus KBLOCK_WinClose(FrontEndDBase* db, int32_t in3D)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    setWords(db, in3D, 0);
    return fe_setup::closeIfShown(&KBLOCK_WD);
}
