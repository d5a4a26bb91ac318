// Tracking switched on with a fix, or the fix that ends the pending state:
// an empty track starts at the ship with the GPS date and time and its
// begin icon; a recorded one gets the ship's position as a fixed point when
// the fix is good enough. The kept point's altitude goes into page 11.
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

#include "frontend/core/fe_navplan.h"

KtxStatus fe_SUB_ActivateTracking(FrontEndDBase* db)
{
    using namespace fe_track;
    return underTrackLock([db] {
        KtxStatus stored = RTM_EMPTY;
        int16_t index = -1;
        int32_t dropped = 0;
        KtxStatus result = KTX_SUCCESS;
        if (pointCount(page()) == 0) {
            result = startAtShip(db, &stored, &index);
        } else if (fe_SUB_TrackFixAccepted(db)) {
            result = offerPoint(db, rtm_SMDS_TRAK_FixPoint, &stored, &index, &dropped);
        }
        return fe_Chain([result] { return result; },
                        [&] { return fe_SUB_StoreTrackAltitude(db, stored, index, dropped); });
    });
}
