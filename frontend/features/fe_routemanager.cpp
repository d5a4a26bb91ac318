// The route manager: the copy of the route taken before an edit and put
// back on abort, deleting the route, adding a point with the checks of a
// full route and of a point already present, finishing the add towards the
// navigation engine, and taking the add back.
#include "frontend/features/fe_route_internal.h"
#include "frontend/features/fe_routedraw.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_hardware.h"
#include "frontend/core/fe_settings.h"

#include <algorithm>

// One half of the route copy: the kind byte of point i, whose coordinates lie in the settings at
// copyPoint(i). takeCopy fills both halves and restoreCopy reads both, so they must be kept in
// step.
uint8_t WptPropArray[FE_ROUTE_POINTS];
uint8_t WptPropSaved;
// A note from addPoint to finishAdd that the new point became the target of a route which already
// had two points or more. finishAdd then owes the navigation engine an activation.
int32_t ActivateRoute;


namespace {

constexpr int32_t kBackupRoute = 1;

int32_t copyInt(const FrontEndDBase* db, size_t offset) { return pc_GetInt(db->settings, offset); }
void setCopyInt(FrontEndDBase* db, size_t offset, int32_t value) { pc_SetInt(db->settings, offset, value); }
// Each point takes 8 bytes, x first and y 4 bytes later, so point 3 starts 24 bytes after the
// base.
size_t copyPoint(int32_t i) { return PC_ROUTE_COPY_POINTS + static_cast<size_t>(i) * 8; }

// A false result is not the same as FE_FIX_NONE. Code that needs "no fix at all" compares with
// that value itself.
bool hasFix(const FrontEndDBase* db) { return db->fixStatus == FE_FIX_OK || db->fixStatus == FE_FIX_OK_NO_TIME; }

// The route and, while appending, the rubber band: erased or drawn again.
KtxStatus drawRouteAndBand(FrontEndDBase* db, int32_t band)
{
    KtxStatus result = fe_route::drawFrom(db, 0);
    // The phase is read at the time of the call. addPoint may switch to FE_PHASE_APPEND between
    // its two calls, and then the second one includes the band although the first did not.
    if (!ktx_IsFatal(result) && db->routeEditPhase == FE_PHASE_APPEND) {
        result = fe_route::editFigure(db, band);
    }
    return result;
}

// Stores the kind, the count, the points and last the target, reading the points straight from the
// route page. The target is kept as an index, because restoreCopy appends new points and these get
// new handles.
KtxStatus takeCopy(FrontEndDBase* db, int32_t kind)
{
    int16_t count = 0;
    KtxStatus result = fe_route::count(&count);
    if (ktx_IsFatal(result)) {
        return result;
    }
    setCopyInt(db, PC_ROUTE_COPY_KIND, kind);
    setCopyInt(db, PC_ROUTE_COPY_COUNT, count);
    // The old points and target index stay in the settings here. With a count of 0 restoreCopy
    // appends nothing, finds no handle for that index and clears the target.
    if (count == 0) {
        return KTX_SUCCESS;
    }
    for (int32_t i = 0; i < count && i < FE_ROUTE_POINTS; ++i) {
        NvMeterPos at{};
        const uint32_t handle = fe_route::handleAt(i);
        result = rtm_SHPH_GetPosition(fe_route::page(), handle, &at);
        if (ktx_IsFatal(result)) {
            return result;
        }
        setCopyInt(db, copyPoint(i), at.x);
        setCopyInt(db, copyPoint(i) + 4, at.y);
        // Point 0 too: a restore gives every point its own byte back.
        WptPropArray[i] = fe_route::propertiesOf(handle);
    }
    // Index 0 doubles as "no target": the start point and a handle that is not found are both
    // stored as 0.
    const int32_t target = fe_route::indexOf(db->targetPoint);
    setCopyInt(db, PC_ROUTE_COPY_TARGET, target > 0 ? target : 0);
    return KTX_SUCCESS;
}

// The order matters: the deactivation goes out while the target still exists, the figure is erased
// while the points are still on the page, and only then is the page cleared. The navigation fields
// are reset last, so a fatal error on the way leaves them as they were. An empty route is left
// alone and gives success.
KtxStatus deleteRoute(FrontEndDBase* db, bool tell)
{
    int32_t empty = 1;
    KtxStatus result = fe_IsRouteEmpty(&empty);
    if (ktx_IsFatal(result) || empty) {
        return result;
    }
    if (tell) {
        result = fe_route::tell(db->targetPoint, FE_MSG_DEACTIVATE);
    }
    if (!ktx_IsFatal(result)) {
        result = drawRouteAndBand(db, 0);
    }
    if (!ktx_IsFatal(result)) {
        result = fe_route::write([](void* page) { return fe_route::clearPage(page); });
    }
    // Without tell, neither the navigation engine nor the flash backup learns of the deletion, so
    // the route can still be put back from the copy.
    if (!ktx_IsFatal(result) && tell) {
        result = fe_CommunicateRouteEditToBackend(RTM_NO_HANDLE, 0, FE_MSG_CLEAR);
        if (!ktx_IsFatal(result)) {
            result = fd_FlashBackup(kBackupRoute);
        }
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    db->navigationMode = FE_TARGET_NONE;
    db->targetPoint = RTM_NO_HANDLE;
    return KTX_SUCCESS;
}

// Rebuilds the page from the copy in a single write, then sets the target and draws the route. It
// erases nothing on the screen first and sends nothing to the navigation engine.
KtxStatus restoreCopy(FrontEndDBase* db)
{
    // The limit keeps the index inside WptPropArray, whatever count the settings hold.
    const int32_t count = std::min(copyInt(db, PC_ROUTE_COPY_COUNT), FE_ROUTE_POINTS);
    const int32_t target = copyInt(db, PC_ROUTE_COPY_TARGET);
    uint32_t targetHandle = RTM_NO_HANDLE;
    KtxStatus result = fe_route::write([db, count, target, &targetHandle](void* page) {
        KtxStatus written = fe_route::clearPage(page);
        for (int32_t i = 0; i < count && !ktx_IsFatal(written); ++i) {
            const uint8_t kind = WptPropArray[i];
            uint32_t handle = RTM_NO_HANDLE;
            written = rtm_SHPH_AppendPoint(page, copyInt(db, copyPoint(i)), copyInt(db, copyPoint(i) + 4), nullptr,
                                           nullptr, &kind, nullptr, nullptr, &handle);
            // For a stored 0 this catches the handle of the start point, which the test of target
            // below then ignores.
            if (i == target) {
                targetHandle = handle;
            }
        }
        return written;
    });
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (target != 0 && targetHandle != RTM_NO_HANDLE) {
        db->targetPoint = targetHandle;
        // With a fix the target becomes active, without any it is only chosen. Every other fix
        // status leaves the mode as it was.
        if (hasFix(db)) {
            db->navigationMode = FE_TARGET_ACTIVE;
        } else if (db->fixStatus == FE_FIX_NONE) {
            db->navigationMode = FE_TARGET_CHOSEN;
        }
    } else {
        db->targetPoint = RTM_NO_HANDLE;
        db->navigationMode = FE_TARGET_NONE;
    }
    setCopyInt(db, PC_ROUTE_COPY_KIND, FE_RM_KIND_EDIT);
    return fe_route::drawFrom(db, 0);
}

// The refused position is kept in the state in place of a handle. The caller still returns
// success, and finishAdd picks the alarm later.
void refuse(FrontEndDBase* db, const NvMeterPos& point)
{
    db->routeManager = FeRouteManagerState{FE_RM_REFUSED, RTM_NO_HANDLE, point.x, point.y};
}

// The start point of a route that begins with a chosen destination.
NvMeterPos startOf(const FrontEndDBase* db, int32_t kind)
{
    // The nearest search has its own origin, which is used whatever the fix status.
    if (kind == FE_RM_KIND_NEAREST) {
        return NvMeterPos{db->gotoNearestOriginX, db->gotoNearestOriginY};
    }
    // Only FE_FIX_NONE falls back to the cursor; with every other status the ship's position is
    // taken.
    return db->fixStatus == FE_FIX_NONE ? NvMeterPos{db->cursor.x, db->cursor.y} : NvMeterPos{db->ship.x, db->ship.y};
}

// The outcome is left in db->routeManager, while the return value reports only errors. A full
// route or a point already present is therefore a success with another state. The checks come
// before the first drawing, so a refusal changes neither the screen nor the page.
KtxStatus addPoint(FrontEndDBase* db, int32_t kind, const NvMeterPos& point)
{
    int16_t count = 0;
    KtxStatus result = fe_route::count(&count);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (count >= FE_ROUTE_POINTS) {
        refuse(db, point);
        return KTX_SUCCESS;
    }
    for (int32_t i = 0; i < count; ++i) {
        NvMeterPos at{};
        const uint32_t handle = fe_route::handleAt(i);
        result = rtm_SHPH_GetPosition(fe_route::page(), handle, &at);
        if (ktx_IsFatal(result)) {
            return result;
        }
        // Both coordinates must match exactly; a difference of one unit makes a new point. The
        // whole route is searched, so it cannot return to its own start.
        if (at.x == point.x && at.y == point.y) {
            db->routeManager = FeRouteManagerState{FE_RM_PRESENT, handle, 0, 0};
            return KTX_SUCCESS;
        }
    }
    const bool destination = kind == FE_RM_KIND_MARKER || kind == FE_RM_KIND_OTHER || kind == FE_RM_KIND_NEAREST;
    NvMeterPos start{};
    // A destination on an empty route needs a leg leading to it, so a start point is added in
    // front and the route grows from 0 to 2 points at once. If both positions are equal there is
    // no leg, and the point is refused.
    if (count == 0 && destination) {
        start = startOf(db, kind);
        if (start.x == point.x && start.y == point.y) {
            refuse(db, point);
            return KTX_SUCCESS;
        }
    }
    // The old figure is drawn from the page, so it has to be erased before the write changes the
    // points.
    result = drawRouteAndBand(db, 0);
    if (ktx_IsFatal(result)) {
        return result;
    }
    const uint8_t properties = kind == FE_RM_KIND_MARKER    ? FE_WPT_ON_MARKER
                               : kind == FE_RM_KIND_NEAREST ? FE_WPT_SERVICE
                                                            : FE_WPT_ORDINARY;
    uint32_t added = RTM_NO_HANDLE;
    result = fe_route::write([count, destination, start, point, properties, &added](void* page) {
        KtxStatus written = KTX_SUCCESS;
        if (count == 0 && destination) {
            // The start point is ordinary; only the destination carries the byte that follows from
            // its kind.
            const uint8_t ordinary = FE_WPT_ORDINARY;
            written = rtm_SHPH_AppendPoint(page, start.x, start.y, nullptr, nullptr, &ordinary, nullptr, nullptr,
                                           nullptr);
        }
        if (!ktx_IsFatal(written)) {
            written = rtm_SHPH_AppendPoint(page, point.x, point.y, nullptr, nullptr, &properties, nullptr, nullptr,
                                           &added);
        }
        return written;
    });
    if (ktx_IsFatal(result)) {
        return result;
    }
    // count is still the number before the add. A lone first point becomes the target only when it
    // came in as a marker or other destination.
    const bool heldPoints = count > 0 || kind == FE_RM_KIND_MARKER || kind == FE_RM_KIND_OTHER;
    if (kind != FE_RM_KIND_NEAREST && heldPoints && db->navigationMode == FE_TARGET_NONE) {
        fe_route::chooseTarget(db, added);
        // With 2 points before, the route now has 3 and finishAdd needs the flag to activate the
        // new target. With 1 before it has 2, and finishAdd's branch for two points decides on
        // activation by itself.
        if (count > 1) {
            ActivateRoute = 1;
        }
    }
    // Once the first point is confirmed, editing goes on by appending, so the drawing below
    // already shows the rubber band.
    if (db->previousRouteEditPhase == FE_PHASE_CONFIRM) {
        db->previousRouteEditPhase = FE_PHASE_NONE;
        db->routeEditPhase = FE_PHASE_APPEND;
    }
    result = drawRouteAndBand(db, 1);
    if (ktx_IsFatal(result)) {
        return result;
    }
    uint32_t last = RTM_NO_HANDLE;
    result = rtm_GetLastOfLine(fe_route::page(), &last);
    db->routeManager = FeRouteManagerState{FE_RM_APPENDED, last, 0, 0};
    return result;
}

// Acts on the state left by addPoint. The engine hears of a route only once it has two points: at
// 2 both are sent, above 2 only the last one, and a single appended point sends nothing.
KtxStatus finishAdd(FrontEndDBase* db)
{
    int16_t count = 0;
    KtxStatus result = fe_route::count(&count);
    if (ktx_IsFatal(result)) {
        return result;
    }
    switch (db->routeManager.state) {
    case FE_RM_APPENDED:
        if (count == 2) {
            const uint32_t first = fe_route::handleAt(0), second = fe_route::handleAt(1);
            result = fe_route::stamp(db, first);
            if (!ktx_IsFatal(result)) {
                result = fe_route::stamp(db, second);
            }
            // If the copy held points, the engine is told to drop its route before the two new
            // points arrive. Sent later, the clear would take them away as well.
            if (!ktx_IsFatal(result) && copyInt(db, PC_ROUTE_COPY_COUNT) > 0) {
                result = fe_CommunicateRouteEditToBackend(db->targetPoint, 0, FE_MSG_DEACTIVATE);
                if (!ktx_IsFatal(result)) {
                    result = fe_CommunicateRouteEditToBackend(RTM_NO_HANDLE, 0, FE_MSG_CLEAR);
                }
            }
            if (!ktx_IsFatal(result)) {
                result = fe_CommunicateRouteEditToBackend(first, 0, FE_MSG_INSERT);
            }
            if (!ktx_IsFatal(result)) {
                result = fe_CommunicateRouteEditToBackend(second, 1, FE_MSG_INSERT);
            }
            if (ktx_IsFatal(result)) {
                return result;
            }
            db->targetPoint = second;
            // An active target is activated again at the new point. With no target a fix makes it
            // active and sends the message, while no fix leaves it chosen without one. A target
            // that was only chosen stays so.
            const bool activate = db->navigationMode == FE_TARGET_ACTIVE ||
                                  (db->navigationMode == FE_TARGET_NONE && hasFix(db));
            if (db->navigationMode == FE_TARGET_NONE) {
                db->navigationMode = hasFix(db) ? FE_TARGET_ACTIVE : FE_TARGET_CHOSEN;
            }
            if (activate) {
                result = fe_CommunicateRouteEditToBackend(second, 1, FE_MSG_ACTIVATE);
            }
            if (!ktx_IsFatal(result)) {
                result = fd_FlashBackup(kBackupRoute);
            }
        } else if (count > 2) {
            const uint32_t last = fe_route::handleAt(count - 1);
            result = fe_route::stamp(db, last);
            if (!ktx_IsFatal(result)) {
                result = fe_CommunicateRouteEditToBackend(last, count - 1, FE_MSG_INSERT);
            }
            // The message is for the add that set the flag. The flag is cleared after one attempt,
            // whatever its result, so later adds do not activate again.
            if (!ktx_IsFatal(result) && db->navigationMode == FE_TARGET_ACTIVE && ActivateRoute == 1) {
                result = fe_CommunicateRouteEditToBackend(last, count - 1, FE_MSG_ACTIVATE);
                ActivateRoute = 0;
            }
            if (!ktx_IsFatal(result)) {
                result = fd_FlashBackup(kBackupRoute);
            }
        }
        break;
    case FE_RM_REFUSED:
        // A start point equal to the destination is refused on an empty
        // route too: it is a point already present.
        result = fe_SetAlarmToShow(count > FE_ROUTE_POINTS - 1 ? FE_WARNING_NO_MORE_WP : FE_WARNING_WP_PRESENT);
        break;
    case FE_RM_PRESENT:
        result = fe_SetAlarmToShow(FE_WARNING_WP_PRESENT);
        break;
    default:
        break;
    }
    // Refused and present points come through here too; only the early returns on a fatal error
    // skip it.
    setCopyInt(db, PC_ROUTE_COPY_KIND, FE_RM_KIND_EDIT);
    return result;
}

// Undoes the last add, and only while the state is FE_RM_APPENDED. It ends in FE_RM_IDLE, so a
// second call does nothing.
KtxStatus takeBack(FrontEndDBase* db)
{
    if (db->routeManager.state != FE_RM_APPENDED) {
        return KTX_SUCCESS;
    }
    int16_t count = 0;
    KtxStatus result = fe_route::count(&count);
    if (!ktx_IsFatal(result)) {
        result = fe_route::drawFrom(db, 0);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // One point alone makes no leg, so taking back the second of two clears the route and its
    // target.
    if (count == 2) {
        result = fe_route::write([](void* page) { return fe_route::clearPage(page); });
        db->targetPoint = RTM_NO_HANDLE;
        db->navigationMode = FE_TARGET_NONE;
    } else if (count > 2) {
        // The handle is read before the cut, as afterwards this index no longer exists.
        const uint32_t last = fe_route::handleAt(count - 1);
        result = fe_route::write([](void* page) {
            return rtm_SHPH_CutPoint(page, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        });
        if (db->targetPoint == last) {
            // The target steps back to the new end: of 5 points index 4 is cut, and index 3
            // becomes the target.
            db->targetPoint = fe_route::handleAt(count - 2);
        }
    }
    if (!ktx_IsFatal(result)) {
        result = fe_route::drawFrom(db, 0);
    }
    db->routeManager.state = FE_RM_IDLE;
    return result;
}

} // namespace

// kind counts only for taking the copy and for adding, point only for adding. An add without a
// point gives the same error as an unknown operation. A restore relies on an earlier copy, and
// finishing or taking back relies on the state left by an add.
KtxStatus fe_RouteManagement(FrontEndDBase* db, int32_t operation, int32_t kind, const NvMeterPos* point)
{
    switch (operation) {
    case FE_RM_TAKE_COPY: return takeCopy(db, kind);
    case FE_RM_DELETE: return deleteRoute(db, false);
    case FE_RM_DELETE_AND_TELL: return deleteRoute(db, true);
    case FE_RM_RESTORE: return restoreCopy(db);
    case FE_RM_FINISH_ADD: return finishAdd(db);
    case FE_RM_ADD: return point ? addPoint(db, kind, *point) : FE_ERR_ROUTE_OPERATION;
    case FE_RM_TAKE_BACK: return takeBack(db);
    default: return FE_ERR_ROUTE_OPERATION;
    }
}
