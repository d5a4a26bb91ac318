// The target waypoint the navigation engine steers to: the changes of the
// arrival alarms and the keys, on the route or on the route's copy while an
// edit or goto waypoint runs, and the two routes goto waypoint builds.
#include "frontend/features/fe_route_internal.h"
#include "frontend/features/fe_routedraw.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_view.h"

#include <vector>

namespace {

// Keeps two targets in parallel. The first change function moves the handle in the record along
// the real route page; the second mostly moves an index that the settings hold for the route's
// copy. Both take the change codes below and tell the backend, and the route is redrawn from the
// point before the affected leg. The two builders at the end work on the real route from a chosen
// index, with point 0 as its start.
constexpr int32_t kNoTarget = 1, kActive = 2, kNavigationOff = 3, kNext = 4, kPrevious = 5;

// The point the copy's index names in the route, for a message whose
// command carries only the index: any point but none.
uint32_t messageHandle(const FrontEndDBase* db, int32_t index)
{
    // An index the route has no point for falls back to the current target, then to the start
    // point.
    const uint32_t at = fe_route::handleAt(index);
    if (at != RTM_NO_HANDLE) {
        return at;
    }
    return db->targetPoint != RTM_NO_HANDLE ? db->targetPoint : fe_route::handleAt(0);
}

// Erases the route from a point, runs the change and draws it again.
template <class Change>
KtxStatus redrawAround(FrontEndDBase* db, int32_t from, Change change)
{
    // One call both erases and draws, so the two must begin at the same point, with only the
    // change between them.
    return fe_Chain([db, from] { return fe_route::drawFrom(db, from); }, change,
                    [db, from] { return fe_route::drawFrom(db, from); });
}

} // namespace

// Success alone does not mean a change: changed stays 0 when there is no target, when the step
// would leave the route or when the code is out of range.
KtxStatus fe_ChangeTargetWaypoint(FrontEndDBase* db, int32_t change, int32_t* changed)
{
    *changed = 0;
    const uint32_t target = db->targetPoint;
    if (target == RTM_NO_HANDLE) {
        return KTX_SUCCESS;
    }
    const int32_t k = fe_route::indexOf(target);
    if (k < 0) {
        return KTX_SUCCESS;
    }
    uint32_t next = RTM_NO_HANDLE;
    KtxStatus result = rtm_SHPH_GetNext(fe_route::page(), target, &next);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Point 0 is the start, so stepping back ends at point 1: from k = 2 it is allowed, from k = 1
    // it is refused.
    if ((change == kNext && next == RTM_NO_HANDLE) || (change == kPrevious && k < 2) || change < kNoTarget ||
        change > kPrevious) {
        return KTX_SUCCESS;
    }
    const bool legSelected = db->spotSearchKind == FE_ITEM_LEG;
    // A selected leg goes back to thickness 0 before the redraw and gets 1 again after it, so the
    // erasing does not meet the thickened leg.
    if (legSelected) {
        result = fe_ChangeSegmentThickness(db, db->selectedItem, 0);
    }
    // The leg into the target starts at k - 1, and the leg into the previous point at k - 2. With
    // k = 3, kPrevious redraws from 1 and the other changes from 2.
    const int32_t from = change == kPrevious ? k - 2 : k - 1;
    result = fe_Chain([result] { return result; },
                      [db, from, change, k, target, next] {
                          return redrawAround(db, from, [db, change, k, target, next] {
                              switch (change) {
                              case kNoTarget:
                                  db->navigationMode = FE_TARGET_NONE;
                                  db->targetPoint = RTM_NO_HANDLE;
                                  fe_DisableAutoZoom(&db->ship);
                                  return fe_CommunicateRouteEditToBackend(RTM_NO_HANDLE, 0, FE_MSG_DEACTIVATE);
                              case kActive:
                                  db->navigationMode = FE_TARGET_ACTIVE;
                                  return fe_CommunicateRouteEditToBackend(target, k, FE_MSG_ACTIVATE);
                              case kNavigationOff:
                                  // The target handle is kept, unlike for kNoTarget, so a later
                                  // kActive resumes with the same point.
                                  db->navigationMode = FE_TARGET_CHOSEN;
                                  fe_DisableAutoZoom(&db->ship);
                                  return fe_CommunicateRouteEditToBackend(target, FE_NEXT_TARGET, FE_MSG_DEACTIVATE);
                              case kNext:
                                  db->navigationMode = FE_TARGET_ACTIVE;
                                  db->targetPoint = next;
                                  return fe_CommunicateRouteEditToBackend(next, k + 1, FE_MSG_ACTIVATE);
                              default: {
                                  const uint32_t previous = fe_route::handleAt(k - 1);
                                  db->navigationMode = FE_TARGET_ACTIVE;
                                  db->targetPoint = previous;
                                  return fe_CommunicateRouteEditToBackend(previous, k - 1, FE_MSG_ACTIVATE);
                              }
                              }
                          });
                      },
                      [db, legSelected] {
                          return legSelected ? fe_ChangeSegmentThickness(db, db->selectedItem, 1) : KTX_SUCCESS;
                      });
    if (!ktx_IsFatal(result)) {
        *changed = 1;
    }
    return result;
}

// Target changes here touch only the copy's index, not the record's target handle. kPrevious has
// no case and does nothing, and kActive and kNavigationOff work only during an edit.
KtxStatus fe_ChangeTargetWpInPrevRoute(FrontEndDBase* db, int32_t change)
{
    const int32_t kind = pc_GetInt(db->settings, PC_ROUTE_COPY_KIND);
    if ((change == kActive || change == kNavigationOff) && kind != FE_RM_KIND_EDIT) {
        return KTX_SUCCESS;
    }
    int32_t index = pc_GetInt(db->settings, PC_ROUTE_COPY_TARGET);
    if (index == 0) {
        return KTX_SUCCESS;
    }
    KtxStatus result = KTX_SUCCESS;
    switch (change) {
    case kNoTarget:
        // The local index still holds the old value, so the message below can name the point being
        // given up.
        pc_SetInt(db->settings, PC_ROUTE_COPY_TARGET, 0);
        return fe_CommunicateRouteEditToBackend(messageHandle(db, index), 0, FE_MSG_DEACTIVATE);
    case kNext:
        // The copy's last point stays the target.
        if (index + 1 < pc_GetInt(db->settings, PC_ROUTE_COPY_COUNT)) {
            ++index;
        }
        // With a count of 4, index 2 becomes 3 and 3 stays 3; the activation is sent in both
        // cases.
        pc_SetInt(db->settings, PC_ROUTE_COPY_TARGET, index);
        return fe_CommunicateRouteEditToBackend(messageHandle(db, index), index, FE_MSG_ACTIVATE);
    case kActive:
    case kNavigationOff:
        result = fe_CommunicateRouteEditToBackend(messageHandle(db, index), index,
                                                  change == kActive ? FE_MSG_ACTIVATE : FE_MSG_DEACTIVATE);
        if (ktx_IsFatal(result)) {
            return result;
        }
        return redrawAround(db, fe_route::indexOf(db->targetPoint) - 1, [db, change] {
            // The change code itself is stored as the mode, so the values 2 and 3 of the constants
            // matter beyond this switch.
            db->navigationMode = change;
            return KTX_SUCCESS;
        });
    default: return KTX_SUCCESS;
    }
}

KtxStatus fe_ModifyTemporaryRoute(FrontEndDBase* db, int32_t index)
{
    int16_t count = 0;
    KtxStatus result = fe_route::count(&count);
    if (ktx_IsFatal(result) || count == 0) {
        return result;
    }
    result = fe_route::startToShip(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // An index outside the route keeps the old target, though the start has already been moved to
    // the ship.
    if (index >= 0 && index < count) {
        db->targetPoint = fe_route::handleAt(index);
    }
    return KTX_SUCCESS;
}

KtxStatus fe_StartNewRouteFromSelItem(FrontEndDBase* db, int32_t index)
{
    int16_t count = 0;
    KtxStatus result = fe_route::count(&count);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (index < 1 || index >= count) {
        return FE_ERR_ROUTE_OPERATION;
    }
    // The positions are copied out first because the page is cleared before the points are
    // appended again.
    std::vector<NvMeterPos> points(static_cast<size_t>(count));
    for (int32_t i = 0; i < count && !ktx_IsFatal(result); ++i) {
        result = rtm_SHSI_GetPosition(fe_route::page(), i, &points[static_cast<size_t>(i)]);
    }
    // The old target is deactivated while its handle still names a point on the page.
    result = fe_Chain([result] { return result; }, [db] { return fe_route::tell(db->targetPoint, FE_MSG_DEACTIVATE); },
                      [] { return fe_route::write([](void* page) { return fe_route::clearPage(page); }); },
                      [] { return fe_CommunicateRouteEditToBackend(RTM_NO_HANDLE, 0, FE_MSG_CLEAR); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    int32_t sent = 0;
    uint32_t target = RTM_NO_HANDLE;
    for (int32_t i = 0; i < count && !ktx_IsFatal(result); ++i) {
        // Keeps the start and drops the points between it and the chosen one: with 6 points and
        // index 3, the old points 0, 3, 4 and 5 become 0 to 3.
        if (i > 0 && i < index) {
            continue;
        }
        const NvMeterPos at = points[static_cast<size_t>(i)];
        uint32_t handle = RTM_NO_HANDLE;
        // The append fills in the handle that the insert message needs, so the order is fixed and
        // both steps capture it by reference.
        result = fe_Chain(
            [at, &handle] {
                return fe_route::write([at, &handle](void* page) {
                    return rtm_SHPH_AppendPoint(page, at.x, at.y, nullptr, nullptr, nullptr, nullptr, nullptr, &handle);
                });
            },
            [&handle, &sent] { return fe_CommunicateRouteEditToBackend(handle, sent, FE_MSG_INSERT); });
        if (i == index) {
            target = handle;
        }
        ++sent;
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    db->targetPoint = target;
    // The chosen point directly follows the start in the new route, hence index 1 whatever its old
    // index was.
    return fe_Chain([target] { return fe_CommunicateRouteEditToBackend(target, 1, FE_MSG_ACTIVATE); },
                    [db] { return fe_route::drawFrom(db, 0); });
}
