// The begin icon at a pixel, from the track's drawing stage on; both
// drawing records start there.
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

#include <initializer_list>

KtxStatus fe_SUB_DisplayTrackBeginIcon(FrontEndDBase* db, int32_t x, int32_t y)
{
    if (!fe_track::drawable()) {
        return KTX_SUCCESS;
    }
    for (FeTrackGraphics* record : {&db->trackHead, &db->trackBegin}) {
        *record = FeTrackGraphics{x, y, x, y, 0, 0};
    }
    return fe_SUB_DrawTrackBeginIcon(db, x, y);
}
