// The back end's route page (6) and navigation-data page (7). Only the
// navigation engine writes them; the front end reads page 7 through the
// getters under the page's lock (semaphore 13). The accessors take no lock.
#pragma once

#include "backend/be_status.h"
#include "platform/ktx_task.h"
#include "platform/ut_date.h"

#include <cstddef>
#include <cstdint>

// Page 6: an RTM page (backend/rtm.h) with one route line of at most 21
// points, the engine's copy of the front end's active route.
constexpr int32_t ND_ROUTE_PAGE_BYTES = 984;
struct alignas(8) RouteBackendPage {
    uint8_t bytes[ND_ROUTE_PAGE_BYTES];
};
static_assert(sizeof(RouteBackendPage) == 984);

// Page 7. Never stored: a plain record within the page's 160 bytes.
struct NavDataPage {
    int32_t dynamicValidity;  // 1 after a cycle's values were stored, 0 after a route change
    double courseMadeGood;    // degrees true
    double speedMadeGood;     // knots
    double headToSteer;       // degrees 0-360
    double wptCloseVel;       // knots
    UtHmsTime estimateTimeArr;  // -1/255/255 when not computable
    double estimateRangeArr;  // nautical miles
    double brgToDest;         // degrees true
    double rngToDest;         // nautical miles
    UtHmsTime timeToGo;       // -1/255/255 when not computable
    double crossTrackError;   // nautical miles, positive left of the leg
    double proximityDist;     // nautical miles
    int32_t overShootFlag;
    int32_t proximityFlag;
    int32_t staticValidity;
    int32_t routeActive;
    int32_t routeDirection;
    int16_t originWptId;      // -1 without target
    int16_t targetWptId;
    double targetLat;
    double targetLon;
    double brgOrigToDest;
    double rngOrigToDest;
    uint8_t unused[8];
};
static_assert(sizeof(NavDataPage) == 160);

// Hours -1 and 255 minutes and seconds: a time that could not be computed.
constexpr UtHmsTime ND_NO_TIME = {-1, -1, 255};

// Under the page's lock: every field 0, the origin id -1.
KtxStatus nd_NavData_Page_Init(KtxPage* page);

// A time passes to its setter as the hours and one word of minutes (low
// byte) and seconds (next byte).
constexpr int32_t nd_MinSec(UtHmsTime time)
{
    return static_cast<int32_t>(static_cast<uint8_t>(time.minutes) | (static_cast<uint32_t>(time.seconds) << 8));
}

#define ND_ACCESSORS(Name, Type)                        \
    KtxStatus nd_Set##Name(NavDataPage* page, Type value); \
    KtxStatus nd_Get##Name(const NavDataPage* page, Type* value);
ND_ACCESSORS(DynamicValidity, int32_t)
ND_ACCESSORS(StaticValidity, int32_t)
ND_ACCESSORS(CourseMadeGood, double)
ND_ACCESSORS(SpeedMadeGood, double)
ND_ACCESSORS(WptCloseVel, double)
ND_ACCESSORS(HeadToSteer, double)
ND_ACCESSORS(EstimateRangeArr, double)
ND_ACCESSORS(CrossTrackError, double)
ND_ACCESSORS(ProximityDist, double)
ND_ACCESSORS(ProximityFlag, int32_t)
ND_ACCESSORS(OverShootFlag, int32_t)
ND_ACCESSORS(BrgToDest, double)
ND_ACCESSORS(RngToDest, double)
ND_ACCESSORS(RouteActive, int32_t)
ND_ACCESSORS(RouteDirection, int32_t)
ND_ACCESSORS(OriginWptId, int16_t)
ND_ACCESSORS(TargetWptId, int16_t)
ND_ACCESSORS(BrgOrigToDest, double)
ND_ACCESSORS(RngOrigToDest, double)
ND_ACCESSORS(TargetLat, double)
ND_ACCESSORS(TargetLon, double)
#undef ND_ACCESSORS

KtxStatus nd_SetTimeToGo(NavDataPage* page, int32_t hours, int32_t minutesSeconds);
KtxStatus nd_GetTimeToGo(const NavDataPage* page, UtHmsTime* time);
KtxStatus nd_SetEstimateTimeArr(NavDataPage* page, int32_t hours, int32_t minutesSeconds);
KtxStatus nd_GetEstimateTimeArr(const NavDataPage* page, UtHmsTime* time);

extern RouteBackendPage KTXPage_RouteBkendDB;
extern NavDataPage KTXPage_NavDataBkendDB;
