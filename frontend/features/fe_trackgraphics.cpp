// What a store reported, drawn: the new legs; after the FIFO dropped its
// oldest points the begin icon moves on to the new first point and the
// dropped stretch is taken off by the begin record, which repeats the
// head's legs.
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

namespace {

KtxStatus drawLegs(FrontEndDBase* db, int32_t count, const NvMeterPos* positions)
{
    KtxStatus result = KTX_SUCCESS;
    for (int32_t i = 0; i < count && i < RTM_REPORTED_POSITIONS && !ktx_IsFatal(result); ++i) {
        WinPosition pixel{};
        bool usable = false;
        result = fe_track::pixelOf(positions[i].x, positions[i].y, &pixel, &usable);
        if (!ktx_IsFatal(result) && usable) {
            result = fe_SUB_DisplayTrackLeg(db, &db->trackHead, pixel.x, pixel.y, FE_TRACK_LEG_ACCUMULATE);
        }
    }
    return result;
}

// The begin icon from the dropped point to the next one: off at the old
// pixel, the begin record on to the new one, on at the new pixel.
KtxStatus moveBegin(FrontEndDBase* db, const NvMeterPos& from, const NvMeterPos& to)
{
    WinPosition old{}, now{};
    bool oldUsable = false, nowUsable = false;
    KtxStatus result = fe_track::pixelOf(from.x, from.y, &old, &oldUsable);
    if (!ktx_IsFatal(result)) {
        result = fe_track::pixelOf(to.x, to.y, &now, &nowUsable);
    }
    if (ktx_IsFatal(result) || !fe_track::drawable()) {
        return result;
    }
    if (oldUsable) {
        result = fe_SUB_DrawTrackBeginIcon(db, old.x, old.y);
    }
    if (!ktx_IsFatal(result) && nowUsable) {
        result = fe_SUB_DisplayTrackLeg(db, &db->trackBegin, now.x, now.y, FE_TRACK_LEG_ACCUMULATE);
    }
    if (!ktx_IsFatal(result) && nowUsable) {
        result = fe_SUB_DrawTrackBeginIcon(db, now.x, now.y);
    }
    return result;
}

} // namespace

KtxStatus fe_SUB_HandleTrackGraphics(FrontEndDBase* db, KtxStatus stored, int32_t storedCount,
                                     const NvMeterPos* storedPositions, int32_t droppedCount,
                                     const NvMeterPos* droppedPositions)
{
    if (stored == KTX_SUCCESS) {
        return drawLegs(db, storedCount, storedPositions);
    }
    if (stored != RTM_POINTS_DISCARDED) {
        return KTX_SUCCESS;
    }
    // The new first point follows each dropped one: the next dropped
    // position, and the pen-down after the last.
    NvMeterPos first{};
    KtxStatus result = rtm_TKSD_GetPenDownPos(fe_track::page(), 0, &first);
    if (ktx_IsFatal(result)) {
        return result;
    }
    const int32_t dropped = droppedCount < RTM_REPORTED_POSITIONS ? droppedCount : RTM_REPORTED_POSITIONS;
    for (int32_t i = 0; i < dropped && !ktx_IsFatal(result); ++i) {
        result = moveBegin(db, droppedPositions[i], i + 1 < dropped ? droppedPositions[i + 1] : first);
    }
    return ktx_IsFatal(result) ? result : drawLegs(db, storedCount, storedPositions);
}
