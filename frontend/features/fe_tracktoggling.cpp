// The track menu's tracking row: recording stops, a pending start is
// given up, or recording starts (pending without a fix), after asking
// whether the track is to be saved automatically when the edition saves
// automatically and a card is present.
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_hardware.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_settings.h"

#include "chart/cfa.h"

using namespace fe_track;

KtxStatus fe_track::toggleTracking(FrontEndDBase* db, bool askAutoSave)
{
    refreshColours(db);
    KtxStatus result = KTX_SUCCESS;
    switch (pc_GetInt(db->settings, PC_TRACKING)) {
    case FE_TRACKING_ON:
        result = fe_SUB_DeactivateTracking(db);
        pc_SetInt(db->settings, PC_TRACKING, FE_TRACKING_OFF);
        break;
    case FE_TRACKING_PENDING:
        pc_SetInt(db->settings, PC_TRACKING, FE_TRACKING_OFF);
        result = fd_FlashBackup(kBackupTrackCyclicOn);
        break;
    default:
        if (askAutoSave && cfa_IsPresent()) {
            pc_SetInt(db->settings, PC_TRACK_AUTOSAVE, FE_AUTOSAVE_OFF);
            result = fe_SetAlarmToShow(FE_QUESTION_ENABLE_AUTOSAVE);
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
        if (!fe_HasFix(db)) {
            pc_SetInt(db->settings, PC_TRACKING, FE_TRACKING_PENDING);
        } else {
            pc_SetInt(db->settings, PC_TRACKING, FE_TRACKING_ON);
            const int32_t phase = REDRAW_GetStatus();
            REDRAW_SetStatus(REDRAW_PHASE_TRACK);
            result = fe_Chain([] { return fe_InitializeTrack(); }, [db] { return fe_SUB_ActivateTracking(db); });
            REDRAW_SetStatus(phase);
        }
        result = fe_Chain([result] { return result; }, [] { return fd_FlashBackup(kBackupTrackCyclicOn); },
                          [] { return fd_FlashBackup(kBackupTrack); });
        break;
    }
    return fe_Chain([result] { return result; }, [] { return fd_FlashBackup(kBackupSettings); });
}
