// The whole track, from the track's drawing stage on: the begin icon at the
// pen-down of segment 0 and every further point in accumulating legs; drawn
// a second time it is taken off again.
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

KtxStatus fe_DrawTrack(FrontEndDBase* db)
{
    using namespace fe_track;
    if (!drawable()) {
        return KTX_SUCCESS;
    }
    refreshColours(db);
    return underTrackLock([db] {
        if (pointCount(page()) == 0) {
            return KTX_SUCCESS;
        }
        uint32_t cursor = RTM_NO_HANDLE;
        int16_t step = 0, count = 0;
        NvMeterPos at{};
        KtxStatus scanned = rtm_TRAK_ScanTrackSegment(page(), 0, &cursor, &step, &count, &at);
        bool first = true;
        KtxStatus result = KTX_SUCCESS;
        for (;;) {
            if (ktx_IsFatal(scanned)) {
                return scanned;
            }
            WinPosition pixel{};
            bool usable = false;
            result = pixelOf(at.x, at.y, &pixel, &usable);
            if (!ktx_IsFatal(result) && usable) {
                result = first ? fe_SUB_DisplayTrackBeginIcon(db, pixel.x, pixel.y)
                               : fe_SUB_DisplayTrackLeg(db, &db->trackHead, pixel.x, pixel.y, FE_TRACK_LEG_ACCUMULATE);
                first = false;
            }
            if (ktx_IsFatal(result) || scanned != KTX_SUCCESS) {
                break;
            }
            scanned = rtm_TRAK_ScanTrackSegment(page(), 0, &cursor, &step, &count, &at);
            if (scanned == RTM_SCAN_END) {
                break;
            }
        }
        return ktx_IsFatal(result) ? result : KTX_SUCCESS;
    });
}
