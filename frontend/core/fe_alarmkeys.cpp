// The keys of the shown alarm: the answers of every modal warning, the keys
// that dismiss the other alarms, the software update's confirmation, and the
// navigation-alarm event that moves the target waypoint on.
#include "frontend/core/fe_alarm_calls.h"
#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_keys.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_status_calls.h"
#include "frontend/core/fe_utils.h"
#include "frontend/core/fe_warningkeys.h"

#include "platform/ktx_queue.h"
#include "platform/ktx_task.h"
#include "platform/sys_devices.h"

#include <algorithm>
#include <iterator>
#include <span>

namespace {

// Results of the software update step.
constexpr KtxStatus kUpdateNoFile = 0x18000124u;
constexpr KtxStatus kUpdateDone = 0x18000129u;
constexpr KtxStatus kUpdateNoDirectory = 0x18000125u;
constexpr uint32_t kUpdateWaitTicks = 200;
constexpr KtxStatus kWarningNotAnswered = 0x04000012u;
constexpr int32_t kUpdateReceiveTries = 100;
constexpr uint8_t kEnterReleased = 28 + FE_KEY_RELEASE;

// Dialogs, windows and phases the answers test.
constexpr int32_t kDialogRouteLegs = 71;
constexpr int32_t kDialogMarkerCurrent = 78;
constexpr int32_t kDialogMarkerEdit = 5;
constexpr int32_t kDialogGotoWaypoint = 10;
constexpr int32_t kDialogRoutePlanFirst = 102;
constexpr int32_t kDialogRoutePlanLast = 103;
constexpr int32_t kWindowRouteLeg = 7;
constexpr int32_t kWindowRouteNav = 12;
constexpr int32_t kSpotRoutePoint = 5;
constexpr int32_t kPhaseDeleteSpotPoint = 10;
constexpr int32_t kPhaseDeletePoint = 12;
constexpr int32_t kPhaseDeleteMark = 13;
constexpr int32_t kPhaseEditFirst = 3;
constexpr int32_t kPhaseEditLast = 4;
constexpr int32_t kRouteDelete = 2;
constexpr int32_t kRouteEditing = 1;
constexpr int32_t kChangeNext = 4;
constexpr int32_t kChangeEnd = 1;

bool pressed(const FeKeyEvent* key) { return key->state == FE_KEY_PRESSED; }
bool enterPressed(const FeKeyEvent* key) { return key->key == FE_KEY_ENTER && pressed(key); }

KtxStatus dismiss() { return fe_SetAlarmToShow(FE_ALARM_NONE); }

// A consumed key: the action's fatal result, else consumed.
KtxStatus consumed(KtxStatus result) { return ktx_IsFatal(result) ? result : FE_KEY_CONSUMED; }

// The keys of warning 4 other than an ENTER press: the autozoom question is
// cleared first, the warning dismissed after.
KtxStatus otherKeyOnQuestion(FrontEndDBase* db)
{
    if (db->keyInfo.autozoomQuestion) {
        db->keyInfo.autozoomQuestion = 0;
        return FE_KEY_CONSUMED;
    }
    return consumed(dismiss());
}

// ENTER press answers, any other press dismisses, a release does nothing.
template <typename Answer>
KtxStatus confirm(const FeKeyEvent* key, Answer answer)
{
    if (!pressed(key)) {
        return FE_KEY_CONSUMED;
    }
    KtxStatus result = dismiss();
    if (key->key == FE_KEY_ENTER && !ktx_IsFatal(result)) {
        result = answer();
    }
    return consumed(result);
}

// Runs the steps in order up to the first fatal result.
template <typename... Steps>
KtxStatus inOrder(Steps... steps)
{
    KtxStatus result = KTX_SUCCESS;
    ((result = ktx_IsFatal(result) ? result : steps()), ...);
    return result;
}

KtxStatus deleteRoute(FrontEndDBase* db)
{
    auto remove = [db] { return fe_RouteManagement(db, kRouteDelete, kRouteEditing, 0); };
    auto asPlan = [db, remove] {
        return inOrder([db] { return fe_DisableItemSelection(db); }, remove,
                       [db] { return fe_SearchingForItems(db); });
    };
    switch (db->status) {
    case FE_ST_NAV:
        fe_DisableAutoZoom(&db->ship);
        return inOrder(remove, [db] {
            if (db->currentWindowId != kWindowRouteNav) {
                return KTX_SUCCESS;
            }
            const KtxStatus closed = fe_CloseCurrentNavWindow(db);
            return ktx_IsFatal(closed) ? closed : fe_OpenFirstNavWindow(db);
        });
    case FE_ST_DIALOG:
        if (db->optEvent.dialogId == kDialogRoutePlanFirst || db->optEvent.dialogId == kDialogRoutePlanLast) {
            db->status = FE_ST_PLAN;
            db->previousStatus = FE_ST_DIALOG;
            return asPlan();
        }
        fe_DisableAutoZoom(&db->ship);
        return inOrder(remove, [db] { return fe_CloseAllOnRouteSubMenuWin(db); });
    case FE_ST_PLAN:
        return asPlan();
    default:
        return remove();
    }
}

// Warning 53 confirmed: the update runs with warning 54 shown; a good one
// waits for ENTER to restart the unit.
KtxStatus softwareUpdate(int32_t* event)
{
    KtxStatus result = inOrder(dismiss, fe_AlarmManager, [] { return fe_SetAlarmToShow(FE_WARNING_SW_UPDATING); },
                               fe_AlarmManager);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = fe_CF_UpdateSW();
    if (result == KTX_SUCCESS || result == kUpdateNoFile || result == kUpdateDone) {
        KTX_Sleep(kUpdateWaitTicks);
        for (;;) {
            int queue = 0;
            KtxFeqBuffer message{};
            if (Frontend_Queues_Receive(&queue, &message, kUpdateReceiveTries) == KTX_SUCCESS &&
                queue == KTX_Q_KBD && message.body[0] == kEnterReleased) {
                sys_SystemReboot();
            }
        }
    }
    const int32_t warning = result == kUpdateNoDirectory ? FE_WARNING_SW_DIRECTORY : FE_WARNING_SW_FILE;
    *event = EV_LEAVE;
    return inOrder(dismiss, fe_AlarmManager, [warning] { return fe_SetAlarmToShow(warning); });
}

using DbAnswer = KtxStatus (*)(FrontEndDBase*);
struct Answer {
    int32_t warning;
    DbAnswer answer;
};
// Warnings whose ENTER runs one window's action.
constexpr Answer kAnswers[] = {
    {47, fe_RecallOnRouteOldListWin},      {48, fe_RecallOnTrackOldListWin},
    {49, fe_RecallOnMarkerOldListWin},     {63, fe_DeleteOnRouteOldListWin},
    {64, fe_DeleteOnTrackOldListWin},      {65, fe_DeleteOnMarkerOldListWin},
    {66, fe_OverWriteAlarmOnRouteSaveWin}, {67, fe_OverWriteAlarmOnTrackSaveWin},
    {68, fe_OverWriteAlarmOnMarkerSaveAllWin},
};

using KeyAnswer = KtxStatus (*)(const FeKeyEvent*, FrontEndDBase*, int32_t*);
struct Conflict {
    int32_t warning;
    KeyAnswer answer;
};
// Setting conflicts answered by the setup (the edition adds its own).
constexpr Conflict kConflicts[] = {
    {71, fe_HandleSafetyContOn},
    {73, fe_HandleAPOnSafetyContOn},
    {74, fe_HandleAPOnBothOn},
};

bool dismissedByAnyPress(int32_t warning)
{
    const FeWarningKeys& keys = fe_WarningKeys;
    if (!keys.dismissed) {
        return true;
    }
    return std::find(keys.dismissed, keys.dismissed + keys.dismissedCount, warning) != keys.dismissed + keys.dismissedCount;
}

struct HandOver {
    int32_t warning;
    int exitCode;
};
constexpr HandOver kHandOvers[] = {
    {FE_WARNING_TO_ROAD, FE_EXIT_TO_ROAD},
    {FE_WARNING_TO_SKI, FE_EXIT_TO_SKI},
    {FE_WARNING_TO_MARINE, FE_EXIT_TO_MARINE},
    {FE_WARNING_TO_HIKING, FE_EXIT_TO_HIKING},
};

} // namespace

KtxStatus fe_KeyCodingForModalWarning(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event)
{
    const int32_t warning = fe_GetShownModalWarning();
    if (warning == FE_ALARM_NONE || warning == FE_WARNING_SW_DIRECTORY || warning == FE_WARNING_SW_FILE ||
        warning == FE_WARNING_SW_UPDATING) {
        return FE_KEY_NOT_CONSUMED;
    }
    *event = EV_NONE;
    for (const Answer& a : kAnswers) {
        if (a.warning == warning) {
            return confirm(key, [db, &a] { return a.answer(db); });
        }
    }
    const FeWarningKeys& edition = fe_WarningKeys;
    for (const FeWarningAction1& a : std::span(edition.actions, edition.actionCount)) {
        if (a.warning == warning) {
            return confirm(key, [db, &a] { return a.action(db); });
        }
    }
    for (const Conflict& c : kConflicts) {
        if (c.warning == warning) {
            return c.answer(key, db, event);
        }
    }
    for (const FeWarningKeyed& k : std::span(edition.keyed, edition.keyedCount)) {
        if (k.warning == warning) {
            return k.answer(key, db, event);
        }
    }
    for (const HandOver& h : kHandOvers) {
        if (h.warning == warning) {
            return confirm(key, [db, &h] { return fe_ExitApplication(db, h.exitCode); });
        }
    }
    const bool releaseOfTwo = key->key == FE_KEY_OTHER && !pressed(key);
    switch (warning) {
    case FE_WARNING_ZOOM_LEVELS: {
        *event = EV_WARNING_KEY;
        const FeKeyState* keys = db->keyInfo.keys;
        if (keys[FE_KEY_ZOOM_IN].state == FE_KEY_RELEASED && keys[FE_KEY_ZOOM_OUT].state == FE_KEY_RELEASED) {
            return consumed(dismiss());
        }
        return FE_KEY_CONSUMED;
    }
    case FE_WARNING_AUTOZOOM:
        *event = EV_WARNING_KEY;
        if (key->key == FE_KEY_ZOOM_IN) {
            return FE_KEY_CONSUMED;
        }
        return confirm(key, [db] {
            fe_EnableAutoZoom(&db->ship);
            return KTX_SUCCESS;
        });
    case FE_WARNING_DELETE_WP:
        if (!enterPressed(key)) {
            return otherKeyOnQuestion(db);
        }
        if (db->optEvent.dialogId == kDialogRouteLegs) {
            *event = EV_CLEAR;
        } else {
            db->previousRouteEditPhase = db->routeEditPhase;
            db->routeEditPhase = db->spotSearchKind == kSpotRoutePoint ? kPhaseDeleteSpotPoint : kPhaseDeletePoint;
            *event = EV_ROUTE_EDIT;
        }
        return consumed(dismiss());
    case FE_WARNING_DELETE_ROUTE:
        if (releaseOfTwo) {
            return otherKeyOnQuestion(db);
        }
        return confirm(key, [db] { return deleteRoute(db); });
    case FE_WARNING_DELETE_TRACK:
        return confirm(key, [db] {
            return inOrder([db] { return fe_DeleteTrack(db); }, [db] { return fe_CloseAllOnTrackSubMenuWin(db); });
        });
    case FE_WARNING_DELETE_MARK:
        if (releaseOfTwo) {
            return otherKeyOnQuestion(db);
        }
        return confirm(key, [db, event] {
            if (db->optEvent.dialogId == kDialogMarkerCurrent || db->optEvent.dialogId == kDialogMarkerEdit) {
                *event = EV_CLEAR;
            } else {
                db->previousRouteEditPhase = db->routeEditPhase;
                db->routeEditPhase = kPhaseDeleteMark;
                *event = EV_ROUTE_EDIT;
            }
            return KTX_SUCCESS;
        });
    case FE_WARNING_DELETE_HOME:
        return confirm(key, [event] {
            *event = EV_SELECT;
            return KTX_SUCCESS;
        });
    case FE_WARNING_DELETE_MARKERS:
        if (releaseOfTwo) {
            return otherKeyOnQuestion(db);
        }
        return confirm(key, [db, event] {
            *event = EV_LEAVE;
            return inOrder([db] { return fe_DeleteAllMarkersOnCurrentListWin(db); },
                           [db] { return fe_CloseAllOnMarkerSubMenuWin(db); });
        });
    case FE_WARNING_SWALLOW:
        return FE_KEY_CONSUMED;
    case FE_WARNING_ANCHOR:
        return consumed(fe_AnchorInfo_AsgNewPosition(db));
    case FE_WARNING_SW_DETECTED:
        if (enterPressed(key)) {
            return consumed(softwareUpdate(event));
        }
        return confirm(key, [] { return KTX_SUCCESS; });
    default:
        // 50, 56, 59, 61, 62, 77-80: any press dismisses.
        if (!dismissedByAnyPress(warning)) {
            return kWarningNotAnswered;
        }
        return confirm(key, [] { return KTX_SUCCESS; });
    }
}

KtxStatus fe_TrackAutoSaveWarningKey(const FeKeyEvent* key, FrontEndDBase* db, int32_t*)
{
    if (!pressed(key)) {
        return FE_KEY_CONSUMED;
    }
    if (key->key != FE_KEY_ENTER) {
        pc_SetInt(db->settings, PC_TRACK_AUTOSAVE, 0);
    }
    return confirm(key, [db] {
        return inOrder([db] { return fe_OpenTrackAutoSaveNameWin(db); },
                       [db] { return fe_GetIntoTrackAutoSaveNameWin(db); });
    });
}

KtxStatus fe_KeyCodingForExitWarning(const FeKeyEvent* key, FrontEndDBase*, int32_t* event)
{
    if (AlarmDescr.shown == FE_ALARM_NONE) {
        return FE_KEY_NOT_CONSUMED;
    }
    *event = EV_NONE;
    if (!pressed(key)) {
        return FE_KEY_NOT_CONSUMED;
    }
    if (AlarmDescr.shown == FE_WARNING_ANCHOR) {
        fe_BuzzerAlarmSet(FE_BUZZER_ALARM, 0);
    }
    return consumed(dismiss());
}

KtxStatus fe_ProcessAlarmEvent(FrontEndDBase* db)
{
    const int32_t alarm = db->navAlarm;
    int32_t change = 0;
    if (alarm == FE_NAV_ALARM_PROXIMITY || alarm == FE_NAV_ALARM_OVERSHOOT) {
        change = kChangeNext;
    } else if (alarm == FE_NAV_ALARM_END) {
        change = kChangeEnd;
    }
    KtxStatus result = KTX_SUCCESS;
    if (change != 0) {
        const bool previousRoute =
            (db->status == FE_ST_DIALOG && db->optEvent.dialogId == kDialogGotoWaypoint) ||
            db->currentWindowId == kWindowRouteLeg ||
            (db->status == FE_ST_PLAN && db->routeEditPhase >= kPhaseEditFirst && db->routeEditPhase <= kPhaseEditLast);
        if (previousRoute) {
            result = fe_ChangeTargetWpInPrevRoute(db, change);
        } else {
            int32_t changed = 0;
            result = fe_ChangeTargetWaypoint(db, change, &changed);
            if (!ktx_IsFatal(result) && db->status != FE_ST_DEMO && db->status != FE_ST_ENTRY &&
                db->status != FE_ST_STARTUP) {
                fe_SetAlarmToShow(alarm);
            }
        }
    }
    db->navAlarm = FE_NAV_ALARM_NONE;
    return result;
}
