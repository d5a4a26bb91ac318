// Route editing in PLAN: starting the planning, the new-waypoint event,
// inserting a waypoint into a leg, moving a waypoint, confirm, abort and the
// deletions, each change mirrored to the navigation engine and backed up.
#include "frontend/features/fe_feature_calls.h"
#include "frontend/features/fe_planwin.h"
#include "frontend/features/fe_route_internal.h"
#include "frontend/features/fe_routedraw.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_hardware.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_settings.h"

// The goto functions a new waypoint leads to.
KtxStatus fe_ProcessGotoCurs(FrontEndDBase* db);
KtxStatus fe_ProcessGotoWpt(FrontEndDBase* db);
KtxStatus fe_GotoWptAutozoom(FrontEndDBase* db);

namespace {

constexpr int32_t kBackupRoute = 1;
constexpr int32_t kWinSatellites = 16;
constexpr int32_t kWinGeneralInfo = 17;
constexpr int32_t kWinCompass = 28;

bool hasFix(const FrontEndDBase* db) { return fe_HasFix(db); }

KtxStatus backup() { return fd_FlashBackup(kBackupRoute); }

// A count that can't be read comes back as 0, so the callers treat an unreadable route like an
// empty one.
int32_t routeCount()
{
    int16_t n = 0;
    return ktx_IsFatal(fe_route::count(&n)) ? 0 : n;
}

// The dialogs that keep their own windows when an edit is aborted.
bool keepsWindowsOnAbort(int32_t id)
{
    // Ids in the gaps between the ranges, such as 87 or 106, return false, and the abort then
    // swaps back to the generic plan window.
    return (id >= 3 && id <= 10) || id == 21 || (id >= 56 && id <= 86) || (id >= 88 && id <= 99) || id == 105 ||
           (id >= 107 && id <= 115);
}

KtxStatus setPosition(uint32_t handle, int32_t x, int32_t y)
{
    return fe_route::write([handle, x, y](void* page) { return rtm_SHPH_SetPosition(page, handle, x, y); });
}

KtxStatus setProperties(uint32_t handle, uint8_t kind)
{
    // The attributes are read first and written back unchanged, because the setter takes kind and
    // attributes together. A fatal read stops before anything is written.
    return fe_route::write([handle, kind](void* page) {
        uint8_t old = 0;
        uint16_t attributes = 0;
        const KtxStatus read = rtm_SHPH_GetProperties(page, handle, &old, &attributes);
        return ktx_IsFatal(read) ? read : rtm_SHPH_SetProperties(page, handle, kind, attributes);
    });
}

// The route page cut to its first point.
KtxStatus cutLast()
{
    // Used for the two-point route, where the first point has to stay, and for longer routes right
    // after the engine was told that the last point goes.
    return fe_route::write(
        [](void* page) { return rtm_SHPH_CutPoint(page, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); });
}

KtxStatus clearRoutePage()
{
    return fe_route::write([](void* page) { return fe_route::clearPage(page); });
}

} // namespace

// ---- The steps the operations share ----

void fe_SUB_ResetEditingPhase(FrontEndDBase* db, int32_t abort)
{
    // The former previous phase has to be read before it is overwritten, since it decides whether
    // appending goes on. With DELETE_SELECTED current, APPEND previous and abort 0, the result is
    // DELETE_SELECTED previous and APPEND current. With abort 1 the current phase becomes NONE.
    const int32_t formerPrevious = db->previousRouteEditPhase;
    db->previousRouteEditPhase = db->routeEditPhase;
    db->routeEditPhase = formerPrevious == FE_PHASE_APPEND && abort == 0 ? FE_PHASE_APPEND : FE_PHASE_NONE;
}

KtxStatus fe_SUB_SetTargetWpFromPrevRoute(FrontEndDBase* db, int32_t insertedIndex)
{
    // The target is kept in the settings as an index into the route, and 0 stands for no target,
    // because point 0 is the start and no leg leads to it.
    int32_t index = pc_GetInt(db->settings, PC_ROUTE_COPY_TARGET);
    if (index == 0) {
        db->targetPoint = RTM_NO_HANDLE;
        db->navigationMode = FE_TARGET_NONE;
        return KTX_SUCCESS;
    }
    // A point inserted at or before the stored target pushes the target up by one. With a stored
    // index of 2, an insertion at 2 gives 3, while an insertion at 3 leaves 2. The move passes -1,
    // as nothing shifts.
    if (db->previousRouteEditPhase == FE_PHASE_INSERT && insertedIndex >= 0 && insertedIndex <= index) {
        ++index;
    }
    db->targetPoint = fe_route::handleAt(index);
    return KTX_SUCCESS;
}

// ---- Starting ----

KtxStatus fd_StartRoutePlanningMode(FrontEndDBase* db)
{
    int32_t empty = 0;
    KtxStatus result = fe_IsRouteEmpty(&empty);
    // Planning starts only from an idle phase, on an empty route and with a fix. Otherwise nothing
    // changes, and the caller gets the result of the empty test, which need not be an error.
    if (ktx_IsFatal(result) || db->routeEditPhase != FE_PHASE_NONE || !empty || !hasFix(db)) {
        return result;
    }
    const NvMeterPos cursor{db->cursor.x, db->cursor.y};
    // The cursor position becomes the first point. It has to exist before the rubber band is
    // shown, because the band starts at the last point of the route.
    result = fe_Chain([db, &cursor] { return fe_RouteManagement(db, FE_RM_ADD, FE_RM_KIND_CURSOR, &cursor); },
                      [db] { return fe_RouteManagement(db, FE_RM_FINISH_ADD, 0, nullptr); },
                      [db] { return fe_DisplayRubberBand(db, 1, 1); });
    // The satellite and general information windows stay in place when planning starts over them.
    if (!ktx_IsFatal(result) && db->currentWindowId != kWinSatellites && db->currentWindowId != kWinGeneralInfo) {
        result = fe_Chain(
            [db] {
                return db->currentWindowId == FE_PLAN_GENERIC ? fe_UpdatePlanGenericWindow(db, 1)
                                                              : fe_SUB_SwapToPlanWindow(db, FE_PLAN_GENERIC_APPEND);
            },
            [db] { return fe_SUB_AdjustImageAfterWindow(db); });
    }
    // This asks for plain success, not just for a result that isn't fatal. A warning from one of
    // the steps is returned and leaves the phase at NONE.
    if (result == KTX_SUCCESS) {
        db->routeEditPhase = FE_PHASE_APPEND;
        db->previousRouteEditPhase = FE_PHASE_NONE;
    }
    return result;
}

KtxStatus fe_CheckNewWpt(FrontEndDBase* db, int32_t* kind)
{
    *kind = FE_NEW_WPT_NOTHING;
    const bool dialog = db->status == FE_ST_DIALOG;
    // An open dialog counts as the screen below it, so the event acts as it would have in PLAN or
    // NAV before the dialog came up.
    if (db->status == FE_ST_PLAN || (dialog && db->previousStatus == FE_ST_PLAN)) {
        *kind = FE_NEW_WPT_CURSOR;
        return KTX_SUCCESS;
    }
    if (db->status == FE_ST_NAV || (dialog && db->previousStatus == FE_ST_NAV)) {
        const int32_t n = routeCount();
        // In NAV a waypoint needs a fix and a route that isn't empty. Exactly two points, a single
        // leg, choose the autozoom variant, and other counts, including 1, choose the waypoint
        // variant.
        if (db->fixStatus != FE_FIX_NONE && n > 0) {
            *kind = n == 2 ? FE_NEW_WPT_AUTOZOOM : FE_NEW_WPT_WAYPOINT;
        }
    }
    return KTX_SUCCESS;
}

KtxStatus fe_ProcessNewWPEvent(FrontEndDBase* db)
{
    int32_t kind = FE_NEW_WPT_NOTHING;
    const KtxStatus result = fe_CheckNewWpt(db, &kind);
    if (ktx_IsFatal(result)) {
        return result;
    }
    switch (kind) {
    case FE_NEW_WPT_CURSOR: return fe_ProcessGotoCurs(db);
    case FE_NEW_WPT_WAYPOINT: return fe_ProcessGotoWpt(db);
    case FE_NEW_WPT_AUTOZOOM: return fe_GotoWptAutozoom(db);
    default: return KTX_SUCCESS;
    }
}

// ---- Insert and move ----

KtxStatus fe_ActivateEditLegRubberBand(FrontEndDBase* db)
{
    // The selected item is the point at which the leg starts, so the new waypoint goes in at i +
    // 1. A handle that isn't on the route is refused before anything is touched.
    const int32_t i = fe_route::indexOf(db->selectedItem);
    if (i < 0) {
        return FE_ERR_ROUTE_OPERATION;
    }
    // The copy is taken before the first change to the route, as the abort restores from it.
    KtxStatus result = fe_Chain([db] { return fe_RouteManagement(db, FE_RM_TAKE_COPY, FE_RM_KIND_EDIT, nullptr); },
                                [db] { return fe_ChangeSegmentThickness(db, db->selectedItem, 0); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The route is full once it holds FE_ROUTE_POINTS points. The selection and the phase are
    // released before the alarm is set, and FE_ROUTE_FULL tells the caller that no insertion is
    // under way.
    if (routeCount() > FE_ROUTE_POINTS - 1) {
        db->selectedItem = RTM_NO_HANDLE;
        db->spotSearchKind = FE_ITEM_NONE;
        fe_SUB_ResetEditingPhase(db, 0);
        result = fe_Chain([db] { return fe_ChangeCursorGraphics(db, 0, 1); },
                          [] { return fe_SetAlarmToShow(FE_WARNING_NO_MORE_WP); },
                          [db] { return fe_SUB_ChooseWhichWindowToSwap(db); });
        return ktx_IsFatal(result) ? result : FE_ROUTE_FULL;
    }
    uint8_t time[3], date[3];
    uint32_t inserted = RTM_NO_HANDLE;
    // The legs are drawn in XOR mode, so the first drawing from i takes the old figure off the
    // screen and the one after the insertion puts the new figure on. The first must run while the
    // page still holds the old points. The new point starts at the cursor with the current date
    // and time.
    result = fe_Chain([db, i] { return fe_route::drawFrom(db, i); },
                      [db, &time, &date] { return fe_GetDateTime(db, time, date); },
                      [db, i, &time, &date, &inserted] {
                          return fe_route::write([db, i, &time, &date, &inserted](void* page) {
                              const uint8_t ordinary = FE_WPT_ORDINARY;
                              return rtm_SHPH_InsertPoint(page, i + 1, db->cursor.x, db->cursor.y, date, time,
                                                          &ordinary, nullptr, nullptr, &inserted);
                          });
                      },
                      [db, i] { return fe_route::drawFrom(db, i); }, [] { return backup(); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    // From here on the selection is the new point and no longer the start of the leg. The cursor
    // moves, the confirm and the abort work on this handle.
    db->selectedItem = inserted;
    return fe_SUB_SwapToPlanWindow(db, FE_PLAN_HELP_INSERT);
}

KtxStatus fe_ActivateEditWpRubberBand(FrontEndDBase* db)
{
    const uint32_t point = db->selectedItem;
    if (fe_route::indexOf(point) < 0) {
        return FE_ERR_ROUTE_OPERATION;
    }
    // The copy for the abort comes first. Then the three-point figure is drawn over itself in XOR
    // mode, which removes it while the point is still at its old place.
    KtxStatus result = fe_Chain([db] { return fe_RouteManagement(db, FE_RM_TAKE_COPY, FE_RM_KIND_EDIT, nullptr); },
                                [db, point] { return fe_SUB_DrawThreePointsSystem(db, point); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The saved byte is cleared first, so it is nonzero only if this very point was on a marker. A
    // point that is moved leaves its marker and becomes ordinary, and the abort writes the saved
    // kind back.
    WptPropSaved = 0;
    if (fe_route::propertiesOf(point) == FE_WPT_ON_MARKER) {
        WptPropSaved = FE_WPT_ON_MARKER;
        result = setProperties(point, FE_WPT_ORDINARY);
    }
    // The earlier result heads the chain, so a fatal failure to change the kind also stops the
    // move and the redraw.
    return fe_Chain([result] { return result; }, [db, point] { return setPosition(point, db->cursor.x, db->cursor.y); },
                    [db, point] { return fe_SUB_DrawThreePointsSystem(db, point); },
                    [db] { return fe_SUB_SwapToPlanWindow(db, FE_PLAN_HELP_MOVE); });
}

KtxStatus fe_SetMiddleWaypointPosition(FrontEndDBase* db, int32_t x, int32_t y)
{
    // Having no selected point is no error, and the call then does nothing. The caller has to
    // remove the figure before this call and draw it again after it, since only the stored
    // position changes here.
    if (db->selectedItem == RTM_NO_HANDLE) {
        return KTX_SUCCESS;
    }
    return setPosition(db->selectedItem, x, y);
}

// ---- Confirm ----

KtxStatus fe_ProcessRouteEditConfirm(FrontEndDBase* db)
{
    const uint32_t point = db->selectedItem;
    const int32_t n = routeCount();
    KtxStatus result = KTX_SUCCESS;
    // The edit to confirm is read from the previous phase, not from the current one, so the phases
    // must have been shifted before this call.
    switch (db->previousRouteEditPhase) {
    case FE_PHASE_MOVE:
        // The whole route is taken off the screen before the target is looked up again, because
        // the thickness of a leg depends on the target and XOR removes a leg only if it is drawn
        // the same way twice. A single point forms no leg, so with n == 1 neither the target nor
        // the engine is touched.
        result = fe_Chain(
            [db] { return fe_route::drawFrom(db, 0); },
            [db, n] { return n == 1 ? KTX_SUCCESS : fe_SUB_SetTargetWpFromPrevRoute(db, -1); },
            [db, point] { return setPosition(point, db->cursor.x, db->cursor.y); },
            [n, point] { return n == 1 ? KTX_SUCCESS : fe_route::tell(point, FE_MSG_UPDATE); },
            [db, point] { return fe_route::stamp(db, point); }, [] { return backup(); },
            [db] { return fe_route::drawFrom(db, 0); });
        break;
    case FE_PHASE_INSERT: {
        // The index is taken once, before the steps, and serves the engine message, the shift of
        // the target and the lookup of the following point.
        const int32_t index = fe_route::indexOf(point);
        // The position must be final before the engine hears of the new point. The target is found
        // again after that, because its stored index dates from before the insertion.
        result = fe_Chain([db] { return fe_route::drawFrom(db, 0); },
                          [db, point] { return setPosition(point, db->cursor.x, db->cursor.y); },
                          [index, point] { return fe_CommunicateRouteEditToBackend(point, index, FE_MSG_INSERT); },
                          [] { return backup(); }, [db, index] { return fe_SUB_SetTargetWpFromPrevRoute(db, index); },
                          [db, index, point] {
                              // If the target is the point right after the new one, the insertion
                              // split the leg leading to the target, and the new point becomes the
                              // target. With a stored target of 1 and an insertion at 1, the
                              // lookup gives point 2, which is index + 1, so the target becomes
                              // the new point 1.
                              if (db->targetPoint == RTM_NO_HANDLE || db->targetPoint != fe_route::handleAt(index + 1)) {
                                  return KTX_SUCCESS;
                              }
                              db->targetPoint = point;
                              // The engine gets the new target only while navigation to it is
                              // active. Otherwise the change stays in the front end.
                              return db->navigationMode == FE_TARGET_ACTIVE
                                         ? fe_CommunicateRouteEditToBackend(point, index, FE_MSG_ACTIVATE)
                                         : KTX_SUCCESS;
                          },
                          [db] { return fe_route::drawFrom(db, 0); });
        break;
    }
    default:
        break;
    }
    // On a fatal failure the phases and the selection stay as they are, so the edit isn't marked
    // as finished.
    if (ktx_IsFatal(result)) {
        return result;
    }
    db->spotSearchKind = FE_ITEM_NONE;
    // After a move or an insertion the former previous phase isn't APPEND, so the current phase
    // becomes NONE and the cursor graphics below draw no rubber band.
    fe_SUB_ResetEditingPhase(db, 0);
    return fe_Chain([db] { return fe_ChangeCursorGraphics(db, 0, 1); },
                    [db] { return fe_SUB_ChooseWhichWindowToSwap(db); });
}

// ---- Abort ----

KtxStatus fe_PrepareForRouteEditAbort(FrontEndDBase* db, int32_t phase)
{
    // The phase being aborted is kept as the previous one, where fe_ProcessRouteEditAbort reads it
    // to choose what to undo. Aborting an append gets a phase of its own because it doesn't
    // restore the copy.
    db->routeEditPhase = phase == FE_PHASE_APPEND ? FE_PHASE_ABORT_APPEND : FE_PHASE_ABORT;
    db->previousRouteEditPhase = phase;
    return KTX_SUCCESS;
}

KtxStatus fd_AbortRoutePlanning(FrontEndDBase* db)
{
    // The kind is read before it is cleared, as it decides whether there is a rubber band to
    // remove. With a leg or waypoint selected the append phase shows no band. In a dialog the
    // selection is kept.
    const int32_t kind = db->spotSearchKind;
    if (db->status != FE_ST_DIALOG) {
        db->spotSearchKind = FE_ITEM_NONE;
    }
    if (kind == FE_ITEM_LEG || kind == FE_ITEM_WAYPOINT) {
        return KTX_SUCCESS;
    }
    return fe_DisplayRubberBand(db, 0, 0);
}

KtxStatus fe_ProcessRouteEditAbort(FrontEndDBase* db)
{
    KtxStatus result = KTX_SUCCESS;
    const uint32_t edited = db->selectedItem;
    // Takes the route off the screen, writes the saved kind back to the point if asked to, and
    // then restores the route from the copy. The drawing has to come first, while the page still
    // matches what is shown.
    auto restore = [db](bool ownByte, uint32_t point) {
        return fe_Chain([db] { return fe_route::drawFrom(db, 0); },
                        [ownByte, point] {
                            if (!ownByte || point == RTM_NO_HANDLE) {
                                return KTX_SUCCESS;
                            }
                            // The saved byte is cleared as it is used, so a second abort can't
                            // write it to another point.
                            const uint8_t saved = WptPropSaved;
                            WptPropSaved = 0;
                            return setProperties(point, saved);
                        },
                        [db] { return fe_RouteManagement(db, FE_RM_RESTORE, FE_RM_KIND_EDIT, nullptr); });
    };
    if (db->routeEditPhase == FE_PHASE_ABORT) {
        switch (db->previousRouteEditPhase) {
        case FE_PHASE_NONE: result = fe_CloseSpotWindow(db); break;
        case FE_PHASE_APPEND:
            result = restore(db->spotSearchKind == FE_ITEM_WAYPOINT, edited);
            break;
        case FE_PHASE_MOVE: result = restore(true, edited); break;
        // The selected point is the one just inserted, and the saved byte never belonged to it, so
        // the kind isn't written back.
        case FE_PHASE_INSERT: result = restore(false, edited); break;
        default: break;
        }
    } else if (db->routeEditPhase == FE_PHASE_ABORT_APPEND) {
        if (db->status == FE_ST_PLAN) {
            result = fe_CloseSpotWindow(db);
        }
        if (!ktx_IsFatal(result)) {
            result = fd_AbortRoutePlanning(db);
        }
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The points are counted after the restore, so the tests below see the route as it was before
    // the edit.
    const int32_t n = routeCount();
    // One remaining point forms no leg. Unless a waypoint is selected, the page is emptied and the
    // target dropped with it, so that no handle to a removed point stays behind.
    if (n == 1 && db->spotSearchKind != FE_ITEM_WAYPOINT) {
        result = fe_Chain([db] { return fe_route::drawFrom(db, 0); }, [] { return clearRoutePage(); },
                          [db] {
                              db->navigationMode = FE_TARGET_NONE;
                              db->targetPoint = RTM_NO_HANDLE;
                              return backup();
                          });
    } else if (n == 0) {
        result = fe_DisplayRubberBand(db, 0, 0);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // With abort set to 1 the current phase becomes NONE even if an append had been interrupted.
    fe_SUB_ResetEditingPhase(db, 1);
    db->selectedItem = RTM_NO_HANDLE;
    if (db->status != FE_ST_DIALOG) {
        db->spotSearchKind = FE_ITEM_NONE;
    }
    // These dialogs and the compass window keep their place. The phase and the selection have been
    // reset by then, so only the window swap is left out.
    if (keepsWindowsOnAbort(db->optEvent.dialogId) || db->currentWindowId == kWinCompass) {
        return KTX_SUCCESS;
    }
    return fe_Chain([db] { return fe_SUB_SwapToPlanWindow(db, FE_PLAN_GENERIC); },
                    [db] { return fe_SUB_AdjustImageAfterWindow(db); });
}

// ---- Deleting ----

KtxStatus fe_SUB_RemoveMiddleWaypoint(FrontEndDBase* db, int32_t i)
{
    const int32_t n = routeCount();
    const uint32_t victim = fe_route::handleAt(i);
    if (victim == RTM_NO_HANDLE) {
        return FE_ERR_ROUTE_OPERATION;
    }
    // The leg into the removed point starts at i - 1, so both the removal from the screen here and
    // the redraw at the end begin there. This must come before the target changes, as the target
    // affects how a leg is drawn.
    KtxStatus result = fe_route::drawFrom(db, i - 1);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Without its first point the route starts at point 1: a target there
    // moves on to the next point.
    const uint32_t tested = i == 0 && n > 1 ? fe_route::handleAt(1) : victim;
    bool movedOn = false;
    // If the target goes, the next point takes over. Removing point 2 of four while it is the
    // target makes point 3 the target. Removing point 0 with the target at 1 makes the former
    // point 2 the target, as the leg to point 1 is gone.
    if (db->targetPoint != RTM_NO_HANDLE && db->targetPoint == tested) {
        uint32_t next = RTM_NO_HANDLE;
        result = rtm_SHPH_GetNext(fe_route::page(), tested, &next);
        if (ktx_IsFatal(result)) {
            return result;
        }
        if (next != RTM_NO_HANDLE) {
            db->targetPoint = next;
            movedOn = true;
        } else {
            // No point follows, so guidance ends. The engine is told before the handle is cleared,
            // because the message carries it.
            result = fe_CommunicateRouteEditToBackend(db->targetPoint, i, FE_MSG_DEACTIVATE);
            db->navigationMode = FE_TARGET_NONE;
            db->targetPoint = RTM_NO_HANDLE;
        }
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Two points make one leg, and it disappears whichever point is deleted, so the engine gets a
    // clear instead of a removal. With a fix one point stays and appending goes on from it.
    // Without a fix the page is emptied.
    if ((i == 0 || i == 1) && n == 2) {
        result = fe_CommunicateRouteEditToBackend(RTM_NO_HANDLE, 0, FE_MSG_CLEAR);
        if (!ktx_IsFatal(result) && hasFix(db)) {
            result = fe_Chain([] { return cutLast(); }, [db] { return fe_route::drawFrom(db, 0); });
            // fe_SUB_ClearSelectedWaypoint resets the phase after this with abort 0, and APPEND as
            // the previous phase makes that reset come back to APPEND.
            db->routeEditPhase = db->previousRouteEditPhase = FE_PHASE_APPEND;
        } else if (!ktx_IsFatal(result)) {
            result = clearRoutePage();
            db->routeEditPhase = FE_PHASE_NONE;
            db->previousRouteEditPhase = FE_PHASE_APPEND;
        }
        return ktx_IsFatal(result) ? result : backup();
    }
    // The engine is told while the point is still on the page. A single point isn't reported.
    if (n > 1) {
        // The engine's copy loses the same point, whose index it is told.
        result = fe_CommunicateRouteEditToBackend(victim, i, FE_MSG_REMOVE);
    }
    return fe_Chain([result] { return result; },
                    [i] {
                        return fe_route::write([i](void* page) {
                            return rtm_SHPH_RemovePoint(page, i, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
                        });
                    },
                    [db, i, movedOn] {
                        // The engine lowered its own target with the point
                        // before it; the target moved on past the new start.
                        return i == 0 && movedOn && db->navigationMode == FE_TARGET_ACTIVE
                                   ? fe_route::tell(db->targetPoint, FE_MSG_ACTIVATE)
                                   : KTX_SUCCESS;
                    },
                    [db, i] { return fe_route::drawFrom(db, i - 1); }, [] { return backup(); });
}

KtxStatus fe_SUB_ClearSelectedWaypoint(FrontEndDBase* db)
{
    const int32_t i = fe_route::indexOf(db->selectedItem);
    if (i < 0) {
        return FE_ERR_ROUTE_OPERATION;
    }
    // The index was looked up from the handle before this call. Once the point is removed the
    // handle must not be used again, so the selection is cleared below.
    KtxStatus result = fe_Chain([db, i] { return fe_SUB_RemoveMiddleWaypoint(db, i); }, [] { return backup(); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Abort is 0, so a deletion made in the middle of an append returns to appending.
    fe_SUB_ResetEditingPhase(db, 0);
    db->selectedItem = RTM_NO_HANDLE;
    db->spotSearchKind = FE_ITEM_NONE;
    return fe_SUB_ChooseWhichWindowToSwap(db);
}

KtxStatus fe_SUB_ClearLastWaypointInView(FrontEndDBase* db, int32_t rubberBand)
{
    const int32_t n = routeCount();
    // The start alone is not deleted here. The call needs at least one leg.
    if (n < 2) {
        return KTX_SUCCESS;
    }
    KtxStatus result = KTX_SUCCESS;
    // The rubber band starts at the last point of the route, so it has to be removed before that
    // point is cut. Afterwards the same line could no longer be drawn to cancel it.
    if (rubberBand == 1) {
        result = fe_DisplayRubberBand(db, 0, 0);
    }
    result = fe_Chain([result] { return result; }, [db] { return fe_route::drawFrom(db, 0); });
    const uint32_t last = fe_route::handleAt(n - 1);
    // A target on the last point falls back to the point before it. With five points it moves from
    // index 4 to index 3. With two points only the start would be left, so navigation is switched
    // off instead.
    if (!ktx_IsFatal(result) && db->targetPoint != RTM_NO_HANDLE && db->targetPoint == last) {
        if (n == 2) {
            result = fe_CommunicateRouteEditToBackend(db->targetPoint, n - 2, FE_MSG_DEACTIVATE);
            db->navigationMode = FE_TARGET_NONE;
            db->targetPoint = RTM_NO_HANDLE;
        } else {
            db->targetPoint = fe_route::handleAt(n - 2);
            if (db->navigationMode == FE_TARGET_ACTIVE) {
                result = fe_CommunicateRouteEditToBackend(db->targetPoint, n - 2, FE_MSG_ACTIVATE);
            }
        }
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The last leg is going, so the engine's route is cleared as a whole. With a fix the start
    // stays as the beginning of a new route. Without one the page is emptied and the rubber band
    // removed.
    if (n == 2) {
        result = fe_CommunicateRouteEditToBackend(RTM_NO_HANDLE, 0, FE_MSG_CLEAR);
        if (!ktx_IsFatal(result) && hasFix(db)) {
            result = fe_Chain([] { return cutLast(); }, [db] { return fe_route::drawFrom(db, 0); });
        } else if (!ktx_IsFatal(result)) {
            result = fe_Chain([] { return clearRoutePage(); }, [db] { return fe_DisplayRubberBand(db, 0, 0); });
        }
        db->previousRouteEditPhase = FE_PHASE_NONE;
    } else {
        // The engine gets the handle and the index while the point still exists, and then the page
        // is cut.
        result = fe_Chain([last, n] { return fe_CommunicateRouteEditToBackend(last, n - 1, FE_MSG_REMOVE); },
                          [] { return cutLast(); }, [db] { return fe_route::drawFrom(db, 0); });
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    db->routeEditPhase = FE_PHASE_NONE;
    result = backup();
    // Appending goes on if it was under way, or if a two-point route has shrunk to its start and
    // there is a fix. In other cases the phase stays at NONE. The phase is set after the backup,
    // so a fatal backup leaves it at NONE.
    if (!ktx_IsFatal(result) && (rubberBand == 1 || (n == 2 && hasFix(db)))) {
        result = fe_DisplayRubberBand(db, 0, 1);
        db->routeEditPhase = FE_PHASE_APPEND;
        db->previousRouteEditPhase = FE_PHASE_NONE;
    }
    return ktx_IsFatal(result) ? result : fe_UpdatePlanWindows(db, 1);
}

KtxStatus fe_ProcessRouteEditClear(FrontEndDBase* db)
{
    db->waypointSearchRestart = 1;
    KtxStatus result = KTX_SUCCESS;
    if (db->routeEditPhase == FE_PHASE_DELETE_SELECTED) {
        result = fe_SUB_ClearSelectedWaypoint(db);
    } else if (db->routeEditPhase == FE_PHASE_DELETE_LAST) {
        // If an append was interrupted by the deletion, the rubber band is on the screen, and the
        // 1 has it removed and drawn again from the new last point.
        result = fe_SUB_ClearLastWaypointInView(db, db->previousRouteEditPhase == FE_PHASE_APPEND ? 1 : 0);
    }
    return ktx_IsFatal(result) ? result : fe_SUB_AdjustImageAfterWindow(db);
}

KtxStatus fe_ClearSelectedWaypoint(FrontEndDBase* db, int32_t index)
{
    KtxStatus result = KTX_SUCCESS;
    // A running edit is aborted first, which can change the number of points. The index is
    // therefore resolved to a point only after the abort, and a fatal abort prevents the deletion.
    if (db->routeEditPhase != FE_PHASE_NONE) {
        result = fe_Chain([db] { return fe_PrepareForRouteEditAbort(db, db->routeEditPhase); },
                          [db] { return fe_ProcessRouteEditAbort(db); });
    }
    return fe_Chain([result] { return result; }, [db, index] { return fe_SUB_RemoveMiddleWaypoint(db, index); },
                    [] { return backup(); });
}

uint32_t fe_GetEditedWaypoint(FrontEndDBase* db) { return db->selectedItem; }
