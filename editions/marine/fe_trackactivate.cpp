// Tracking switched on with a fix, or the fix that ends the pending state:
// an empty track starts at the ship without a date or time, with its begin
// icon; a recorded one gets the ship's position as a fixed point when the
// fix is good enough. Nothing is written for the point beside the track.
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

KtxStatus fe_SUB_ActivateTracking(FrontEndDBase* db)
{
    using namespace fe_track;
    return underTrackLock([db] {
        KtxStatus stored = RTM_EMPTY;
        int32_t dropped = 0;
        if (pointCount(page()) == 0) {
            return startAtShip(db, &stored, nullptr, false);
        }
        return fe_SUB_TrackFixAccepted(db) ? offerPoint(db, rtm_SMDS_TRAK_FixPoint, &stored, nullptr, &dropped)
                                           : KTX_SUCCESS;
    });
}
