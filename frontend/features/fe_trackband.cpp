// The moving leg from the track's last drawn pixel to the ship: taken off
// by drawing it again to the position it was drawn to, and drawn to the
// ship's position when asked.
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

namespace {

KtxStatus drawTo(FrontEndDBase* db, int32_t x, int32_t y)
{
    WinPosition pixel{};
    bool usable = false;
    const KtxStatus result = fe_track::pixelOf(x, y, &pixel, &usable);
    if (ktx_IsFatal(result) || !usable) {
        return result;
    }
    return fe_SUB_DisplayTrackLeg(db, &db->trackHead, pixel.x, pixel.y, FE_TRACK_LEG_BAND);
}

} // namespace

KtxStatus fe_DrawTrackRubberBand(FrontEndDBase* db, int32_t state)
{
    if (!fe_track::drawable()) {
        return KTX_SUCCESS;
    }
    KtxStatus result = KTX_SUCCESS;
    if (db->trackBandState == FE_TRACK_BAND_DRAWN) {
        result = drawTo(db, db->trackBandX, db->trackBandY);
    }
    if (!ktx_IsFatal(result) && state == FE_TRACK_BAND_DRAWN) {
        db->trackBandX = db->ship.x;
        db->trackBandY = db->ship.y;
        result = drawTo(db, db->trackBandX, db->trackBandY);
    }
    db->trackBandState = state;
    return result;
}
