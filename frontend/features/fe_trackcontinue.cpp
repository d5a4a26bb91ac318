// A new position while recording: the rubber band is taken off, the
// position offered to the track and the band drawn again to the ship, with
// the redraw status at the track's stage meanwhile.
#include "frontend/features/fe_track.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_settings.h"

KtxStatus fe_ContinueTracking(FrontEndDBase* db)
{
    if (pc_GetInt(db->settings, PC_TRACKING) != FE_TRACKING_ON) {
        return KTX_SUCCESS;
    }
    const int32_t phase = REDRAW_GetStatus();
    REDRAW_SetStatus(REDRAW_PHASE_TRACK);
    const KtxStatus result = fe_Chain([db] { return fe_DrawTrackRubberBand(db, FE_TRACK_BAND_OFF); },
                                      [db] { return fe_GenerateTrack(db); },
                                      [db] { return fe_DrawTrackRubberBand(db, FE_TRACK_BAND_DRAWN); });
    REDRAW_SetStatus(phase);
    return result;
}
