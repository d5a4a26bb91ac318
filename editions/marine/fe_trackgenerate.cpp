// Each processed position while tracking is on: a good enough fix is
// offered to the track, without a date, a time or the point's index (the
// marine track keeps none and has no automatic save); the legs it stored
// are drawn and the track menu's percent refreshed while the main menu has
// the focus.
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

#include "frontend/features/fe_markermenu.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_status.h"

KtxStatus fe_GenerateTrack(FrontEndDBase* db)
{
    using namespace fe_track;
    if (!fe_SUB_TrackFixAccepted(db)) {
        return KTX_SUCCESS;
    }
    const KtxStatus result = underTrackLock([db] {
        KtxStatus stored = RTM_EMPTY;
        int32_t dropped = 0;
        return pointCount(page()) == 0 ? startAtShip(db, &stored, nullptr, false)
                                       : offerPoint(db, rtm_SMDS_TRAK_AppendPoint, &stored, nullptr, &dropped);
    });
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (db->status == FE_ST_DIALOG && db->optEvent.dialogId == FE_DIALOG_GOTO_MENU) {
        return fe_UpdatePercentOnTrackMenuWin(db);
    }
    return KTX_SUCCESS;
}
