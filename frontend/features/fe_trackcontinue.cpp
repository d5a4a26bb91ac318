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
    // A position that comes while a chart is being drawn finds no band on
    // it (the redraw took it as not drawn): one drawn now would go with the
    // chart area the drawing replaces, and the track's stage, taking it as
    // drawn, would draw the old one a second time, a stray trace from the
    // track's end. The track's stage draws it.
    const bool drawing = REDRAW_IsPending() != 0;
    const int32_t phase = REDRAW_GetStatus();
    REDRAW_SetStatus(REDRAW_PHASE_TRACK);
    const KtxStatus result = fe_Chain(
        [db, drawing] { return drawing ? KTX_SUCCESS : fe_DrawTrackRubberBand(db, FE_TRACK_BAND_OFF); },
        [db] { return fe_GenerateTrack(db); },
        [db, drawing] { return drawing ? KTX_SUCCESS : fe_DrawTrackRubberBand(db, FE_TRACK_BAND_DRAWN); });
    REDRAW_SetStatus(phase);
    return result;
}
