// The distance-smoothing filter in front of the track store, and the start
// operations of the three filter kinds.
#include "backend/rtm_internal.h"

#include <climits>
#include <cmath>

using namespace rtm_internal;

namespace {

// Thins out track fixes before they reach the track store. A fix far enough from the last stored
// point waits as the pending point; the next fix far enough from that one decides whether it is
// released or dropped, and takes its place. This state lives in the track header inside the page,
// so calls load it, work on a copy and write it back. Tracking must be started first, and the
// three start operations differ in the filter tag they leave there.
constexpr char kTime[4] = {'F', 'T', 'I', 'M'};
constexpr char kDistance[4] = {'F', 'D', 'I', 'S'};
// Step and threshold tests compare metres obtained with this factor, so changing it changes which
// fixes are kept.
constexpr double kMetresPerMile = 1852.27;
constexpr double kTiny = 2.220446049250313e-16;  // 2^-52

// The two discard results count as stored too, so the filter state is also updated after them.
bool storedPoint(KtxStatus result)
{
    return result == KTX_SUCCESS || result == RTM_POINTS_DISCARDED || result == RTM_SEGMENT_DISCARDED;
}

int64_t shortDx(int32_t from, int32_t to)
{
    // Widened first, because the difference of two 32-bit values may not fit in 32 bits.
    int64_t dx = static_cast<int64_t>(to) - from;
    // Takes the short way round the globe. If kMaxX were 100 and kCircumference 200, going from 90
    // to -90 would give -180, corrected to 20.
    if (dx > kMaxX) {
        dx -= kCircumference;
    } else if (dx < -kMaxX) {
        dx += kCircumference;
    }
    return dx;
}

KtxStatus start(const char* filter, void* page, int32_t x, int32_t y, const uint8_t* date, const uint8_t* time,
                const int16_t* properties, int16_t* index, int32_t* storedCount, NvMeterPos* stored,
                int32_t* discardedCount, NvMeterPos* discarded)
{
    KtxStatus result = rtm_TRAK_StartTracking(page, x, y, date, time, properties, index, storedCount, stored,
                                              discardedCount, discarded);
    // The filter fields are set after the store has accepted the start, and
    // rtm_SUB_StartTrackingCore then reads the header afresh from the page.
    if (storedPoint(result)) {
        rtm_SUB_StartTrackingCore(page, filter, date, time);
    }
    return result;
}

// The filter's decision on a fix, in the track header: RTM_PENDING,
// RTM_NOT_STORED, RTM_TOO_CLOSE, or KTX_SUCCESS with the released point.
KtxStatus smooth(TrackHeader& track, const NvMeterPos& fix, NvMeterPos* position, int32_t* released)
{
    // A track carrying another filter's tag is switched to smoothing and loses its pending point,
    // which this filter did not choose.
    if (std::memcmp(track.filter, kSmoothFilter, sizeof track.filter) != 0) {
        rtm_SUB_ResetFilterParameters(track);
    }
    const NvMeterPos last = givenOf(track);
    const NvMeterPos pending = pendingOf(track);
    int32_t d = 0;
    if (isNone(pending)) {
        KtxStatus result = rtm_SUB_GetDistanceBetween(last, fix, &d);
        if (result != KTX_SUCCESS) {
            return result;
        }
        // With a minimumStep of 50, a fix 30 metres away is dropped and one 80 metres away becomes
        // pending.
        if (d < track.minimumStep) {
            return RTM_NOT_STORED;
        }
        setPending(track, fix);
        return RTM_PENDING;
    }
    KtxStatus result = rtm_SUB_GetDistanceBetween(pending, fix, &d);
    if (result != KTX_SUCCESS) {
        return result;
    }
    // The new fix is the one dropped here; the pending point keeps waiting.
    if (d < track.minimumStep) {
        return RTM_TOO_CLOSE;
    }
    // From here d is the distance from the last stored point to the pending one, which
    // settlePending tests against the thresholds.
    result = rtm_SUB_GetDistanceBetween(last, pending, &d);
    if (result != KTX_SUCCESS) {
        return result;
    }
    return settlePending(track, d, fix, position, released);
}

} // namespace

KtxStatus rtm_SUB_GetDistanceBetween(const NvMeterPos& from, const NvMeterPos& to, int32_t* metres)
{
    NvGeoPos a = {};
    NvGeoPos b = {};
    KtxStatus result = nv_MeterToDegr(&from, &a);
    if (result == KTX_SUCCESS) {
        result = nv_MeterToDegr(&to, &b);
    }
    double angle = 0.0;
    if (result == KTX_SUCCESS) {
        result = nv_RouteAngle(&from, &to, &angle);
        // A result that is not fatal is set aside, so the distance is still computed with the
        // angle obtained.
        result = ktx_IsFatal(result) ? result : KTX_SUCCESS;
    }
    double miles = 0.0;
    if (result == KTX_SUCCESS) {
        result = nv_CalcDistance(&a, &b, angle, &miles);
    }
    if (result != KTX_SUCCESS) {
        return result;
    }
    // Fractions are cut off, so 0.05 miles, or 92.6 metres, becomes 92. The limit below keeps the
    // cast within the range of int32_t.
    const double value = std::trunc(miles * kMetresPerMile);
    *metres = value < INT32_MAX ? static_cast<int32_t>(value) : INT32_MAX;
    return KTX_SUCCESS;
}

// Drops the pending point and selects smoothing; step, thresholds and scale keep their values.
void rtm_SUB_ResetFilterParameters(TrackHeader& track)
{
    std::memcpy(track.filter, kSmoothFilter, sizeof track.filter);
    clearPending(track);
}

void rtm_SUB_StartTrackingCore(void* page, const char* filter, const uint8_t* date, const uint8_t* time)
{
    const RtmPageHeader h = header(page);
    TrackHeader track = trackHeader(page, h);
    rtm_SUB_ResetFilterParameters(track);
    // Must follow the reset, which writes the smoothing tag and would otherwise overwrite the
    // requested one.
    std::memcpy(track.filter, filter, sizeof track.filter);
    // The reference moment changes only when both parts are given; otherwise the header keeps its
    // earlier one.
    if (date && time) {
        copy3(track.referenceDate, date);
        copy3(track.referenceTime, time);
    }
    putTrackHeader(page, h, track);
}

// Cosine of the course change at p between the legs l to p and p to n: 1 is straight on, 0 a right
// angle, -1 a full reversal. From (0,0) through (100,0) to (200,100) it is 10000 / sqrt(10000 *
// 20000), about 0.71.
double rtm_internal::turnCosine(const NvMeterPos& l, const NvMeterPos& p, const NvMeterPos& n)
{
    const double ux = static_cast<double>(shortDx(l.x, p.x));
    const double uy = static_cast<double>(p.y) - l.y;
    const double vx = static_cast<double>(shortDx(p.x, n.x));
    const double vy = static_cast<double>(n.y) - p.y;
    const double uu = ux * ux + uy * uy;
    const double vv = vx * vx + vy * vy;
    // Coordinates are whole numbers, so this catches legs of length zero, which would divide by
    // zero. They count as a right-angle turn.
    if (uu < kTiny || vv < kTiny) {
        return 0.0;
    }
    return (ux * vx + uy * vy) / std::sqrt(uu * vv);
}

KtxStatus rtm_internal::settlePending(TrackHeader& track, int64_t d2, const NvMeterPos& fix, NvMeterPos* position,
                                      int32_t* released)
{
    const NvMeterPos pending = pendingOf(track);
    const double cosine = turnCosine(givenOf(track), pending, fix);
    // A pending point may lie this close to the last stored one, because a fix that replaces an
    // earlier pending point was measured against that point alone.
    bool smoothed = d2 < track.minimumStep;
    // The header may record more pairs than its arrays hold. With no pairs, minimumStep alone
    // decides.
    const int32_t pairs = track.pairs < RTM_THRESHOLD_PAIRS ? track.pairs : RTM_THRESHOLD_PAIRS;
    for (int32_t i = 0; i < pairs && !smoothed; ++i) {
        // A pair drops points that are both near and almost on course: with threshold 500 and
        // cosine 0.9, a point 300 metres away is dropped at a turn cosine of 0.95 but not at 0.7.
        // One matching pair is enough.
        smoothed = d2 < track.thresholds[i] && cosine >= rtm_HeaderCosine(track, i);
    }
    // The fix becomes pending whatever the outcome, so the old pending point has to be copied out
    // beforehand.
    setPending(track, fix);
    if (smoothed) {
        // This status concerns the old pending point; the fix just given is still waiting.
        return RTM_NOT_STORED;
    }
    if (position) {
        *position = pending;
    }
    if (released) {
        *released = 1;
    }
    return KTX_SUCCESS;
}

KtxStatus rtm_SMDS_TRAK_StartTracking(void* page, int32_t x, int32_t y, const uint8_t* date, const uint8_t* time,
                                      const int16_t* properties, int16_t* index, int32_t* storedCount,
                                      NvMeterPos* stored, int32_t* discardedCount, NvMeterPos* discarded)
{
    return start(kSmoothFilter, page, x, y, date, time, properties, index, storedCount, stored, discardedCount,
                 discarded);
}

KtxStatus rtm_TFTM_TRAK_StartTracking(void* page, int32_t x, int32_t y, const uint8_t* date, const uint8_t* time,
                                      const int16_t* properties, int16_t* index, int32_t* storedCount,
                                      NvMeterPos* stored, int32_t* discardedCount, NvMeterPos* discarded)
{
    return start(kTime, page, x, y, date, time, properties, index, storedCount, stored, discardedCount, discarded);
}

KtxStatus rtm_TFDS_TRAK_StartTracking(void* page, int32_t x, int32_t y, const uint8_t* date, const uint8_t* time,
                                      const int16_t* properties, int16_t* index, int32_t* storedCount,
                                      NvMeterPos* stored, int32_t* discardedCount, NvMeterPos* discarded)
{
    return start(kDistance, page, x, y, date, time, properties, index, storedCount, stored, discardedCount,
                 discarded);
}

// Decides without storing: when released is set to 1, the caller has to store the returned
// position itself.
KtxStatus rtm_SMDS_TRAK_SmoothPoint(void* page, int32_t x, int32_t y, NvMeterPos* position, int32_t* released)
{
    if (released) {
        *released = 0;
    }
    RtmPageHeader h;
    TrackHeader track;
    KtxStatus result = trackWithHeader(page, &h, &track);
    if (result != KTX_SUCCESS) {
        return result;
    }
    result = smooth(track, NvMeterPos{x, y}, position, released);
    // Fixes that are not stored can still change the pending point, so the header is written back
    // unless the result is fatal.
    if (!ktx_IsFatal(result)) {
        putTrackHeader(page, h, track);
    }
    return result;
}

KtxStatus rtm_SMDS_TRAK_AppendPoint(void* page, int32_t x, int32_t y, int16_t* index, int32_t* storedCount,
                                    NvMeterPos* stored, int32_t* discardedCount, NvMeterPos* discarded)
{
    RtmPageHeader h;
    TrackHeader track;
    KtxStatus result = trackStore(page, storedCount, stored, discardedCount, discarded, &h, &track);
    if (result != KTX_SUCCESS) {
        return result;
    }
    const TrackHeader before = track;
    NvMeterPos point = kNone;
    int32_t released = 0;
    result = smooth(track, NvMeterPos{x, y}, &point, &released);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Written before the store runs, since the store works on the page itself and a later write of
    // this copy could overwrite its updates.
    putTrackHeader(page, h, track);
    // Nothing to store yet; the result says whether the fix is waiting or a point was dropped.
    if (!released) {
        return result;
    }
    // The pending point is stored; a store that fails leaves the filter as
    // it was. A point the store refuses stays dropped.
    result = rtm_TRAK_AppendPoint(page, point.x, point.y, index, storedCount, stored, discardedCount, discarded);
    if (ktx_IsFatal(result)) {
        putTrackHeader(page, h, before);
    }
    return result;
}

// Stores the fix at once, past the filter. The pending point is then dropped, not stored, so the
// next fix starts a new decision; if the store fails, it stays pending.
KtxStatus rtm_SMDS_TRAK_FixPoint(void* page, int32_t x, int32_t y, int16_t* index, int32_t* storedCount,
                                 NvMeterPos* stored, int32_t* discardedCount, NvMeterPos* discarded)
{
    KtxStatus result = rtm_TRAK_AppendPoint(page, x, y, index, storedCount, stored, discardedCount, discarded);
    if (storedPoint(result)) {
        // Read again after the store, so that its changes to the header are kept.
        const RtmPageHeader h = header(page);
        TrackHeader track = trackHeader(page, h);
        clearPending(track);
        putTrackHeader(page, h, track);
    }
    return result;
}
