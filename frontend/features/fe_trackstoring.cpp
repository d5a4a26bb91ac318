// The track stored as NAME.trk in the card's tracks directory: the flash
// copy brought up to date first, the page emptied after a complete file;
// a failure shows its warning and, where the edition saves automatically,
// suspends the automatic save.
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

#include "frontend/features/fe_feature_calls.h"
#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_savedfiles.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_hardware.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_settings.h"

#include "backend/bkm.h"
#include "chart/cfa.h"

#include <string>

namespace {

constexpr uint32_t kBackupWaitTicks = 25;
// The spotted item kinds whose selection a store ends.
constexpr int32_t kTrackItemKinds[] = {10, 11};

} // namespace

using namespace fe_track;

KtxStatus fe_track::storeTrack(FrontEndDBase* db, const char* name, bool suspendAutoSave)
{
    if (!cfa_IsPresent()) {
        return fe_SetAlarmToShow(FE_WARNING_NO_CARD);
    }
    KtxStatus result = fd_FlashBackup(kBackupTrack);
    if (ktx_IsFatal(result)) {
        return result;
    }
    KTX_Sleep(kBackupWaitTicks);
    char directory[CFA_PATH_CHARS] = {};
    result = cfa_GetPath(CFA_DIR_TRACKS, directory);
    if (ktx_IsFatal(result)) {
        return result;
    }
    const std::string file = std::string(name) + ".trk";
    const KtxStatus stored = bkm_Store(BKM_ITEM_TRACK, directory, file.c_str(), 1);
    if (ktx_IsFatal(stored)) {
        return stored;
    }
    if (stored != KTX_SUCCESS) {
        if (suspendAutoSave) {
            pc_SetInt(db->settings, PC_TRACK_AUTOSAVE, FE_AUTOSAVE_SUSPENDED);
        }
        return fe_savedfiles::warnOf(stored);
    }
    result = KTX_SUCCESS;
    for (int32_t kind : kTrackItemKinds) {
        if (db->spotSearchKind == kind) {
            result = fe_DisableItemSelection(db);
        }
    }
    db->fullRedrawRequest = 1;
    return fe_Chain([result] { return result; }, [] { return fe_InitializeTrack(); },
                    [db] { return fe_InitializeTrackVolatile(db); },
                    [] { return fe_SetAlarmToShow(FE_WARNING_TRACK_STORED); });
}
