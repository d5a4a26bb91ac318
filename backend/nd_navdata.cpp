// The navigation-data page: its start values and field accessors.
#include "backend/nd_navdata.h"

#include "platform/ktx_sync.h"

// Sets up page 7 and moves single values in and out of it. The init function resets the record
// under the page's own lock, while the setters and getters work on a pointer the caller already
// holds locked, so several calls under one lock form one consistent update. Times take a detour: a
// setter receives hours and a packed word, and fromWords unpacks them into the stored struct. The
// accessors report success without checking pointers or ranges.
KtxStatus nd_NavData_Page_Init(KtxPage* page)
{
    void* data = nullptr;
    KtxStatus result = ktx_LockAndGetPage(page, &data);
    if (ktx_IsFatal(result)) {
        return result;
    }
    auto* navData = static_cast<NavDataPage*>(data);
    *navData = NavDataPage{};
    // Zero would name the first route point as the origin, so the value initialisation above is
    // not enough here.
    navData->originWptId = -1;
    return ktx_UnlockPage(page);
}

// Each expansion defines one setter and one getter; the type given here must match the header's
// declaration, or the definition becomes a separate overload.
#define ND_ACCESSORS(Name, Type, field)                           \
    KtxStatus nd_Set##Name(NavDataPage* page, Type value)         \
    {                                                             \
        page->field = value;                                      \
        return KTX_SUCCESS;                                       \
    }                                                             \
    KtxStatus nd_Get##Name(const NavDataPage* page, Type* value)  \
    {                                                             \
        *value = page->field;                                     \
        return KTX_SUCCESS;                                       \
    }
ND_ACCESSORS(DynamicValidity, int32_t, dynamicValidity)
ND_ACCESSORS(StaticValidity, int32_t, staticValidity)
ND_ACCESSORS(CourseMadeGood, double, courseMadeGood)
ND_ACCESSORS(SpeedMadeGood, double, speedMadeGood)
ND_ACCESSORS(WptCloseVel, double, wptCloseVel)
ND_ACCESSORS(HeadToSteer, double, headToSteer)
ND_ACCESSORS(EstimateRangeArr, double, estimateRangeArr)
ND_ACCESSORS(CrossTrackError, double, crossTrackError)
ND_ACCESSORS(ProximityDist, double, proximityDist)
ND_ACCESSORS(ProximityFlag, int32_t, proximityFlag)
ND_ACCESSORS(OverShootFlag, int32_t, overShootFlag)
ND_ACCESSORS(BrgToDest, double, brgToDest)
ND_ACCESSORS(RngToDest, double, rngToDest)
ND_ACCESSORS(RouteActive, int32_t, routeActive)
ND_ACCESSORS(RouteDirection, int32_t, routeDirection)
ND_ACCESSORS(OriginWptId, int16_t, originWptId)
ND_ACCESSORS(TargetWptId, int16_t, targetWptId)
ND_ACCESSORS(BrgOrigToDest, double, brgOrigToDest)
ND_ACCESSORS(RngOrigToDest, double, rngOrigToDest)
ND_ACCESSORS(TargetLat, double, targetLat)
ND_ACCESSORS(TargetLon, double, targetLon)
#undef ND_ACCESSORS

namespace {

UtHmsTime fromWords(int32_t hours, int32_t minutesSeconds)
{
    UtHmsTime time{};
    time.hours = hours;
    // The casts restore the bytes packed by nd_MinSec: 12 min 34 s arrives as 8716, giving 8716 &
    // 0xFF = 12 and 8716 >> 8 = 34. For ND_NO_TIME the word is 0xFFFF, and the signed cast turns
    // its low byte back into -1.
    time.minutes = static_cast<int8_t>(minutesSeconds & 0xFF);
    time.seconds = static_cast<uint8_t>((minutesSeconds >> 8) & 0xFF);
    return time;
}

} // namespace

KtxStatus nd_SetTimeToGo(NavDataPage* page, int32_t hours, int32_t minutesSeconds)
{
    page->timeToGo = fromWords(hours, minutesSeconds);
    return KTX_SUCCESS;
}

KtxStatus nd_GetTimeToGo(const NavDataPage* page, UtHmsTime* time)
{
    *time = page->timeToGo;
    return KTX_SUCCESS;
}

KtxStatus nd_SetEstimateTimeArr(NavDataPage* page, int32_t hours, int32_t minutesSeconds)
{
    page->estimateTimeArr = fromWords(hours, minutesSeconds);
    return KTX_SUCCESS;
}

KtxStatus nd_GetEstimateTimeArr(const NavDataPage* page, UtHmsTime* time)
{
    *time = page->estimateTimeArr;
    return KTX_SUCCESS;
}
