// Each processed position while tracking is on: a good enough fix is
// offered to the track (after the automatic save of a nearly full track),
// the legs it stored are drawn, the track menu's percent refreshed while
// the main menu has the focus, and the kept point's altitude written.
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

#include "frontend/features/fe_markermenu.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status.h"

KtxStatus fe_GenerateTrack(FrontEndDBase* db)
{
    using namespace fe_track;
    if (!fe_SUB_TrackFixAccepted(db)) {
        return KTX_SUCCESS;
    }
    if (pc_GetInt(db->settings, PC_TRACK_AUTOSAVE) == FE_AUTOSAVE_ON) {
        int16_t points = 0;
        KtxStatus result = underTrackLock([&points] {
            points = pointCount(page());
            return KTX_SUCCESS;
        });
        if (!ktx_IsFatal(result) && points > FE_TRACK_AUTOSAVE_POINTS) {
            result = fe_TrackAutoSave(db);
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    const KtxStatus result = underTrackLock([db] {
        KtxStatus stored = RTM_EMPTY;
        int16_t index = -1;
        int32_t dropped = 0;
        const KtxStatus drawn = pointCount(page()) == 0
                                    ? startAtShip(db, &stored, &index)
                                    : offerPoint(db, rtm_SMDS_TRAK_AppendPoint, &stored, &index, &dropped);
        return fe_Chain([drawn] { return drawn; },
                        [&] { return fe_SUB_StoreTrackAltitude(db, stored, index, dropped); });
    });
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (db->status == FE_ST_DIALOG && db->optEvent.dialogId == FE_DIALOG_GOTO_MENU) {
        return fe_UpdatePercentOnTrackMenuWin(db);
    }
    return KTX_SUCCESS;
}
