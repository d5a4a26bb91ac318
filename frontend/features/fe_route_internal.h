// What the route's sources share: the route page, its lock around every
// change, the small reads, the window test and the chained steps.
#pragma once

#include "frontend/features/fe_route.h"

#include "backend/rtm.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "ui/win_types.h"

#include <cstdint>

namespace fe_route {

inline KtxPage* pageRecord() { return &KTX_Pages_Table[KTX_PAGE_RTM_ROUTE]; }
inline void* page() { return pageRecord()->data; }

// Runs change(page) under the page's lock, which the backup task takes to
// copy the page; nothing that sends or waits runs inside it.
template <class Change>
KtxStatus write(Change change)
{
    KtxPage* record = pageRecord();
    KtxStatus result = ktx_LockPage(record);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = change(record->data);
    const KtxStatus unlocked = ktx_UnlockPage(record);
    return ktx_IsFatal(result) ? result : (ktx_IsFatal(unlocked) ? unlocked : result);
}

// Clears the route page: no point, line 1.
inline KtxStatus clearPage(void* routePage)
{
    const KtxStatus result = rtm_InitPage(routePage, RTM_ROUTE_PAGE_BYTES);
    return ktx_IsFatal(result) ? result : rtm_InitLine(routePage, RTM_LINE_ROUTE);
}

inline KtxStatus count(int16_t* n) { return rtm_GetCountOfLine(page(), n); }

// The handle at an index, RTM_NO_HANDLE outside the route.
inline uint32_t handleAt(int32_t index)
{
    uint32_t handle = RTM_NO_HANDLE;
    if (ktx_IsFatal(rtm_SHSI_GetPointHandle(page(), index, &handle))) {
        return RTM_NO_HANDLE;
    }
    return handle;
}

// The index of a handle, -1 for none.
inline int32_t indexOf(uint32_t handle)
{
    int16_t index = -1;
    if (handle == RTM_NO_HANDLE || ktx_IsFatal(rtm_SHPH_GetSequentialIndex(page(), handle, &index))) {
        return -1;
    }
    return index;
}

inline uint8_t propertiesOf(uint32_t handle)
{
    uint8_t kind = 0;
    uint16_t attributes = 0;
    rtm_SHPH_GetProperties(page(), handle, &kind, &attributes);
    return kind;
}

// The time and date bytes as the point store packs them.
inline uint32_t packed3(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16;
}

inline bool shown(const WD& frame)
{
    return frame.windowControl.state == WST_SHOWN || frame.windowControl.state == WST_SHOWN_GC;
}

// The pixel of a position or of a route point; usable is false when the
// chart cannot convert the position.
KtxStatus metresPixel(int32_t x, int32_t y, WinPosition* pixel, bool* usable);
KtxStatus pointPixel(uint32_t handle, WinPosition* pixel, bool* usable);
// The leg between two route points (thickness by fe_ChooseSegmentToWaypoint)
// and a point's icon, nothing for a point whose pixel is not usable.
KtxStatus drawLeg(FrontEndDBase* db, uint32_t from, uint32_t to, int32_t trim);
KtxStatus drawIcon(FrontEndDBase* db, uint32_t point, int32_t index);
// The edit figure of the phase, the rubber band with the given flag.
KtxStatus editFigure(FrontEndDBase* db, int32_t flag);
// The leg ending at a point as it is drawn: its trim and whether it is thick.
void legStyle(const FrontEndDBase* db, uint32_t end, int32_t trim, int32_t* trimOut, bool* thick);

// The target state a chosen target takes by the fix.
inline int32_t chosenTargetState(const FrontEndDBase* db)
{
    return db->fixStatus == FE_FIX_OK || db->fixStatus == FE_FIX_OK_NO_TIME ? FE_TARGET_ACTIVE : FE_TARGET_CHOSEN;
}

} // namespace fe_route

namespace fe_route {

// The route drawn from point first on; drawn a second time it is removed.
KtxStatus drawFrom(FrontEndDBase* db, int32_t first);
// Moves the route's start point to the ship's position, unless its
// neighbour lies there already (fe_CheckNewWaypointPosition).
KtxStatus startToShip(FrontEndDBase* db);
// Stamps a point with the time and date of fe_GetDateTime.
KtxStatus stamp(FrontEndDBase* db, uint32_t handle);
// The target waypoint by the fix: active with a fix, chosen without.
void chooseTarget(FrontEndDBase* db, uint32_t handle);
// The send of one message, the index of the point given.
inline KtxStatus tell(uint32_t handle, int32_t kind) { return fe_CommunicateRouteEditToBackend(handle, indexOf(handle), kind); }

} // namespace fe_route
