// The back end's route page: its start, its edits by the front end and the
// route's static data in page 7.
#include "backend/ne_engine.h"
#include "backend/ne_internal.h"
#include "backend/rtm.h"

#include <cstring>

// Keeps the route line in page 6 and the data derived from it in page 7 in step. Edits change the
// line under its lock and adjust the target index and handle, so that navigation continues to the
// same point, or to a neighbour if that point was removed. When the target's index or point
// changed, the static data is published again. Publishing holds the lock of page 7 and takes that
// of page 6 inside it; editing releases page 6 first, which keeps this lock order and avoids a
// deadlock.
KtxStatus Route_Page_Init(KtxPage* page)
{
    return ne_UnderLock<RouteBackendPage>(page, [](RouteBackendPage& route) {
        KtxStatus result = rtm_InitPage(route.bytes, ND_ROUTE_PAGE_BYTES);
        return ktx_IsFatal(result) ? result : rtm_InitLine(route.bytes, RTM_LINE_ROUTE);
    });
}

namespace {

// The target's handle once the edit is done: the point now at its index.
KtxStatus targetHandle(RouteBackendPage& page, NeRouteStatus* route)
{
    return rtm_SHSI_GetPointHandle(page.bytes, route->target, &route->handle);
}

// Edits the route page; *republish is set when the target moved.
KtxStatus editPage(RouteBackendPage& page, const NeEditRequest& edit, NeRouteStatus* route, bool* republish)
{
    int16_t count = 0;
    KtxStatus result = rtm_GetCountOfLine(page.bytes, &count);
    if (ktx_IsFatal(result)) {
        return result;
    }
    char comment[RTM_POINT_NAME_CHARS + 1] = {};
    // The buffer is one character longer than the copy and starts zeroed, so a comment that fills
    // its whole field is still terminated.
    std::memcpy(comment, edit.comment, RTM_POINT_NAME_CHARS);
    switch (edit.action) {
    case NE_EDIT_NONE:
        return KTX_SUCCESS;
    case NE_EDIT_INSERT: {
        // An index equal to the count is allowed and means appending; a larger one would leave a
        // gap.
        if (edit.index < 0 || edit.index > count) {
            return NE_ERR_ROUTE_INDEX;
        }
        uint32_t handle = RTM_NO_HANDLE;
        result = edit.index == count
                     ? rtm_SHPH_AppendPoint(page.bytes, edit.x, edit.y, nullptr, nullptr, nullptr, nullptr, comment,
                                            &handle)
                     : rtm_SHPH_InsertPoint(page.bytes, edit.index, edit.x, edit.y, nullptr, nullptr, nullptr,
                                            nullptr, comment, &handle);
        // Only an insertion at or before the target shifts it: with target 2, inserting at 1 or 2
        // makes it 3, inserting at 3 leaves it alone. The handle is kept, since the target is
        // still the same point.
        if (ktx_IsFatal(result) || route->target < 0 || route->target < edit.index) {
            return result;
        }
        ++route->target;
        *republish = true;
        return result;
    }
    case NE_EDIT_REMOVE: {
        if (edit.index < 0 || edit.index >= count) {
            return NE_ERR_ROUTE_INDEX;
        }
        // Has to be determined before the removal, while the count still matches the line.
        bool wasLast = edit.index == count - 1;
        result = wasLast ? rtm_SHPH_CutPoint(page.bytes, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)
                         : rtm_SHPH_RemovePoint(page.bytes, edit.index, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                nullptr);
        if (ktx_IsFatal(result) || route->target < 0 || edit.index > route->target) {
            return result;
        }
        // The target point itself survives and only its index drops: target 3 becomes 2 when point
        // 1 is removed. Its handle stays in use.
        if (edit.index < route->target) {
            --route->target;
        } else if (wasLast) {
            // The target was the last point, so navigation falls back to the one before it. If it
            // was the only point, the index becomes -1 and there is no target any more.
            --route->target;
            route->originKnown = 0;
            if (route->target >= 0) {
                result = targetHandle(page, route);
            } else {
                route->handle = RTM_NO_HANDLE;
            }
        } else {
            // The following point has moved into the removed target's index, so the index stays
            // and only the handle is read again. The stored start belonged to the old target and
            // is dropped.
            route->originKnown = 0;
            result = targetHandle(page, route);
        }
        *republish = true;
        return result;
    }
    case NE_EDIT_MOVE:
        result = rtm_SHSI_SetPosition(page.bytes, edit.index, edit.x, edit.y);
        return ktx_IsFatal(result) ? result : rtm_SHSI_SetComment(page.bytes, edit.index, comment);
    case NE_EDIT_CLEAR:
        result = rtm_InitPage(page.bytes, ND_ROUTE_PAGE_BYTES);
        return ktx_IsFatal(result) ? result : rtm_InitLine(page.bytes, RTM_LINE_ROUTE);
    default:
        return NE_ERR_STATE;
    }
}

} // namespace

// Carries out at most one edit per request and publishes only if editPage reports a moved target.
KtxStatus Edit_Route(KtxPage* navPage, KtxPage* routePage, NeEditRequest* edit, NeRouteStatus* route)
{
    if (edit->action == NE_EDIT_NONE) {
        return KTX_SUCCESS;
    }
    bool republish = false;
    KtxStatus result = ne_UnderLock<RouteBackendPage>(
        routePage, [&](RouteBackendPage& page) { return editPage(page, *edit, route, &republish); });
    // Cleared on failure too, so a refused edit is not repeated on the next call.
    edit->action = NE_EDIT_NONE;
    if (ktx_IsFatal(result) || !republish) {
        return result;
    }
    return Update_Route_Status(routePage, navPage, route);
}

namespace {

// The target's position and the leg's start; false when the target has no
// point before it and no start was taken for it.
KtxStatus legEnds(RouteBackendPage& page, const NeRouteStatus* route, NvMeterPos* target, NvMeterPos* origin,
                  bool* hasOrigin)
{
    KtxStatus result = rtm_SHPH_GetPosition(page.bytes, route->handle, target);
    if (ktx_IsFatal(result)) {
        return result;
    }
    uint32_t previous = RTM_NO_HANDLE;
    result = rtm_SHPH_GetPrev(page.bytes, route->handle, &previous);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // A real point before the target takes precedence over the start stored from the ship's
    // position.
    if (previous != RTM_NO_HANDLE) {
        *hasOrigin = true;
        return rtm_SHPH_GetPosition(page.bytes, previous, origin);
    }
    *hasOrigin = route->originKnown != 0;
    *origin = route->origin;
    return KTX_SUCCESS;
}

} // namespace

// Rewrites the static part of page 7 from the route status. It must run after each change of
// target, since it also withdraws the computed values belonging to the previous one.
KtxStatus Update_Route_Status(KtxPage* routePage, KtxPage* navPage, const NeRouteStatus* route)
{
    return ne_UnderLock<NavDataPage>(navPage, [&](NavDataPage& nav) {
        nd_SetRouteActive(&nav, route->active);
        nd_SetRouteDirection(&nav, route->direction);
        nd_SetTargetWptId(&nav, route->target);
        // Defaults come first, so that a route without a target, or a value that cannot be
        // converted, does not keep the previous target's data.
        nd_SetOriginWptId(&nav, -1);
        nd_SetBrgOrigToDest(&nav, 0.0);
        nd_SetRngOrigToDest(&nav, 0.0);
        nd_SetTargetLat(&nav, 0.0);
        nd_SetTargetLon(&nav, 0.0);
        KtxStatus result = KTX_SUCCESS;
        // With target -1 there is no valid handle, so page 6 is not read at all.
        if (route->target != -1) {
            result = ne_UnderLock<RouteBackendPage>(routePage, [&](RouteBackendPage& page) {
                NvMeterPos target{};
                NvMeterPos origin{};
                bool hasOrigin = false;
                KtxStatus read = legEnds(page, route, &target, &origin, &hasOrigin);
                if (ktx_IsFatal(read)) {
                    return read;
                }
                // A point beyond the projection's limits leaves its values 0.
                NvGeoPos degrees{};
                if (nv_MeterToDegr(&target, &degrees) == KTX_SUCCESS) {
                    nd_SetTargetLat(&nav, degrees.lat);
                    nd_SetTargetLon(&nav, degrees.lon);
                }
                NvRngBrg leg{};
                if (hasOrigin && nv_CalcRngBrg(&origin, &target, 0.0, &leg) == KTX_SUCCESS) {
                    nd_SetBrgOrigToDest(&nav, leg.bearing);
                    nd_SetRngOrigToDest(&nav, leg.range);
                }
                return KTX_SUCCESS;
            });
            // The origin is the preceding index; target 0 gives -1, which fits a leg starting at a
            // ship position instead of a route point.
            nd_SetOriginWptId(&nav, static_cast<int16_t>(route->target - 1));
        }
        nd_SetStaticValidity(&nav, 1);
        // Stays 0 until Update_Route_NavData stores values computed for the new situation.
        nd_SetDynamicValidity(&nav, 0);
        return result;
    });
}
