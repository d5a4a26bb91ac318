// The 3D loop's calls into the 2D program: track and trip data, and the
// route alarms while the view runs.
#include "terrain/view3d/3d_main.h"

#include "chart/chart_frontend.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "terrain/view3d/i3d_api.h"
#include "terrain/view3d/navwindows.h"
#include "terrain/view3d/route3d.h"
#include "terrain/view3d/view3d_neighbours.h"

#include <cstring>

namespace {

// Same value as the proximity code, but compared with another word of the message: the class is
// the second word, the code the first.
constexpr int32_t kAlarmClassNavigation = 0x4000;
constexpr int32_t kAlarmProximity = 0x4000;
constexpr int32_t kAlarmOvershoot = 0x4001;
constexpr int32_t kAlarmArrival = 0x4002;
constexpr int32_t kNoRoute = 1;
constexpr uint32_t kNoPoint = 0;

// What the alarm does once the route page is given back.
enum class After { Nothing, HandOver, EndRoute };

// The windows are closed, set up as the generic set and opened again, so they no longer show the
// ended route.
KtxStatus rebuildWindows()
{
    NavWinActivate(0);
    NavWinInit(NAVWIN_GENERIC);
    return NavWinActivate(1);
}

} // namespace

KtxStatus GenerateTrack(FrontEndDBase* db) { return fe_GenerateTrack(db); }

KtxStatus CalcsTripData(FrontEndDBase* db) { return fe_CalcsTripData(db); }

// Works in two stages: the route and the front end's state are changed with the route page locked,
// and the calls that need the page themselves are put off in after. A fatal lock status returns
// before anything is changed.
KtxStatus HandleRouteAlarm(const KtxFeqBuffer* message)
{
    KtxPage* page = &KTX_Pages_Table[KTX_PAGE_RTM_ROUTE];
    const KtxStatus locked = ktx_LockPage(page);
    if (ktx_IsFatal(locked)) {
        return locked;
    }
    int32_t words[2];
    // Copied out because the body is a byte array, which need not be aligned for 32-bit reads.
    std::memcpy(words, message->body, sizeof words);
    const int32_t code = words[0];
    const int32_t alarmClass = words[1];
    FrontEndDBase* db = gI3D.frontEnd ? gI3D.frontEnd : fe_GetFrontendDB();
    KtxStatus result = 1;
    After after = After::Nothing;
    if (alarmClass != kAlarmClassNavigation) {
        result = static_cast<KtxStatus>(I3D_NOT_A_NAV_ALARM);
    } else if (db->navigationMode != kNoRoute) {
        if (code == kAlarmProximity || code == kAlarmOvershoot) {
            // Stays kNoPoint when there is no target or the target is the last point; both then
            // end the route below.
            uint32_t next = kNoPoint;
            if (db->targetPoint != kNoPoint && ktx_IsFatal(rtm_SHPH_GetNext(page->data, db->targetPoint, &next))) {
                result = static_cast<KtxStatus>(I3D_ROUTE_UNREADABLE);
            } else if (next != kNoPoint) {
                db->targetPoint = next;
                int16_t index = 0;
                rtm_SHPH_GetSequentialIndex(page->data, next, &index);
                // The 3D route counts its points by sequence, so the point's identifier is turned
                // into an index first.
                R3DSetTarget(index);
                after = After::HandOver;
            } else {
                R3DSetStatus(0);
                db->navigationMode = kNoRoute;
                after = After::EndRoute;
            }
        } else if (code == kAlarmArrival) {
            R3DSetStatus(0);
            // On arrival the target is cleared as well, so the hand-over below passes no point and
            // no route.
            db->targetPoint = kNoPoint;
            db->navigationMode = kNoRoute;
            after = After::EndRoute;
        } else {
            result = static_cast<KtxStatus>(db->navigationMode);
        }
    }
    const KtxStatus unlocked = ktx_UnlockPage(page);
    // The windows and the hand-over to the navigation engine take the route
    // page themselves: both come after it is given back.
    if (after == After::EndRoute) {
        rebuildWindows();
    }
    if (after != After::Nothing) {
        // Passes on the target and mode set above, and its code replaces the result.
        result = fe_UpdateBackendRoute(db->targetPoint, db->navigationMode);
    }
    // A fatal unlock outranks the alarm's own result.
    return ktx_IsFatal(unlocked) ? unlocked : result;
}
